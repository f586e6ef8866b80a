/*
 * Checks the sound cues built into the program as resources. The first test reads each file's
 * header and compares format and length with a table; the second plays three of them and measures
 * the captured sound. Both call initDuelResources before they use a cue's path.
 */
#include "duel/Cues.h"
#include "platform/media/SoundCue.h"
#include "platform/testing/AudioCapture.h"
#include "platform/testing/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace duel;

namespace {

TEST(DuelCues, AreCompiledIn)
{
    struct Case {
        DuelCue cue;
        int sampleRate, bits;
        double seconds;
    };
    const Case cases[] = {
        {DuelCue::Landing, 22050, 8, 0.17},
        {DuelCue::RowRemoved, 11025, 8, 1.12},
        {DuelCue::GarbageSent, 22050, 16, 1.50},
        {DuelCue::FourRowsSent, 22050, 16, 0.99},
        {DuelCue::Outcome, 22050, 16, 4.59},
    };
    initDuelResources();
    for (const Case& c : cases) {
        QFile f(cueResource(c.cue));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QByteArray b = f.readAll();
        // The fields are read at fixed places in a 44-byte WAV header, so a shorter file must stop
        // the test before it is indexed.
        ASSERT_GT(b.size(), 44);
        // WAV numbers are little-endian; going through quint8 keeps bytes above 127 from turning
        // negative.
        auto u16 = [&](int at) { return int(quint8(b[at])) | int(quint8(b[at + 1])) << 8; };
        auto u32 = [&](int at) { return qint64(u16(at)) | qint64(u16(at + 2)) << 16; };
        EXPECT_EQ(b.left(4), QByteArray("RIFF"));
        EXPECT_EQ(u16(20), 1) << "PCM";
        EXPECT_EQ(u16(22), 1) << "mono";
        EXPECT_EQ(u32(24), c.sampleRate);
        EXPECT_EQ(u16(34), c.bits);
        // Data bytes over bytes per sample over rate, for one channel: 66150 bytes at 16 bits and
        // 22050 Hz are 1.5 seconds.
        const double seconds = double(u32(40)) / (c.bits / 8) / c.sampleRate;
        EXPECT_NEAR(seconds, c.seconds, 0.001) << f.fileName().toStdString();
    }
}

// The compiled-in cues decode and play for their whole length (8-bit and 16-bit, both rates).
TEST(DuelCues, PlayFromTheProgramsResources)
{
    testing_support::setCapturing(true); // cue pipelines keep the sink they were made with
    initDuelResources();
    for (DuelCue cue : {DuelCue::Landing, DuelCue::RowRemoved, DuelCue::GarbageSent}) {
        const QString path = cueResource(cue);
        platform::playCue(path);
        // Until sound has been captured the rate may be 0, which counts as no time played instead
        // of dividing by it.
        const auto seconds = [&] {
            const auto audio = testing_support::captured(path);
            return audio.rate > 0 ? double(audio.frames()) / audio.rate : 0.0;
        };
        const double expected = cue == DuelCue::Landing ? 0.17 : cue == DuelCue::RowRemoved ? 1.12 : 1.50;
        // A failed expectation does not leave the test, so capturing is still switched off below.
        EXPECT_TRUE(testing_support::waitUntil([&] { return seconds() >= expected - 0.02; }, 20000))
            << path.toStdString() << " played " << seconds() << " s";
    }
    testing_support::setCapturing(false);
}

} // namespace
