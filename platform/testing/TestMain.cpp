// GoogleTest main for every suite test: a Qt application on the offscreen platform and a
// message-box responder so that no modal box waits for a user.
#include "platform/core/Application.h"
#include "platform/testing/AudioCapture.h"
#include "platform/testing/TestSupport.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SUITE_AUDIO_SINK"))
        qputenv("SUITE_AUDIO_SINK", "silent");
    if (qgetenv("SUITE_AUDIO_SINK") == "capture") { // no sink of that name: the tests' own capture
        testing_support::setCapturing(true);
        qputenv("SUITE_AUDIO_SINK", "silent");
    }
    ::testing::InitGoogleTest(&argc, argv);
    gst_init(&argc, &argv);
    testing_support::installAudioCapture();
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
