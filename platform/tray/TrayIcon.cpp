/*
 * Wraps a QSystemTrayIcon and moves windows out of sight. hideWindow() acts at once on request,
 * while setMinimiseToTray() installs an event filter that reacts when the window is minimised.
 * Both ask available_ first, which tests or callers can replace.
 */
#include "platform/tray/TrayIcon.h"

#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

namespace platform::tray {

TrayIcon::TrayIcon(const QIcon& icon, QMenu* menu, QObject* parent)
    : QObject(parent)
    , icon_(new QSystemTrayIcon(icon, this))
    , available_([] { return QSystemTrayIcon::isSystemTrayAvailable(); })
{
    icon_->setObjectName(QStringLiteral("CoolTrayIcon1"));
    icon_->setContextMenu(menu);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit showRequested();
    });
}

TrayIcon::~TrayIcon()
{
    if (minimiseWatched_)
        minimiseWatched_->removeEventFilter(this);
}

bool TrayIcon::isAvailable() const
{
    return available_();
}

void TrayIcon::show()
{
    icon_->show();
}

HideOutcome TrayIcon::hideWindow(QWidget* window, const std::function<void()>& hide)
{
    if (!isAvailable()) {
        window->showMinimized();
        return HideOutcome::Minimised;
    }
    if (hide)
        hide();
    else
        window->hide();
    return HideOutcome::HiddenToTray;
}

void TrayIcon::setMinimiseToTray(QWidget* window)
{
    if (minimiseWatched_)
        minimiseWatched_->removeEventFilter(this);
    // One window is watched at a time. The QPointer turns null when that window is destroyed,
    // which the checks before each use rely on.
    minimiseWatched_ = window;
    window->installEventFilter(this);
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == minimiseWatched_ && event->type() == QEvent::WindowStateChange
        && minimiseWatched_->isMinimized() && isAvailable()) {
        // Not inside the state change itself: the window manager is still busy with it.
        QTimer::singleShot(0, this, [this] {
            // The window may have been destroyed or restored between the state change and this
            // queued call.
            if (!minimiseWatched_ || !minimiseWatched_->isMinimized())
                return;
            minimiseWatched_->hide();
            // Clears only the minimised bit, so a maximised window stays maximised when shown
            // again. It comes after hide(), so the window does not reappear on screen first.
            minimiseWatched_->setWindowState(minimiseWatched_->windowState() & ~Qt::WindowMinimized);
            emit hiddenToTray();
        });
    }
    // The event is passed on, so the window still handles its own state change.
    return QObject::eventFilter(watched, event);
}

} // namespace platform::tray
