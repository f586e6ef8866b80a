/*
 * Plays one short generated wave on a MediaDevice of its own and waits until its end is notified
 * or 20 seconds pass.
 */
#include "platform/media/tests/ReferencePlay.h"

#include "platform/media/MediaDevice.h"
#include "platform/media/tests/MediaFiles.h"
#include "platform/testing/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace media_files {

namespace {

// Long enough that a cue or track wrongly left running would pass any check's allowance.
constexpr double referenceSeconds = 0.3;

const QString& referenceWave()
{
    // Both statics last until the process exits, so the wave is written once and its folder stays
    // for every later call.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString p = folder.filePath(QStringLiteral("reference.wav"));
        writeWave(p, referenceSeconds, 550);
        return p;
    }();
    return path;
}

} // namespace

void playReferenceToItsEnd()
{
    platform::MediaDevice reference;
    reference.setFileName(referenceWave());
    reference.Open();
    bool ended = false;
    QObject::connect(&reference, &platform::MediaDevice::notify, [&] { ended = true; });
    reference.Play();
    // A failed assertion returns from this function only; the calling test goes on.
    ASSERT_TRUE(testing_support::waitUntil([&] { return ended; }, 20000)) << "the reference play never ended";
}

} // namespace media_files
