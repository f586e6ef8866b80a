#pragma once
// Modal message boxes in one helper. Tests install a responder so no box ever blocks them.
#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum class MsgIcon { None, Information, Warning, Question, Error };
enum class MsgButtons { Ok, YesNo, OkCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
    QString caption;
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
};

// Shows a modal box (a nested event loop, timers keep ticking) and returns the button chosen.
// The box belongs to the parent's window, or to the active window when parent is nullptr
// (see dialogOwner): above it, centred on it, on top when it is, and with the focus.
MsgResult messageBox(QWidget* parent, const QString& caption, const QString& text,
    MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok);

// With a responder installed, no window is shown: the responder answers instead. Returns the
// responder it replaces.
using MessageBoxResponder = std::function<MsgResult(const MessageBoxRequest&)>;
MessageBoxResponder setMessageBoxResponder(MessageBoxResponder responder);

// The standard error box: the error's text, the application's title, one OK button; it belongs to
// the active window.
void showErrorBox(const QString& text);

} // namespace platform
