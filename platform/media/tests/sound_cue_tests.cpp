/*
 * Checks the cue player behind playCue, preloadCue and stopCue by counting the frames that reach a
 * capture sink, kept per path. Capturing is on for the whole suite, the counts are cleared before
 * each test and the cue is stopped after it. Waves written here have 22050 frames a second, so an
 * expected count is seconds times that rate. Whether a cue stays silent is judged after a
 * reference play has run to its end.
 */
#include "platform/media/SoundCue.h"
#include "platform/media/tests/MediaFiles.h"
#include "platform/media/tests/ReferencePlay.h"
#include "platform/testing/AudioCapture.h"
#include "platform/testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::capturedFrames;
using testing_support::waitUntil;

namespace {

// Cue pipelines are kept for the life of the process, so every cue here plays into the capture sink.
class SoundCue : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::setCapturing(true); }
    static void TearDownTestSuite() { testing_support::setCapturing(false); }

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        testing_support::clearCaptured();
    }

    // Runs before the fixture's folder is removed, so no cue is still playing from it then.
    void TearDown() override { platform::stopCue(); }

    QString wave(const QString& name, double seconds, double frequency)
    {
        const QString path = folder.filePath(name);
        media_files::writeWave(path, seconds, frequency);
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(SoundCue, SecondCueCutsTheFirstOff)
{
    const QString longCue = wave(QStringLiteral("long.wav"), 3.0, 440);
    const QString shortCue = wave(QStringLiteral("short.wav"), 0.3, 880);
    platform::preloadCue(longCue);
    platform::preloadCue(shortCue);
    platform::playCue(longCue);
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(longCue) > 2000; }, 20000));
    platform::playCue(shortCue);
    // Read after the cut was asked for. Frames that arrive later can only come from data already
    // on its way.
    const qint64 cutAt = capturedFrames(longCue);
    // 0.3 s is 6615 frames. The one frame less allows for rounding in the floating-point product.
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(shortCue) >= 0.3 * 22050 - 1; }, 20000));
    media_files::playReferenceToItsEnd();
    // At most the buffer that was under way when the cut came.
    EXPECT_LT(capturedFrames(longCue), cutAt + 4096);
    // Half of the long cue, 33075 of its 66150 frames. It guards against a cut that comes only
    // when the cue is nearly over.
    EXPECT_LT(capturedFrames(longCue), 3.0 * 22050 / 2);
}

TEST_F(SoundCue, SameCueAgainStartsFromTheBeginning)
{
    const QString cue = wave(QStringLiteral("again.wav"), 0.4, 660);
    platform::playCue(cue);
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(cue) >= qint64(0.4 * 22050); }, 20000));
    media_files::playReferenceToItsEnd(); // nothing more comes after the end
    const qint64 once = capturedFrames(cue);
    EXPECT_NEAR(double(once), 0.4 * 22050, 64);
    platform::playCue(cue);
    // The counts add up over both plays, so twice the first total (about 17640) needs a full
    // second play from the start.
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(cue) >= 2 * once; }, 20000));
}

TEST_F(SoundCue, StopCueSilencesIt)
{
    const QString cue = wave(QStringLiteral("stop.wav"), 3.0, 500);
    platform::playCue(cue);
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(cue) > 2000; }, 20000));
    platform::stopCue();
    const qint64 stoppedAt = capturedFrames(cue);
    media_files::playReferenceToItsEnd();
    EXPECT_LT(capturedFrames(cue), stoppedAt + 4096);
}

TEST_F(SoundCue, PlaysFromTheProgramResources)
{
    const QString cue = QStringLiteral(":/cues/beep.wav");
    ASSERT_TRUE(QFile::exists(cue));
    platform::playCue(cue);
    // The bundled cue has its own rate: 0.4 s at 11025 Hz is 4410 frames.
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(cue) >= qint64(0.4 * 11025); }, 20000));
}

TEST_F(SoundCue, FileChangedOnDiskIsReloaded)
{
    const QString cue = wave(QStringLiteral("changing.wav"), 0.2, 440);
    platform::playCue(cue);
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(cue) >= qint64(0.2 * 22050); }, 20000));
    media_files::playReferenceToItsEnd(); // the first play's end is through before the count restarts
    testing_support::clearCaptured();
    // Same path, new content. A stale copy of the first wave would stop at 4410 frames and not
    // reach the 11025 waited for below.
    media_files::writeWave(cue, 0.5, 440);
    platform::playCue(cue);
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(cue) >= qint64(0.5 * 22050); }, 20000));
}

TEST_F(SoundCue, UnplayableCuesAreSkippedSilently)
{
    const QString playing = wave(QStringLiteral("keeps.wav"), 3.0, 300);
    platform::playCue(playing);
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(playing) > 2000; }, 20000));

    media_files::writeBytes(folder.filePath(QStringLiteral("text.wav")), "not a sound");
    media_files::writeBytes(folder.filePath(QStringLiteral("empty.wav")), {});
    QDir(folder.path()).mkpath(QStringLiteral("dir.wav"));
    const QString bad[] = {folder.filePath(QStringLiteral("missing.wav")),
        folder.filePath(QStringLiteral("text.wav")), folder.filePath(QStringLiteral("empty.wav")),
        folder.filePath(QStringLiteral("dir.wav")), QStringLiteral(":/cues/none.wav"), QString()};
    for (const QString& path : bad) {
        EXPECT_NO_THROW(platform::preloadCue(path));
        EXPECT_NO_THROW(platform::playCue(path));
        EXPECT_NO_THROW(platform::playCue(path)); // known bad the second time
        // Asking for the count of a path that never played gives 0, so the check needs no special
        // case.
        EXPECT_EQ(capturedFrames(path), 0);
    }
    // The cue that was playing is not cut by one that cannot play.
    const qint64 before = capturedFrames(playing);
    // 4000 frames is less than 0.2 s of sound, and the 3 s cue must still deliver them after the
    // failed attempts.
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(playing) > before + 4000; }, 20000));
}

} // namespace
