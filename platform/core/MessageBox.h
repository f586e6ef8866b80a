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
MsgResult messageBox(QWidget* parent, const QString& caption, const QString& text,
    MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok);

// With a responder installed, no window is shown: the responder answers instead.
using MessageBoxResponder = std::function<MsgResult(const MessageBoxRequest&)>;
void setMessageBoxResponder(MessageBoxResponder responder);

// The standard error box: the error's text, the application's title, one OK button.
void showErrorBox(const QString& text);

} // namespace platform
