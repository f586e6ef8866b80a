#pragma once
// What a screen reader and the keyboard find in a window, for the programs' accessibility tests.
#include <QList>
#include <QStringList>
#include <functional>
#include <string>

class QWidget;

namespace testing_support {

// Walks the accessibility tree of a shown window and lists, by objectName, every visible control
// a screen reader cannot tell apart: buttons, check and radio boxes, sliders, scroll bars, spin
// and combo boxes, edits, lists, texts and pictures, and widgets that paint themselves without
// saying what they are (a scroll area's viewport is its area's; a label showing nothing is left
// out). A control needs a name of its own (not its group's, not one a sibling of its kind has
// too) with Chinese in it when it has letters; a value control needs a value. The window needs a
// name. `decorative` names the widgets that draw only lines or space; each must be there.
QStringList accessibilityFaults(QWidget* window, const QStringList& decorative = {});

// The widgets Tab visits in the window, from the first, in order.
QList<QWidget*> tabChain(QWidget* window);

// Where Tab does not follow the layout: a step that goes back up in a column or left along a
// row, and a visible, enabled control that Tab never reaches.
QStringList tabOrderFaults(QWidget* window);

// Both of the above for one window: the tab order only for a dialog.
QStringList windowFaults(QWidget* window, const QStringList& decorative, bool dialog);

// Runs `open`, which shows a modal window and waits for it; `inspect` gets that window once it is
// shown, inside its loop, and the window is closed right after (rejected, for a dialog). A window
// still open five seconds later is closed all the same. False when no modal window was seen.
bool inspectModal(const std::function<void()>& open, const std::function<void(QWidget& modal)>& inspect);

// For failure messages: faults one to a line, and a text as UTF-8.
QString lines(const QStringList& faults);
std::string u8(const QString& text);

} // namespace testing_support
