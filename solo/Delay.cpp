#include "solo/Delay.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace solo {

void delayWithEvents(int ms)
{
    // A nested loop sleeps until the next message or the timer; processEvents(flags, ms) would
    // poll without waiting and keep a core busy for the whole wait.
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop also ends early when the application is asked to quit: wait out the rest.
    for (qint64 left = ms; left > 0; left = ms - elapsed.elapsed()) {
        timer.start(int(left));
        loop.exec();
    }
}

} // namespace solo
