/*
 * Shows a modal box and turns Qt's answer into a MsgResult, or hands the request to the installed
 * responder and opens nothing. The responder is one for the whole process and is looked up at each
 * call; showErrorBox goes through messageBox, so it is diverted too.
 */
#include "platform/core/MessageBox.h"

#include "platform/core/Application.h"
#include "platform/core/DialogOwner.h"

#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <utility>

namespace platform {

namespace {

MessageBoxResponder& responder()
{
    // Made on first use, so installing a responder does not depend on the order in which statics
    // are initialised.
    static MessageBoxResponder r;
    return r;
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// What the box's picture says, for a screen reader: the kind of message.
QString iconName(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QStringLiteral("信息");
    case MsgIcon::Warning:
        return QStringLiteral("警告");
    case MsgIcon::Question:
        return QStringLiteral("询问");
    case MsgIcon::Error:
        return QStringLiteral("错误");
    case MsgIcon::None:
        break;
    }
    return {};
}

} // namespace

MessageBoxResponder setMessageBoxResponder(MessageBoxResponder r)
{
    // Handing back the old one lets a caller restore it; an empty function brings the real boxes
    // back.
    return std::exchange(responder(), std::move(r));
}

MsgResult messageBox(
    QWidget* parent, const QString& caption, const QString& text, MsgIcon icon, MsgButtons buttons)
{
    if (responder())
        return responder()({caption, text, icon, buttons});

    // May be nullptr when no window is shown; ownedDialogFlags then returns the base flags
    // unchanged.
    QWidget* owner = dialogOwner(parent);
    QMessageBox box(qtIcon(icon), caption, text, QMessageBox::NoButton, owner,
        ownedDialogFlags(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint));
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    if (auto* picture = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        picture->setAccessibleName(iconName(icon));
    // The box takes the focus even when its owner did not have it (a hand-over from another program).
    QTimer::singleShot(0, &box, [&box] {
        // Runs in the event loop that exec() starts. With the box as the timer's context, the call
        // is dropped if the box is gone first.
        box.raise();
        box.activateWindow();
    });
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    default:
        // Ok arrives here as well. In a Yes/No box any ending other than Yes counts as No.
        return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    }
}

void showErrorBox(const QString& text)
{
    messageBox(nullptr, Application::title(), text, MsgIcon::Error, MsgButtons::Ok);
}

} // namespace platform
