#include "solo/Delay.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace solo {

void Delay(int ms)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms) {
        const int left = int(ms - elapsed.elapsed());
        if (left > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, left);
    }
}

} // namespace solo
