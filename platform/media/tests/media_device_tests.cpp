/*
 * Runs a MediaDevice against small wave, MIDI, MP3 and WMA files made once in a shared temporary
 * folder, and against inputs that must be refused. A test sets a file name on its own device,
 * opens it and drives it, then checks mode, position, length, error text or the notify signal. The
 * signal arrives through the Qt event loop, so the tests wait for it with a time limit instead of
 * expecting it inside a call. To show that nothing more happens, they let a reference play run to
 * its end and check again.
 */
#include "platform/core/Error.h"
#include "platform/media/MediaDevice.h"
#include "platform/media/tests/MediaFiles.h"
#include "platform/media/tests/ReferencePlay.h"
#include "platform/testing/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using platform::MediaDevice;
using platform::MediaMode;
using testing_support::waitUntil;

namespace {

// Compared as the whole error text, for a device that was not opened yet, was closed, or lost its
// track to a failed open.
const QString noDevice = QStringLiteral("No MCI device open");

// Files shared by every test here: encoding takes a while on a slow machine, so it is done once.
class MediaFilesFixture : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        // The suites derived from this fixture run this function too, and they share the one
        // static folder. Only the first call makes the files.
        if (folder)
            return;
        folder = new QTemporaryDir();
        // A failure here leaves encodedOk false, so SetUp then fails the tests instead of letting
        // them run without their files.
        ASSERT_TRUE(folder->isValid());
        media_files::writeWave(path("tone3.wav"), 3.0, 440);
        media_files::writeWave(path("short.wav"), 0.6, 660);
        media_files::writeMidi(path("tune3.mid"), 3.0);
        media_files::writeMidi(path("tune30.mid"), 30.0); // longer than the longest prefix cut from it
        encodedOk = media_files::encode(path("tone3.wav"), path("tone3.mp3"), "lamemp3enc")
            && media_files::encode(path("tone3.wav"), path("tone3.wma"), "avenc_wmav2 ! asfmux");
    }

    // Needs SetUpTestSuite to have run, since folder is null before that. Test parameters are
    // built earlier, so they must call this from a function run inside the test.
    static QString path(const QString& name) { return folder->filePath(name); }

    static QTemporaryDir* folder;
    static bool encodedOk;

protected:
    // A fatal failure in SetUp makes gtest skip the test body.
    void SetUp() override { ASSERT_TRUE(encodedOk) << "encoding the test media failed"; }

    // Opens a file; the device is then stopped at 0.
    void open(const QString& name)
    {
        device.setFileName(path(name));
        device.Open();
        // A fatal assertion returns only from this helper. A test body that calls it goes on, with
        // the failure recorded.
        ASSERT_EQ(device.Mode(), MediaMode::Stopped);
    }

    // Runs the operation and compares the complete text of the platform::Error it throws. No error
    // at all is a failure, and an exception of another type passes through to gtest, which fails
    // the test as well.
    void expectError(const std::function<void()>& operation, const QString& text)
    {
        try {
            operation();
            ADD_FAILURE() << "no error, expected " << text.toStdString();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.text(), text);
        }
    }

    // gtest builds a new fixture object for each test, so no open track or signal connection
    // reaches the next one.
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
    // Wave and MIDI are held to the 3 s they were written with. For the two encoded formats the
    // truth is measured by decoding the file, since their playable length differs from the source.
    // Either way the device may be off by up to 30 ms.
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
    // A function and not a ready path, because the shared folder does not exist yet when gtest
    // collects the parameters. The test body calls it once the folder is there.
    std::function<QString()> make; // creates the input, returns the path to open
    const char* error; // the text, with %1 for the path as it was handed in
};

// A FIFO, socket or device named like a track used to block the GUI thread in open() for good:
// a hang here fails the test binary loudly instead of waiting for the test time-out.
class HangGuard {
public:
    // Starts a thread that waits up to 30 s for the destructor to report the end of the guarded
    // scope. The text behind `what` is read by that thread and must outlive the guard, as a
    // literal does.
    explicit HangGuard(const char* what)
        : watchdog_([this, what] {
            std::unique_lock lock(mutex_);
            // The predicate covers both a spurious wake-up and a scope that ended before this wait
            // began. False means that the 30 s ran out with finished_ still unset.
            if (!done_.wait_for(lock, std::chrono::seconds(30), [this] { return finished_; })) {
                std::fprintf(stderr, "%s: still blocked after 30 s\n", what);
                // The guarded thread is stuck in a call and cannot be unwound from here, so ending
                // the whole process is what gets the test run going again.
                std::abort();
            }
        })
    {
    }
    ~HangGuard()
    {
        {
            // Setting the flag under the mutex keeps the wake-up from being lost between the
            // watchdog's check of finished_ and its going to sleep. The lock is released before
            // the notify so that the woken thread can take it at once.
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        // Destroying a thread that is still joinable would terminate the program. The join also
        // keeps the other members alive until the watchdog has stopped using them.
        watchdog_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    // Must stay the last member: members are built in this order, and the thread uses the mutex,
    // the condition and the flag as soon as it starts.
    std::thread watchdog_;
};

class BadMedia : public MediaFilesFixture, public ::testing::WithParamInterface<BadInput> { };

TEST_P(BadMedia, FailsNamingTheFileAndLeavesNothingOpen)
{
    open(QStringLiteral("tone3.wav")); // opening another file closes this one whatever happens
    // The failing open thus has to end a track that is playing, not just one that is stopped.
    device.Play();
    const QString input = GetParam().make();
    device.setFileName(input);
    {
        // The inner block limits the 30 s to the open and its error check.
        HangGuard guard(GetParam().name);
        expectError([&] { device.Open(); }, QString::fromUtf8(GetParam().error).arg(input));
    }
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.Mode(), MediaMode::NoMode);
    // The track opened first must be gone too. If it had survived the failed open, Length would
    // return its 3 s instead of throwing.
    expectError([&] { device.Length(); }, noDevice);
}

QString madeFile(const char* name, const QByteArray& bytes)
{
    const QString path = MediaFilesFixture::path(QString::fromLatin1(name));
    media_files::writeBytes(path, bytes);
    return path;
}

// Writes the first `bytes` bytes of a shared file under a new name. QFile::read returns less when
// the source is shorter, and the result is then a full copy.
QString prefixOf(const char* source, qint64 bytes, const char* name)
{
    QFile whole(MediaFilesFixture::path(QString::fromLatin1(source)));
    whole.open(QIODevice::ReadOnly);
    return madeFile(name, whole.read(bytes));
}

// Only regular files are media: anything else is refused before a pipeline could open it.
QString specialFile(const char* name, const std::function<bool(const QByteArray&)>& make)
{
    const QString path = MediaFilesFixture::path(QString::fromLatin1(name));
    // mkfifo, bind and symlink fail when the name already exists, as it does when the tests are
    // repeated within one process.
    QFile::remove(path);
    if (!make(QFile::encodeName(path)))
        ADD_FAILURE() << "cannot make " << name;
    return path;
}

QString listeningSocket(const char* name)
{
    return specialFile(name, [](const QByteArray& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Zeroing the address and copying at most one byte less than the array holds keeps the
        // path zero-terminated.
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
            && ::listen(fd, 1) == 0; // left open: the socket stays there for the test's life
        return ok;
    });
}

// Shared by the FIFO, socket and device inputs and by the switching-link test. %1 takes the path
// that was handed to the device, not what a link points to.
const char* const notRegular = "%1 不是普通文件，不能播放";

// The expected texts also fix which complaint is made when several would fit. The quoted name
// contains an existing path, yet the quotes count as part of the name and the file is not found.
// No file called tone3 is made, but the error is about the lacking extension and not about the
// lacking file.
INSTANTIATE_TEST_SUITE_P(Inputs, BadMedia,
    ::testing::Values(
        BadInput {"Missing", [] { return MediaFilesFixture::path("nothing.mp3"); }, "找不到文件 %1"},
        BadInput {"Quoted",
            [] { return QLatin1Char('"') + MediaFilesFixture::path("tone3.wav") + QLatin1Char('"'); },
            "找不到文件 %1"},
        BadInput {"TextNamedMp3", [] { return madeFile("text.mp3", "just some words\n"); },
            "无法识别文件 %1 的格式"},
        BadInput {"Empty", [] { return madeFile("empty.wma", {}); }, "文件 %1 是空的"},
        BadInput {
            "Truncated", [] { return prefixOf("tone3.mp3", 300, "cut.mp3"); }, "无法识别文件 %1 的格式"},
        BadInput {"Directory",
            [] {
                // The folder carries a media extension, so the refusal has to come from what the
                // path is and not from how it is named.
                QDir(MediaFilesFixture::folder->path()).mkpath(QStringLiteral("folder.mp3"));
                return MediaFilesFixture::path("folder.mp3");
            },
            "%1 是文件夹，不是媒体文件"},
        BadInput {"Fifo",
            [] {
                // Opening a FIFO for reading in the ordinary way blocks until somebody opens it
                // for writing, and nobody does here.
                return specialFile(
                    "y.mp3", [](const QByteArray& p) { return ::mkfifo(p.constData(), 0600) == 0; });
            },
            notRegular},
        BadInput {"Socket", [] { return listeningSocket("s.wma"); }, notRegular},
        BadInput {"Device",
            [] {
                // The name is a symbolic link, so the check has to look at its target. Reading
                // /dev/zero never reaches an end.
                return specialFile("zero.wav",
                    [](const QByteArray& p) { return ::symlink("/dev/zero", p.constData()) == 0; });
            },
            notRegular},
        BadInput {"UnknownExtension",
            [] {
                // The copy holds a playable wave, which leaves the extension as the one thing to
                // complain about. QFile::copy does not overwrite, so on a repeated run the earlier
                // copy serves.
                QFile::copy(MediaFilesFixture::path("tone3.wav"), MediaFilesFixture::path("tone3.xyz"));
                return MediaFilesFixture::path("tone3.xyz");
            },
            "无法根据扩展名确定文件 %1 的设备类型"},
        BadInput {"NoExtension", [] { return MediaFilesFixture::path("tone3"); },
            "无法根据扩展名确定文件 %1 的设备类型"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PrefixCase {
    const char* file;
    qint64 bytes;
};

class TruncatedMedia : public MediaFilesFixture, public ::testing::WithParamInterface<PrefixCase> { };

// A cut file either opens as what is left of it or fails at once naming the file; it never keeps
// the GUI thread until a time-out (how quickly it ends is measured in bench/media).
TEST_P(TruncatedMedia, OpensCleanlyOrFailsNamingTheFile)
{
    const QFileInfo whole(path(QString::fromLatin1(GetParam().file)));
    // Keeps the suffix of the source, so that the cut file is taken for the same format: 417 bytes
    // of tone3.mp3 become cut417.mp3.
    const QByteArray name = QStringLiteral("cut%1.%2").arg(GetParam().bytes).arg(whole.suffix()).toLatin1();
    const QString cut = prefixOf(GetParam().file, GetParam().bytes, name.constData());
    device.setFileName(cut);
    QElapsedTimer clock;
    clock.start();
    bool opened = false;
    try {
        device.Open();
        // Reached only when Open has returned without throwing.
        opened = true;
    } catch (const platform::Error& e) {
        // Which error a prefix gives may depend on format and length, so only the path in it is
        // required.
        EXPECT_TRUE(e.text().contains(cut)) << e.text().toStdString();
    }
    // Holds for a successful open as well as for a refused one.
    EXPECT_LT(clock.elapsed(), 10000) << "the open waited out a time-out";
    if (!opened) {
        EXPECT_FALSE(device.isOpen());
        return;
    }
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
    EXPECT_GE(device.Length(), 0);
    bool ended = false;
    QObject::connect(&device, &MediaDevice::notify, [&] { ended = true; });
    device.Play();
    // Either sign will do: a very short rest may reach its end before a position above 0 is ever
    // seen, while a longer one moves first.
    EXPECT_TRUE(waitUntil([&] { return ended || device.Position() > 0; }, 20000));
    device.Close();
}

// The lambda is called on the spot and gives four files times four sizes, 16 cases.
INSTANTIATE_TEST_SUITE_P(Prefixes, TruncatedMedia, ::testing::ValuesIn([] {
    std::vector<PrefixCase> cases;
    for (const char* file : {"tone3.mp3", "tone3.wma", "tone3.wav", "tune30.mid"}) {
        for (qint64 bytes : {8, 64, 417, 4096})
            cases.push_back({file, bytes});
    }
    return cases;
}()),
    [](const auto& info) {
        // gtest wants unique names made of letters, digits and underscores, so suffix and size are
        // joined without a dot: 64 bytes of tone3.wma give wma64, and 8 bytes of tone3.mp3 give
        // mp38.
        return QFileInfo(info.param.file).suffix().toStdString() + std::to_string(info.param.bytes);
    });

TEST_F(MediaFilesFixture, OperationsNeedingADeviceFailWithoutOne)
{
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"Play", [&] { device.Play(); }},
        {"Stop", [&] { device.Stop(); }},
        {"PauseToggle", [&] { device.PauseToggle(); }},
        {"Seek", [&] { device.Seek(0); }},
        {"Length", [&] { device.Length(); }},
    };
    // The first round uses a device that has not been opened, the second one that was opened and
    // closed again. Both must behave alike.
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
        // Mode, Position and Close are the calls that work without a device: they answer NoMode
        // and 0 or do nothing, where the operations listed above throw.
        EXPECT_NO_THROW(device.Close());
    }
}

class Transport : public MediaFilesFixture {
protected:
    void SetUp() override
    {
        MediaFilesFixture::SetUp();
        open(QStringLiteral("tone3.wav"));
        // Connected after the open and before any play, so the count starts at 0. It stays
        // connected when a test opens another file on the same device.
        QObject::connect(&device, &MediaDevice::notify, [this] {
            ++notifications;
            // Once false it stays false, so a single delivery on a wrong thread is not hidden by
            // later ones.
            notifiedOnGuiThread = notifiedOnGuiThread && QThread::currentThread() == qApp->thread();
            // Taken inside the handler, since the tests want the mode a listener would see at that
            // moment and not the one found later.
            modeAtNotify = device.Mode();
        });
    }

    // Plays until the position has moved past `ms`.
    void playPast(qint64 ms)
    {
        device.Play();
        ASSERT_EQ(device.Mode(), MediaMode::Playing);
        // The 20 s is only a limit for slow machines, as the wait ends once the condition holds.
        // On failure just this helper returns, and the calling test goes on.
        ASSERT_TRUE(waitUntil([&] { return device.Position() > ms; }, 20000)) << device.Position();
    }

    // The position must not move while nothing plays, even as another device plays on.
    void expectPositionHeld(qint64 expected)
    {
        // The reference play serves as the clock: real time has passed when it ends, without a
        // fixed sleep.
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
    // Exact equality is meant, so a paused device must report one frozen value and not an estimate
    // that drifts.
    expectPositionHeld(paused);

    device.PauseToggle();
    EXPECT_EQ(device.Mode(), MediaMode::Playing);
    // Asks for 200 ms of progress beyond the pause, so the change to Playing is backed by real
    // movement.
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
    // The upper bound catches a jump ahead. With a stop at 700 ms the position must be seen
    // between 700 and 2200, and the slack allows for a slow poll.
    EXPECT_LT(device.Position(), stopped + 1500);
}

TEST_F(Transport, StopWhilePausedKeepsThePosition)
{
    playPast(200);
    device.PauseToggle();
    const qint64 paused = device.Position();
    // Stop changes the mode but not the position. It also ends the pause: the toggle after it must
    // not resume, because PauseToggle does nothing on a stopped device.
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
    // From Paused, Play has the same effect as a second PauseToggle.
    device.Play();
    EXPECT_EQ(device.Mode(), MediaMode::Playing);
    ASSERT_TRUE(waitUntil([&] { return device.Position() > paused; }, 20000));
    EXPECT_LT(device.Position(), paused + 1500);
}

TEST_F(Transport, SeekFromEveryModeStopsThere)
{
    device.Seek(1000); // stopped
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
    // The position equals the target to the millisecond straight after the call, with no wait for
    // the pipeline.
    EXPECT_EQ(device.Position(), 1000);

    playPast(1100); // playing
    // A seek during play does not play on from the target. It stops there, and a new Play is
    // needed to go on.
    device.Seek(500);
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
    EXPECT_EQ(device.Position(), 500);
    expectPositionHeld(500);

    playPast(600); // paused
    // playPast first resumes from the 500 ms target, so the pause comes somewhere beyond 600, and
    // the seek then leaves Paused for Stopped.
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
    // Builds the expected text for one refused target. The first arg fills %1 with the path and
    // the second fills %2 with the milliseconds.
    const auto outOfRange = [&](qint64 ms) {
        return QStringLiteral("无法定位到文件 %1 的 %2 毫秒处：这个位置超出了它的长度。")
            .arg(device.fileName())
            .arg(ms);
    };
    expectError([&] { device.Seek(-1); }, outOfRange(-1));
    // The first millisecond past the end. Length() itself is still a valid target, which
    // PlayAtTheEndStartsAgain relies on.
    expectError([&] { device.Seek(device.Length() + 1); }, outOfRange(device.Length() + 1));
    // A refused seek leaves the play untouched, whereas an accepted one would have stopped it.
    EXPECT_EQ(device.Mode(), MediaMode::Playing);
}

TEST_F(Transport, PlayAtTheEndStartsAgain)
{
    device.Seek(device.Length());
    EXPECT_EQ(device.Position(), device.Length());
    device.Play();
    EXPECT_EQ(device.Mode(), MediaMode::Playing);
    // Read straight after Play, so the rewind must show in the position by the time the call
    // returns. Without it the value would still be near 3000.
    EXPECT_LT(device.Position(), 1000);
    ASSERT_TRUE(waitUntil([&] { return device.Position() > 100; }, 20000));
}

TEST_F(Transport, EndNotifiesOnceStoppedAtTheEndAndThenReplays)
{
    // Replaces the 3 s track opened by SetUp. That one was not playing, so opening over it adds no
    // notification to the count.
    device.setFileName(path("short.wav"));
    device.Open();
    device.Play();
    ASSERT_TRUE(waitUntil([&] { return notifications > 0; }, 20000));
    EXPECT_TRUE(notifiedOnGuiThread);
    // The device has to be Stopped before it tells its listeners, so that a handler can act on the
    // final state.
    EXPECT_EQ(modeAtNotify, MediaMode::Stopped);
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
    EXPECT_EQ(device.Position(), device.Length());

    device.Play(); // at the end: rewinds
    EXPECT_EQ(device.Mode(), MediaMode::Playing);
    EXPECT_LT(device.Position(), 300);
    ASSERT_TRUE(waitUntil([&] { return notifications > 1; }, 20000));
    // Leaves time for a surplus notification to show up before the total is checked: one for each
    // of the two plays.
    media_files::playReferenceToItsEnd();
    EXPECT_EQ(notifications, 2);
}

struct Interruption {
    const char* name;
    // Ends or suspends the running play, and has to cause exactly one notification.
    std::function<void(MediaDevice&)> interrupt;
    MediaMode modeAfter;
};

class Interrupted : public Transport, public ::testing::WithParamInterface<Interruption> { };

TEST_P(Interrupted, NotifiesOnceThroughTheEventLoop)
{
    playPast(100);
    GetParam().interrupt(device);
    // No event loop has run since the operation, so a count above 0 would mean that the listener
    // was called from within it.
    EXPECT_EQ(notifications, 0) << "delivered inside the operation";
    ASSERT_TRUE(waitUntil([&] { return notifications > 0; }, 5000));
    // The listener sees the state after the operation. For Close that is NoMode, so the notice
    // still arrives although nothing is open any more.
    EXPECT_EQ(modeAtNotify, GetParam().modeAfter);
    media_files::playReferenceToItsEnd();
    EXPECT_EQ(notifications, 1);
}

// The Open case opens tone3.wav again, since the file name is still set. The running play is ended
// by that and notified once, and the device is left Stopped.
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
    // Starts half a second before the end, so that only the tail of each format is played: at a
    // length of 3000 that is from 2500.
    device.Seek(device.Length() - 500);
    int notifications = 0;
    QObject::connect(&device, &MediaDevice::notify, [&] { ++notifications; });
    device.Play();
    ASSERT_TRUE(waitUntil([&] { return notifications == 1; }, 20000));
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
    // The final position is the reported length itself, also for the encoded formats.
    EXPECT_EQ(device.Position(), device.Length());
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat,
    ::testing::Values(
        PlayCase {"tone3.wav"}, PlayCase {"tone3.mp3"}, PlayCase {"tone3.wma"}, PlayCase {"tune3.mid"}),
    [](const auto& info) { return QFileInfo(info.param.file).suffix().toStdString(); });

// The descriptors of this process that have `path` open.
std::vector<int> descriptorsOn(const QString& path)
{
    // The links under /proc show resolved paths, so links in the wanted path must be resolved as
    // well. For a path that does not exist the result is empty and matches nothing.
    const QByteArray wanted = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    std::vector<int> found;
    // Descriptors may also stand for sockets, pipes and devices. QDir::System is what keeps such
    // entries in the listing.
    for (const QString& entry : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::Files)) {
        char target[4096];
        const QByteArray link = "/proc/self/fd/" + entry.toLatin1();
        const ssize_t n = ::readlink(link.constData(), target, sizeof(target));
        // readlink does not terminate the text, so the length it returns marks the end. A
        // descriptor closed since the listing gives -1 and is passed over.
        if (n > 0 && QByteArray(target, int(n)) == wanted)
            found.push_back(entry.toInt());
    }
    return found;
}

// The track is read through one descriptor of ours, which a started program does not inherit and
// which goes with the track: no element opens the path again by itself.
TEST_F(MediaFilesFixture, TrackIsReadThroughOneCloseOnExecDescriptorClosedWithIt)
{
    // Three ways to lose a track: closing it, replacing it, and failing to replace it. They run
    // for each of four formats, 12 rounds on the same device.
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"Close", [&] { device.Close(); }},
        {"Open another", [&] { open(QStringLiteral("short.wav")); }},
        {"Open failing",
            [&] {
                device.setFileName(path(QStringLiteral("nothing.wav")));
                EXPECT_THROW(device.Open(), platform::Error);
            }},
    };
    for (const char* file : {"tone3.wav", "tone3.mp3", "tone3.wma", "tune3.mid"}) {
        for (const auto& [how, end] : endings) {
            SCOPED_TRACE(std::string(file) + ", " + how);
            const QString track = path(QString::fromLatin1(file));
            open(QString::fromLatin1(file));
            device.Play();
            // Waits for real progress, so that the pipeline has had its chance to open the file by
            // itself before the descriptors are counted.
            ASSERT_TRUE(waitUntil([&] { return device.Position() > 0; }, 20000));
            const std::vector<int> held = descriptorsOn(track);
            ASSERT_EQ(held.size(), 1u);
            EXPECT_TRUE(::fcntl(held.front(), F_GETFD) & FD_CLOEXEC);
            end();
            // Checked without any wait, so the descriptor has to be closed by the time the ending
            // call returns.
            EXPECT_TRUE(descriptorsOn(track).empty());
        }
    }
}

// A name that turns from a track into a FIFO between a check and an open used to leave the GUI
// thread in open() for good. Each open here either plays the file it checked or refuses the FIFO.
TEST_F(MediaFilesFixture, NameSwitchingBetweenTrackAndFifoOpensWhatWasChecked)
{
    const QString track = path(QStringLiteral("tone3.wav"));
    const QString fifo = path(QStringLiteral("switch-fifo"));
    const QString link = path(QStringLiteral("switching.wav"));
    const QString spare = path(QStringLiteral("switching.tmp"));
    QFile::remove(fifo);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // Written by one thread and read by the other while both run, hence atomic.
    std::atomic<bool> stop {false};
    std::atomic<int> switches {0};
    // Points the link at the track and at the FIFO in turn until told to stop. It refers to locals
    // of this test, which therefore has to join it before they go away.
    std::thread switcher([&] {
        const QByteArray targets[] = {QFile::encodeName(track), QFile::encodeName(fifo)};
        const QByteArray linkName = QFile::encodeName(link);
        const QByteArray spareName = QFile::encodeName(spare);
        for (int i = 0; !stop; ++i) {
            ::unlink(spareName.constData());
            // The new link is made under a spare name and renamed over the old one. rename
            // replaces it in one step, so once the name exists it does not vanish between two
            // targets and cause a "not found" error.
            if (::symlink(targets[i % 2].constData(), spareName.constData()) == 0
                && ::rename(spareName.constData(), linkName.constData()) == 0)
                ++switches;
        }
    });

    int played = 0;
    int refused = 0;
    {
        // One limit of 30 s for the 40 attempts together.
        HangGuard guard("switching link");
        for (int attempt = 0; attempt < 40; ++attempt) {
            // Waiting for a fresh switch keeps the attempts from running through on one unchanged
            // link. What each open then meets is left to timing, so the two counts are not tested
            // one by one.
            const int before = switches;
            ASSERT_TRUE(waitUntil([&] { return switches > before; }, 5000)) << "the link does not switch";
            device.setFileName(link);
            try {
                device.Open();
                ++played;
                EXPECT_EQ(device.Mode(), MediaMode::Stopped);
                EXPECT_NEAR(double(device.Length()), 3000.0, 30.0);
                // Exactly one descriptor also shows that the previous attempt's track was let go.
                EXPECT_EQ(descriptorsOn(track).size(), 1u);
            } catch (const platform::Error& e) {
                ++refused;
                EXPECT_EQ(e.text(), QString::fromUtf8(notRegular).arg(link));
                EXPECT_FALSE(device.isOpen());
            }
        }
    }
    // Must come before the join, as the thread's loop has no other way out.
    stop = true;
    switcher.join();
    device.Close();
    EXPECT_EQ(played + refused, 40);
    EXPECT_TRUE(descriptorsOn(track).empty());
}

TEST(MediaDeviceKind, RelativePathIsTakenAgainstTheCurrentFolder)
{
    QTemporaryDir dir;
    media_files::writeWave(dir.filePath(QStringLiteral("here.wav")), 0.3, 440);
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back below. EXPECT_NO_THROW
    // catches a failing open, so that line is reached in that case too.
    QDir::setCurrent(dir.path());
    // Declared after the folder and therefore destroyed first, which closes the track before its
    // folder is removed.
    MediaDevice device;
    device.setFileName(QStringLiteral("here.wav"));
    EXPECT_NO_THROW(device.Open());
    QDir::setCurrent(previous);
    EXPECT_EQ(device.Mode(), MediaMode::Stopped);
}

} // namespace
