#include "platform/core/DialogOwner.h"

#include <QApplication>

namespace platform {

namespace {

bool canOwnDialogs(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isVisible() && !widget->isMinimized() && (type == Qt::Window || type == Qt::Dialog);
}

bool staysOnTop(const QWidget* widget)
{
    return widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace

QWidget* dialogOwner(QWidget* requested)
{
    // A hidden window must not own a box: Qt would create its native window early, and the
    // window manager then places it by its client area instead of its frame.
    if (requested && requested->window()->isVisible())
        return requested->window();
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!canOwnDialogs(widget))
            continue;
        if (staysOnTop(widget))
            return widget;
        if (!found)
            found = widget;
    }
    return found;
}

Qt::WindowFlags ownedDialogFlags(const QWidget* owner, Qt::WindowFlags base)
{
    return owner && staysOnTop(owner) ? base | Qt::WindowStaysOnTopHint : base;
}

void attachToOwner(QWidget& dialog, QWidget* owner)
{
    if (!owner)
        return;
    const Qt::WindowFlags flags = ownedDialogFlags(
        owner, dialog.isWindow() ? dialog.windowFlags() : dialog.windowFlags() | Qt::Dialog);
    // Qt centres a dialog on its parent widget's window and makes it transient for that window; a
    // parent inside the owner already does that and keeps deciding the dialog's lifetime.
    QWidget* parent = dialog.parentWidget();
    if (!parent || parent->window() != owner)
        dialog.setParent(owner, flags);
    else if (flags != dialog.windowFlags())
        dialog.setWindowFlags(flags);
}

} // namespace platform
