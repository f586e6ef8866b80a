/*
 * Lays a client widget inside a framed panel and reports presses on it through an event filter,
 * and keeps a button's other mouse buttons from reaching its parent.
 */
#include "player/Panels.h"

#include <QMouseEvent>

namespace player {

BorderPanel::BorderPanel(QWidget* parent)
    : QFrame(parent)
    , client_(new QWidget(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true); // opaque: what lies below stays hidden
    client_->installEventFilter(this);
}

void BorderPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The contents rectangle leaves out the frame: a 100 by 40 panel gives a 98 by 38 client at
    // (1, 1).
    client_->setGeometry(contentsRect());
}

bool BorderPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends a double-click in place of the second press, so both types count.
    if (watched == client_ && onMouseDown
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        onMouseDown(mouse->button(), mouse->position().toPoint());
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void SolidButton::mousePressEvent(QMouseEvent* event)
{
    // An ignored press would travel on to the parent widget.
    if (event->button() == Qt::LeftButton)
        QPushButton::mousePressEvent(event);
    else
        event->accept();
}

void SolidButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        QPushButton::mouseReleaseEvent(event);
    else
        event->accept();
}

} // namespace player
