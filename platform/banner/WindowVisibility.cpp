#include "platform/banner/WindowVisibility.h"

#include "platform/banner/ServerSideText.h"

#include <QCoreApplication>
#include <QEvent>
#include <xcb/xcb.h>

namespace platform {

WindowVisibility::WindowVisibility(QWidget* window, QObject* parent)
    : QObject(parent)
    , window_(window)
    , unmapped_(!window->isVisible())
{
    window->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
    watchX11();
    update();
}

WindowVisibility::~WindowVisibility()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void WindowVisibility::setObscured(bool obscured)
{
    obscured_ = obscured;
    update();
}

// Asks X for the window's visibility changes, adding to the events Qt already takes from it.
void WindowVisibility::watchX11()
{
    if (xWindow_ || !window_ || !window_->testAttribute(Qt::WA_WState_Created))
        return;
    xcb_connection_t* connection = applicationX11Connection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window_->winId());
    xcb_get_window_attributes_reply_t* attributes
        = xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
    if (!attributes)
        return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    free(attributes);
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    xWindow_ = id;
}

bool WindowVisibility::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
    if (xWindow_ && visibility->window == xWindow_)
        setObscured(visibility->state == XCB_VISIBILITY_FULLY_OBSCURED);
    return false; // others may want it too
}

bool WindowVisibility::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Show:
            unmapped_ = false;
            watchX11(); // the X window exists from the first show on
            update();
            break;
        case QEvent::Hide:
            // Also sent, spontaneously, when the window system unmaps a window that stays
            // "visible" to Qt (minimised, on another desktop). X reports afresh after the next map.
            unmapped_ = true;
            obscured_ = false;
            update();
            break;
        case QEvent::WindowStateChange:
            update();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowVisibility::update()
{
    const bool seen = window_ && window_->isVisible() && !window_->isMinimized() && !unmapped_ && !obscured_;
    if (seen == seen_)
        return;
    seen_ = seen;
    emit seenChanged(seen);
}

} // namespace platform
