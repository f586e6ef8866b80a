// GoogleTest main for every suite test: a Qt application on the offscreen platform and a
// message-box responder so that no modal box waits for a user.
#include "platform/core/Application.h"
#include "platform/testing/TestSupport.h"

#include <QDeadlineTimer>
#include <QThread>
#include <gst/gst.h>
#include <gtest/gtest.h>

namespace testing_support {

MessageBoxLog& messageBoxes()
{
    static MessageBoxLog log;
    return log;
}

bool waitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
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

} // namespace testing_support

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SUITE_AUDIO_SINK"))
        qputenv("SUITE_AUDIO_SINK", "silent");
    ::testing::InitGoogleTest(&argc, argv);
    gst_init(&argc, &argv);
    platform::Application app(argc, argv, QStringLiteral("test"));
    platform::setMessageBoxResponder([](const platform::MessageBoxRequest& r) {
        auto& log = testing_support::messageBoxes();
        log.shown.push_back(r);
        if (log.answer)
            return log.answer(r);
        return r.buttons == platform::MsgButtons::YesNo ? platform::MsgResult::Yes : platform::MsgResult::Ok;
    });
    return RUN_ALL_TESTS();
}
