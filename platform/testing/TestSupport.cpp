/*
 * Small helpers for the suite's tests: a shared message-box log, an event-processing wait, and
 * shorthands for paths, errors and line ends.
 */
#include "platform/testing/TestSupport.h"

#include "platform/core/Error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace testing_support {

MessageBoxLog& messageBoxes()
{
    static MessageBoxLog log;
    return log;
}

bool waitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so it is tried at least once even with a
    // timeout of 0.
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

QString distFolder()
{
    const QByteArray env = qgetenv("SUITE_DIST_DIR");
    return env.isEmpty() ? QString() : QString::fromLocal8Bit(env) + QLatin1Char('/');
}

QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::Error& e) {
        return e.text();
    }
    return {};
}

QByteArray crlf(const char* text)
{
    // Expects bare line feeds.
    return QByteArray(text).replace("\n", "\r\n");
}

} // namespace testing_support
