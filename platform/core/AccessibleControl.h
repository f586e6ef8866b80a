#pragma once
// What a widget that paints itself is to a screen reader. Qt's own controls describe themselves;
// a widget that draws its own picture, text or value is, to assistive technology, a nameless
// filler unless it says which part it plays and where its live text and value come from.
#include <QAccessible>
#include <QString>
#include <functional>
#include <utility>

class QDialog;
class QWidget;

namespace platform {

struct AccessibleControl {
    AccessibleControl() = default;
    AccessibleControl(QAccessible::Role r, QString n, QString d = {})
        : role(r)
        , name(std::move(n))
        , description(std::move(d))
    {
    }

    QAccessible::Role role = QAccessible::StaticText;
    QString name; // set as the widget's accessibleName
    QString description; // set as its accessibleDescription when not empty
    // What it shows now (a time, a level), read when asked; nothing is pushed meanwhile.
    std::function<QString()> valueText;
    // A value control's number, read when asked, between minimum and maximum; none when empty.
    std::function<double()> value;
    double minimum = 0;
    double maximum = 0;
    // Its children only draw what valueText says: a screen reader is shown the whole alone.
    bool hidesChildren = false;
};

// Call before the widget is first shown or asked about: Qt keeps the first interface it made.
void describeAccessibly(QWidget* widget, AccessibleControl control);

// Tells a screen reader that a value control moved to `value`.
void announceValueChange(QWidget* widget, double value);

// Qt's own file and colour dialogs leave a few parts without a name (the file dialog's two combo
// boxes, the colour dialog's self-drawn pickers): they are named once the dialog is shown, when
// those parts exist.
void nameStandardDialogParts(QDialog& dialog);

} // namespace platform
