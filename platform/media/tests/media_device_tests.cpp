#include "platform/core/Error.h"
#include "platform/media/MediaDevice.h"
#include "platform/media/tests/MediaFiles.h"
#include "platform/media/tests/ReferencePlay.h"
#include "platform/testing/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using platform::MediaDevice;
using platform::MediaMode;
using testing_support::waitUntil;

namespace {

const QString noDevice = QStringLiteral("No MCI device open");

// Files shared by every test here: encoding takes a while on a slow machine, so it is done once.
class MediaFilesFixture : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        if (folder)
            return;
        folder = new QTemporaryDir();
        ASSERT_TRUE(folder->isValid());
        media_files::writeWave(path("tone3.wav"), 3.0, 440);
        media_files::writeWave(path("short.wav"), 0.6, 660);
        media_files::writeMidi(path("tune3.mid"), 3.0);
        encodedOk = media_files::encode(path("tone3.wav"), path("tone3.mp3"), "lamemp3enc")
            && media_files::encode(path("tone3.wav"), path("tone3.wma"), "avenc_wmav2 ! asfmux");
    }

    static QString path(const QString& name) { return folder->filePath(name); }

    static QTemporaryDir* folder;
    static bool encodedOk;

protected:
    void SetUp() override { ASSERT_TRUE(encodedOk) << "encoding the test media failed"; }

    // Opens a file; the device is then stopped at 0.
    void open(const QString& name)
    {
        device.setFileName(path(name));
        device.Open();
        ASSERT_EQ(device.Mode(), MediaMode::Stopped);
    }

    void expectError(const std::function<void()>& operation, const QString& text)
    {
        try {
            operation();
            ADD_FAILURE() << "no error, expected " << text.toStdString();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.text(), text);
        }
    }

    MediaDevice device;
};

QTemporaryDir* MediaFilesFixture::folder = nullptr;
bool MediaFilesFixture::encodedOk = false;

struct LengthCase {
    const char* file;
    const char* kind;
    bool truthIsDecoded; // MP3 and WMA carry the encoder's delay and padding, which are played too
};

class MediaLength : public MediaFilesFixture, public ::testing::WithParamInterface<LengthCase> { };

TEST_P(MediaLength, IsKnownRightAfterOpen)
{
    open(QString::fromLatin1(GetParam().file));
    EXPECT_EQ(device.deviceKind(), QString::fromLatin1(GetParam().kind));
    const double truth = GetParam().truthIsDecoded ? media_files::decodedMs(device.fileName()) : 3000.0;
    EXPECT_NEAR(double(device.Length()), truth, 30.0);
    EXPECT_EQ(device.Position(), 0);
}

// The MIDI file ends with its last note-off at 3 s. The MP3 has no Xing header.
INSTANTIATE_TEST_SUITE_P(Formats, MediaLength,
    ::testing::Values(LengthCase {"tone3.wav", "WaveAudio", false},
        LengthCase {"tone3.mp3", "MPEGVideo", true}, LengthCase {"tone3.wma", "MPEGVideo", true},
        LengthCase {"tune3.mid", "Sequencer", false}),
    [](const auto& info) { return QFileInfo(info.param.file).suffix().toStdString(); });

struct BadInput {
    const char* name;
    std::function<QString()> make; // creates the input, returns the path to open
    QString error; // empty: only the start of the text is fixed (see below)
    QString errorStart;
};

class BadMedia : public MediaFilesFixture, public ::testing::WithParamInterface<BadInput> { };

TEST_P(BadMedia, FailsWithTheDeviceTextAndLeavesNothingOpen)
{
    open(QStringLiteral("tone3.wav")); // opening another file closes this one whatever happens
    device.Play();
    device.setFileName(GetParam().make());
    try {
        device.Open();
        FAIL() << "opened a bad input";
    } catch (const platform::Error& e) {
        if (!GetParam().error.isEmpty())
            EXPECT_EQ(e.text(), GetParam().error);
        else
            EXPECT_TRUE(e.text().startsWith(GetParam().errorStart)) << e.text().toStdString();
    }
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.Mode(), MediaMode::NoMode);
    expectError([&] { device.Length(); }, noDevice);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadMedia,
    ::testing::Values(BadInput {"Missing", [] { return MediaFilesFixture::path("nothing.mp3"); },
                          "Resource not found.", {}},
        BadInput {"Quoted",
            [] { return QLatin1Char('"') + MediaFilesFixture::path("tone3.wav") + QLatin1Char('"'); },
            "Resource not found.", {}},
        BadInput {"TextNamedMp3",
            [] {
                media_files::writeBytes(MediaFilesFixture::path("text.mp3"), "just some words\n");
                return MediaFilesFixture::path("text.mp3");
            },
            "Could not determine type of stream.", {}},
        BadInput {"Empty",
            [] {
                media_files::writeBytes(MediaFilesFixture::path("empty.mp3"), {});
                return MediaFilesFixture::path("empty.mp3");
            },
            "Stream contains no data.", {}},
        BadInput {"Truncated",
            [] {
                QFile whole(MediaFilesFixture::path("tone3.mp3"));
                whole.open(QIODevice::ReadOnly);
                media_files::writeBytes(MediaFilesFixture::path("cut.mp3"), whole.read(300));
                return MediaFilesFixture::path("cut.mp3");
            },
            "Could not determine type of stream.", {}},
        BadInput {"Directory",
            [] {
                QDir(MediaFilesFixture::folder->path()).mkpath(QStringLiteral("folder.mp3"));
                return MediaFilesFixture::path("folder.mp3");
            },
            {}, QStringLiteral("\"")},
        BadInput {"UnknownExtension",
            [] {
                QFile::copy(MediaFilesFixture::path("tone3.wav"), MediaFilesFixture::path("tone3.xyz"));
                return MediaFilesFixture::path("tone3.xyz");
            },
            "Cannot determine the device type from the given filename extension.", {}},
        BadInput {"NoExtension", [] { return MediaFilesFixture::path("tone3"); },
            "Cannot determine the device type from the given filename extension.", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaFilesFixture, DirectoryErrorNamesTheFolder)
{
    QDir(folder->path()).mkpath(QStringLiteral("dir.wav"));
    device.setFileName(path("dir.wav"));
    expectError(
        [&] { device.Open(); }, QLatin1Char('"') + path("dir.wav") + QStringLiteral("\" is a directory."));
}

TEST_F(MediaFilesFixture, OperationsNeedingADeviceFailWithoutOne)
{
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"Play", [&] { device.Play(); }},
        {"Stop", [&] { device.Stop(); }},
        {"PauseToggle", [&] { device.PauseToggle(); }},
        {"Seek", [&] { device.Seek(0); }},
        {"Length", [&] { device.Length(); }},
    };
    for (bool afterClose : {false, true}) {
        if (afterClose) {
            open(QStringLiteral("tone3.wav"));
            device.Close();
        }
        for (const auto& [name, operation] : operations) {
            SCOPED_TRACE(name);
            expectError(operation, noDevice);
        }
        EXPECT_EQ(device.Mode(), MediaMode::NoMode);
        EXPECT_EQ(device.Position(), 0);
        EXPECT_NO_THROW(device.Close());
    }
}

class Transport : public MediaFilesFixture {
protected:
    void SetUp() override
    {
        MediaFilesFixture::SetUp();
        open(QStringLiteral("tone3.wav"));
        QObject::connect(&device, &MediaDevice::notify, [this] {
            ++notifications;
            notifiedOnGuiThread = notifiedOnGuiThread && QThread::currentThread() == qApp->thread();
            modeAtNotify = device.Mode();
        });
    }

    // Plays until the position has moved past `ms`.
    void playPast(qint64 ms)
    {
        device.Play();
        ASSERT_EQ(device.Mode(), MediaMode::Playing);
        ASSERT_TRUE(waitUntil([&] { return device.Position() > ms; }, 20000)) << device.Position();
    }

    // The position must not move while nothing plays, even as another device plays on.
    void expectPositionHeld(qint64 expected)
    {
        media_files::playReferenceToItsEnd();
        EXPECT_EQ(device.Position(), expected);
    }

    int notifications = 0;
    bool notifiedOnGuiThread = true;
    MediaMode modeAtNotify = MediaMode::NoMode;
};

TEST_F(Transport, PlayPauseResumeStop)
{
    playPast(300);
    device.Play(); // already playing: goes on
    EXPECT_EQ(device.Mode(), MediaMode::Playing);

    device.PauseToggle();
    EXPECT_EQ(device.Mode(), MediaMode::Paused);
    const qint64 paused = device.Position();
    EXPECT_GT(paused, 300);
    expectPositionHeld(paused);

    device.PauseToggle();
    EXPECT_EQ(device.Mode(), MediaMode::Playing);
    ASSERT_TRUE(waitUntil([&] { return device.Position() > paused + 200; }, 20000));

    device.Stop();
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
    const qint64 stopped = device.Position();
    EXPECT_GT(stopped, paused + 200);
    expectPositionHeld(stopped);

    device.PauseToggle(); // stopped: nothing
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
    device.Stop();
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);

    device.Play(); // from where it stopped
    ASSERT_TRUE(waitUntil([&] { return device.Position() > stopped; }, 20000));
    EXPECT_LT(device.Position(), stopped + 1500);
}

TEST_F(Transport, StopWhilePausedKeepsThePosition)
{
    playPast(200);
    device.PauseToggle();
    const qint64 paused = device.Position();
    device.Stop();
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
    EXPECT_EQ(device.Position(), paused);
    device.PauseToggle();
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
}

TEST_F(Transport, PlayWhilePausedGoesOnFromThere)
{
    playPast(300);
    device.PauseToggle();
    const qint64 paused = device.Position();
    device.Play();
    EXPECT_EQ(device.Mode(), MediaMode::Playing);
    ASSERT_TRUE(waitUntil([&] { return device.Position() > paused; }, 20000));
    EXPECT_LT(device.Position(), paused + 1500);
}

TEST_F(Transport, SeekFromEveryModeStopsThere)
{
    device.Seek(1000); // stopped
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
    EXPECT_EQ(device.Position(), 1000);

    playPast(1100); // playing
    device.Seek(500);
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
    EXPECT_EQ(device.Position(), 500);
    expectPositionHeld(500);

    playPast(600); // paused
    device.PauseToggle();
    device.Seek(2000);
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
    EXPECT_EQ(device.Position(), 2000);

    device.Play(); // plays on from the seek target
    ASSERT_TRUE(waitUntil([&] { return device.Position() > 2100; }, 20000));
}

TEST_F(Transport, SeekOutsideTheTrackIsRefused)
{
    playPast(100);
    const QString outOfRange
        = QStringLiteral("The specified parameter is out of range for the specified MCI command.");
    expectError([&] { device.Seek(-1); }, outOfRange);
    expectError([&] { device.Seek(device.Length() + 1); }, outOfRange);
    EXPECT_EQ(device.Mode(), MediaMode::Playing);
}

TEST_F(Transport, PlayAtTheEndStartsAgain)
{
    device.Seek(device.Length());
    EXPECT_EQ(device.Position(), device.Length());
    device.Play();
    EXPECT_EQ(device.Mode(), MediaMode::Playing);
    EXPECT_LT(device.Position(), 1000);
    ASSERT_TRUE(waitUntil([&] { return device.Position() > 100; }, 20000));
}

TEST_F(Transport, EndNotifiesOnceStoppedAtTheEndAndThenReplays)
{
    device.setFileName(path("short.wav"));
    device.Open();
    device.Play();
    ASSERT_TRUE(waitUntil([&] { return notifications > 0; }, 20000));
    EXPECT_TRUE(notifiedOnGuiThread);
    EXPECT_EQ(modeAtNotify, MediaMode::Stopped);
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
    EXPECT_EQ(device.Position(), device.Length());

    device.Play(); // at the end: rewinds
    EXPECT_EQ(device.Mode(), MediaMode::Playing);
    EXPECT_LT(device.Position(), 300);
    ASSERT_TRUE(waitUntil([&] { return notifications > 1; }, 20000));
    media_files::playReferenceToItsEnd();
    EXPECT_EQ(notifications, 2);
}

struct Interruption {
    const char* name;
    std::function<void(MediaDevice&)> interrupt;
    MediaMode modeAfter;
};

class Interrupted : public Transport, public ::testing::WithParamInterface<Interruption> { };

TEST_P(Interrupted, NotifiesOnceThroughTheEventLoop)
{
    playPast(100);
    GetParam().interrupt(device);
    EXPECT_EQ(notifications, 0) << "delivered inside the operation";
    ASSERT_TRUE(waitUntil([&] { return notifications > 0; }, 5000));
    EXPECT_EQ(modeAtNotify, GetParam().modeAfter);
    media_files::playReferenceToItsEnd();
    EXPECT_EQ(notifications, 1);
}

INSTANTIATE_TEST_SUITE_P(Operations, Interrupted,
    ::testing::Values(Interruption {"Stop", [](MediaDevice& d) { d.Stop(); }, MediaMode::Stopped},
        Interruption {"Pause", [](MediaDevice& d) { d.PauseToggle(); }, MediaMode::Paused},
        Interruption {"Seek", [](MediaDevice& d) { d.Seek(0); }, MediaMode::Stopped},
        Interruption {"Close", [](MediaDevice& d) { d.Close(); }, MediaMode::NoMode},
        Interruption {"Open", [](MediaDevice& d) { d.Open(); }, MediaMode::Stopped}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlayCase {
    const char* file;
};

class EveryFormat : public MediaFilesFixture, public ::testing::WithParamInterface<PlayCase> { };

TEST_P(EveryFormat, PlaysAndStopsAtTheEnd)
{
    open(QString::fromLatin1(GetParam().file));
    device.Seek(device.Length() - 500);
    int notifications = 0;
    QObject::connect(&device, &MediaDevice::notify, [&] { ++notifications; });
    device.Play();
    ASSERT_TRUE(waitUntil([&] { return notifications == 1; }, 20000));
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
    EXPECT_EQ(device.Position(), device.Length());
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat,
    ::testing::Values(
        PlayCase {"tone3.wav"}, PlayCase {"tone3.mp3"}, PlayCase {"tone3.wma"}, PlayCase {"tune3.mid"}),
    [](const auto& info) { return QFileInfo(info.param.file).suffix().toStdString(); });

TEST(MediaDeviceKind, RelativePathIsTakenAgainstTheCurrentFolder)
{
    QTemporaryDir dir;
    media_files::writeWave(dir.filePath(QStringLiteral("here.wav")), 0.3, 440);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    MediaDevice device;
    device.setFileName(QStringLiteral("here.wav"));
    EXPECT_NO_THROW(device.Open());
    QDir::setCurrent(previous);
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
}

} // namespace
