#include "solo/FrameClock.h"

#include <QTimerEvent>
#include <QWidget>

namespace solo {

FrameClock::FrameClock(QObject* parent)
    : QObject(parent)
{
}

void FrameClock::showLater(QWidget* widget)
{
    showLater(widget, widget->rect());
}

void FrameClock::Request::add(const QRect& area)
{
    const QRect reach = area.adjusted(-1, -1, 1, 1);
    for (int i = 0; i < count; ++i)
        if (areas[i].intersects(reach)) {
            areas[i] |= area;
            return;
        }
    if (count == int(areas.size()))
        areas[count - 1] |= area;
    else
        areas[count++] = area;
}

void FrameClock::showLater(QWidget* widget, const QRect& area)
{
    const QRect visible = area & widget->rect();
    if (visible.isEmpty())
        return;
    for (int i = 0; i < count_; ++i)
        if (requests_[i].widget == widget) {
            requests_[i].add(visible);
            return;
        }
    if (count_ == int(requests_.size())) {
        widget->update(visible);
        return;
    }
    Request& request = requests_[count_++];
    request.widget = widget;
    request.count = 0;
    request.add(visible);
    // The clock keeps running while frames bring changes: starting and stopping a timer at
    // every frame costs more than a tick that finds nothing to show.
    if (!frame_.isActive())
        frame_.start(FrameMs, Qt::PreciseTimer, this);
}

void FrameClock::flushNow()
{
    // All the updates are asked for in one go, so the window paints them in one repaint.
    for (int i = 0; i < count_; ++i)
        for (int j = 0; j < requests_[i].count; ++j)
            requests_[i].widget->update(requests_[i].areas[j]);
    count_ = 0;
}

void FrameClock::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != frame_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    if (count_ == 0) {
        frame_.stop();
        return;
    }
    flushNow();
}

} // namespace solo
