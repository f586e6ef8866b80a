#include "platform/media/AudioSinkChoice.h"
#include "platform/media/MediaDevice.h"
#include "platform/media/SoundCue.h"
#include "platform/media/tests/MediaFiles.h"
#include "platform/testing/AudioCapture.h"
#include "platform/testing/TestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

namespace {

using platform::media::AudioSinkChoice;

const QString noOutputLine = QStringLiteral("没有可用的声音输出设备，将不发出声音");

struct ChoiceCase {
    const char* request;
    AudioSinkChoice::Kind kind;
    const char* factory;
    int lines; // said on the terminal
};

class SinkChoice : public ::testing::TestWithParam<ChoiceCase> { };

TEST_P(SinkChoice, IsMadeFromTheRequestAndSaysOnceWhenNothingWorks)
{
    QStringList said;
    const AudioSinkChoice choice
        = platform::media::chooseAudioSink(GetParam().request, [&](const QString& line) { said << line; });
    EXPECT_EQ(choice.kind, GetParam().kind);
    EXPECT_EQ(choice.factory, QByteArray(GetParam().factory));
    ASSERT_EQ(said.size(), GetParam().lines);
    if (!said.isEmpty()) {
        EXPECT_TRUE(said[0].endsWith(noOutputLine)) << said[0].toStdString();
        EXPECT_FALSE(said[0].contains(QLatin1Char('\n')));
    }
}

// filesink cannot open without a file name, as a sound card cannot without a device: a sink that
// fails on the way to READY on every machine.
INSTANTIATE_TEST_SUITE_P(Requests, SinkChoice,
    ::testing::Values(ChoiceCase {"silent", AudioSinkChoice::Kind::Silent, "", 0},
        ChoiceCase {"fakesink", AudioSinkChoice::Kind::Device, "fakesink", 0},
        ChoiceCase {"filesink", AudioSinkChoice::Kind::Silent, "", 1},
        ChoiceCase {"nosuchaudiosink", AudioSinkChoice::Kind::Silent, "", 1}),
    [](const auto& info) { return std::string(info.param.request); });

// A sink maker handed in is asked by every new output, by its source; its sink is what plays, and
// when it declines the output plays into the process's choice all the same.
TEST(SinkMakerHandedIn, IsAskedByEachOutputAndMayDecline)
{
    struct CountingMaker : platform::media::SinkMaker {
        bool makes = true;
        QStringList askedBy;
        std::atomic<int> rendered {0};
        GstElement* makeSink(const QString& source) override
        {
            askedBy << source;
            if (!makes)
                return nullptr;
            GstElement* sink = gst_element_factory_make("fakesink", nullptr);
            g_object_set(sink, "sync", TRUE, "signal-handoffs", TRUE, nullptr);
            g_signal_connect(sink, "handoff",
                G_CALLBACK(+[](GstElement*, GstBuffer*, GstPad*, gpointer self) {
                    ++static_cast<CountingMaker*>(self)->rendered;
                }),
                this);
            return sink;
        }
    };
    QTemporaryDir folder;
    const QString wave = folder.filePath(QStringLiteral("track.wav"));
    media_files::writeWave(wave, 0.3, 440);
    const auto maker = std::make_shared<CountingMaker>();
    platform::media::setSinkMaker(maker);
    for (const bool makes : {true, false}) {
        SCOPED_TRACE(makes ? "makes" : "declines");
        maker->makes = makes;
        maker->askedBy.clear();
        {
            platform::MediaDevice device;
            device.setFileName(wave);
            device.Open();
            bool ended = false;
            QObject::connect(&device, &platform::MediaDevice::notify, [&] { ended = true; });
            device.Play();
            EXPECT_TRUE(testing_support::waitUntil([&] { return ended; }, 20000));
        }
        EXPECT_TRUE(maker->askedBy.contains(wave)) << maker->askedBy.join(' ').toStdString();
    }
    EXPECT_GT(maker->rendered.load(), 0); // the track played into the maker's sink
    testing_support::installAudioCapture(); // the test main's, for the tests after this one
}

// Run by the test below in a process of its own whose output cannot be opened: sounds and a
// track play on, silently, to their end.
TEST(AudioSinkChild, PlaysCuesAndATrackWithoutAnOutput)
{
    if (qEnvironmentVariableIsEmpty("SUITE_AUDIO_CHILD"))
        GTEST_SKIP() << "only inside the process started by NoOutputIsSaidOnceNotPerSound";
    QTemporaryDir folder;
    const QString wave = folder.filePath(QStringLiteral("cue.wav"));
    media_files::writeWave(wave, 0.2, 880);
    for (int i = 0; i < 3; ++i) {
        const QString copy = folder.filePath(QStringLiteral("cue%1.wav").arg(i));
        QFile::copy(wave, copy);
        platform::playCue(copy);
    }
    platform::MediaDevice device;
    device.setFileName(wave);
    device.Open();
    bool ended = false;
    QObject::connect(&device, &platform::MediaDevice::notify, [&] { ended = true; });
    device.Play();
    ASSERT_TRUE(testing_support::waitUntil([&] { return ended; }, 20000));
}

TEST(AudioSinkChoiceInAProgram, NoOutputIsSaidOnceNotPerSound)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SUITE_AUDIO_SINK"), QStringLiteral("filesink"));
    environment.insert(QStringLiteral("SUITE_AUDIO_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=AudioSinkChild.*"), QStringLiteral("--gtest_brief=1")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString() << errors.toStdString();
    EXPECT_EQ(errors.count(noOutputLine), 1) << errors.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
