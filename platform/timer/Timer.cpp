/*
 * Drives one QBasicTimer from the interval, enabled and asleep state. Changes that matter go
 * through restart(), which ends any sleep and starts a countdown only when the timer is enabled
 * with a positive period. Ticks come back through timerEvent().
 */
#include "platform/timer/Timer.h"

#include <QAbstractEventDispatcher>
#include <QTimerEvent>

namespace platform {

Timer::Timer(QObject* parent, int interval, bool enabled)
    : QObject(parent)
    , interval_(interval)
    , enabled_(enabled)
{
    restart();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    restart();
}

void Timer::setInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    restart();
}

int Timer::tickInterval() const
{
    // Negative intervals count as 0 here, so restart() never starts the timer with them.
    if (interval_ <= 0)
        return 0;
    return interval_ < minimumTickInterval ? minimumTickInterval : interval_;
}

int Timer::remainingTime() const
{
    if (!timer_.isActive())
        return -1;
    return QAbstractEventDispatcher::instance(thread())->remainingTime(timer_.timerId());
}

void Timer::sleep()
{
    asleep_ = true;
    timer_.stop();
}

void Timer::wake()
{
    if (asleep_)
        restart();
}

void Timer::restart()
{
    asleep_ = false;
    timer_.stop();
    const int period = tickInterval();
    if (enabled_ && period > 0)
        timer_.start(period, period < 20 ? Qt::PreciseTimer : Qt::CoarseTimer, this);
}

void Timer::timerEvent(QTimerEvent* event)
{
    // Timers started on this object by other means are left to QObject.
    if (event->timerId() != timer_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // The handler runs before the signal, so timeout() still follows a tick whose handler disabled
    // the timer.
    if (onTimer)
        onTimer();
    emit timeout();
}

} // namespace platform
