/*
 * Checks that the wave-out volume, a 32-bit value with the left gain in its low word and the right
 * gain in its high word, shapes the audio that is captured. The tests set a volume, play a file
 * through MediaDevice or as a cue, wait until enough frames have arrived, then compare channel
 * levels or single samples. Volume and capture are state outside the fixture, so each test starts
 * from a cleared capture and TearDown puts the volume back.
 */
#include "platform/media/MediaDevice.h"
#include "platform/media/SoundCue.h"
#include "platform/media/WaveVolume.h"
#include "platform/media/tests/MediaFiles.h"
#include "platform/testing/AudioCapture.h"
#include "platform/testing/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using testing_support::capturedFrames;
using testing_support::waitUntil;

namespace {

struct Levels {
    double left = 0;
    double right = 0;
};

// RMS of each channel over the captured frames [first, last).
Levels levels(const testing_support::CapturedAudio& audio, qint64 first, qint64 last)
{
    Levels sum;
    for (qint64 i = first; i < last; ++i) {
        // Samples are interleaved, so frame i has its left sample at 2 * i and its right one at 2
        // * i + 1.
        sum.left += double(audio.samples[2 * i]) * audio.samples[2 * i];
        sum.right += double(audio.samples[2 * i + 1]) * audio.samples[2 * i + 1];
    }
    // An empty range divides by 1 and gives zero levels instead of NaN.
    const double n = double(std::max<qint64>(1, last - first));
    return {std::sqrt(sum.left / n), std::sqrt(sum.right / n)};
}

// The 16-bit samples of a PCM wave file (its "data" chunk).
std::vector<std::int16_t> waveSamples(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const qsizetype data = bytes.indexOf("data");
    if (data < 0)
        return {};
    // The 8 skipped bytes are the chunk's four-letter id and its 32-bit length. The length is not
    // read: everything up to the end of the file counts as samples.
    std::vector<std::int16_t> samples(std::size_t(bytes.size() - data - 8) / 2);
    std::memcpy(samples.data(), bytes.constData() + data + 8, samples.size() * 2);
    return samples;
}

// The samples every pipeline would play are handed to the test; volume restored afterwards.
class WaveVolume : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::setCapturing(true);
        testing_support::clearCaptured();
        // A fatal failure here makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(folder.isValid());
        wave = folder.filePath(QStringLiteral("stereo.wav"));
        media_files::writeWave(wave, 2.0, 440, 22050, 2);
    }

    void TearDown() override
    {
        // ValueReadsBackAndSplitsIntoChannels expects this value before it sets one, so a level
        // left behind by another test in the same process would break it.
        platform::setWaveOutVolume(0xFFFFFFFFu);
        testing_support::setCapturing(false);
    }

    QTemporaryDir folder;
    QString wave;
};

TEST_F(WaveVolume, ValueReadsBackAndSplitsIntoChannels)
{
    EXPECT_EQ(platform::waveOutVolume(), 0xFFFFFFFFu); // the system's level until first set
    const std::uint32_t values[] = {0, 0xFFDCFFDCu, 0x5EAB5EABu, 0xFFFF7FFFu, 0x0000FFFFu};
    for (std::uint32_t value : values) {
        platform::setWaveOutVolume(value);
        EXPECT_EQ(platform::waveOutVolume(), value);
        // For 0xFFFF7FFF the low word gives 32767 / 65535, just under a half, and the high word
        // gives exactly 1.
        EXPECT_DOUBLE_EQ(platform::leftGain(), (value & 0xFFFF) / 65535.0);
        EXPECT_DOUBLE_EQ(platform::rightGain(), (value >> 16) / 65535.0);
    }
}

TEST_F(WaveVolume, HalfLeftFullRightGivesHalfTheLevelOnTheLeft)
{
    platform::setWaveOutVolume(0xFFFF7FFFu);
    platform::MediaDevice device;
    device.setFileName(wave);
    device.Open();
    device.Play();
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(wave) > 22050; }, 20000));
    const auto audio = testing_support::captured(wave);
    // Measuring starts a quarter of the way in: with 24000 frames captured, frames 6000 to 23999
    // count.
    const Levels measured = levels(audio, audio.frames() / 4, audio.frames());
    // Must be fatal, because the right level is the divisor below; a silent capture stops here.
    ASSERT_GT(measured.right, 0.2);
    EXPECT_NEAR(measured.left / measured.right, 0.5, 0.01);
}

TEST_F(WaveVolume, ChangeReachesWhatIsAlreadyPlaying)
{
    platform::MediaDevice device;
    device.setFileName(wave);
    device.Open();
    device.Play();
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(wave) > 5000; }, 20000));
    const Levels before = levels(testing_support::captured(wave), 1000, 5000);
    EXPECT_NEAR(before.left, before.right, 0.001);
    EXPECT_GT(before.left, 0.2);

    platform::setWaveOutVolume(0xFFFF0000u); // left silent
    // Read after the volume is set, so frames captured under the old gain lie before this mark,
    // apart from those still in flight.
    const qint64 changedAt = capturedFrames(wave);
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(wave) > changedAt + 8000; }, 20000));
    // Allow for the one buffer that was on its way through the gain stage.
    const auto audio = testing_support::captured(wave);
    // With changedAt at 6000 the wait ends beyond frame 14000 and measuring starts at 10000, which
    // leaves at least 4000 frames to judge.
    const Levels after = levels(audio, changedAt + 4000, audio.frames());
    EXPECT_LT(after.left, 0.001);
    EXPECT_GT(after.right, 0.2);
}

TEST_F(WaveVolume, AppliesToCues)
{
    const QString cue = folder.filePath(QStringLiteral("cue.wav"));
    media_files::writeWave(cue, 0.5, 880);
    platform::setWaveOutVolume(0x3FFFFFFFu); // right at a quarter
    platform::playCue(cue);
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(cue) > 8000; }, 20000));
    const auto audio = testing_support::captured(cue);
    const Levels measured = levels(audio, 2000, audio.frames());
    ASSERT_GT(measured.left, 0.2);
    // The high word 0x3FFF is 16383, and 16383 / 65535 is about 0.25; the left channel at full
    // gain serves as the reference.
    EXPECT_NEAR(measured.right / measured.left, 0.25, 0.01);
    platform::stopCue();
}

// A 16-bit source reaches the output as 16-bit samples, and the gain works on them in integers:
// unity passes every sample unchanged, and any other gain is the exact product rounded to the
// nearest step.
TEST_F(WaveVolume, SixteenBitSamplesStaySixteenBitAndTheGainIsExactOnThem)
{
    const std::vector<std::int16_t> source = waveSamples(wave);
    // The loop below reads source samples up to index 19999, so a short or unreadable file must
    // stop the test here.
    ASSERT_GT(source.size(), 40000u);
    struct Case {
        std::uint32_t volume;
        std::int64_t left;
        std::int64_t right;
    };
    for (const Case& c : {Case {0xFFFFFFFFu, 65535, 65535}, Case {0x5EAB7FFFu, 0x7FFF, 0x5EAB}}) {
        SCOPED_TRACE(c.volume);
        // Both cases play the same path; frames left from the first would satisfy the wait at once
        // and be compared with the wrong gain.
        testing_support::clearCaptured();
        // Set before playback, since the comparison starts at the very first frame.
        platform::setWaveOutVolume(c.volume);
        platform::MediaDevice device;
        device.setFileName(wave);
        device.Open();
        device.Play();
        ASSERT_TRUE(waitUntil([&] { return capturedFrames(wave) > 10000; }, 20000));
        device.Close();
        const auto audio = testing_support::captured(wave);
        EXPECT_EQ(audio.format, QByteArray("S16"));
        // A sample of 1000 at gain 32767 gives 499.99, rounds to 500 and is expected as 500 /
        // 32768. Exact halves cannot occur because 65535 is odd, so the direction in which lround
        // breaks ties does not matter.
        const auto expected = [](std::int16_t sample, std::int64_t gain) {
            return float(std::lround(double(sample) * double(gain) / 65535.0)) / 32768.0f;
        };
        qint64 mismatches = 0;
        for (qint64 i = 0; i < 10000; ++i) {
            // Comparing floats for equality works here: a 16-bit integer divided by 32768 is exact
            // in a float. Each mismatch adds 1, so a failure reports one total instead of
            // thousands of lines.
            mismatches += audio.samples[2 * i] != expected(source[2 * i], c.left);
            mismatches += audio.samples[2 * i + 1] != expected(source[2 * i + 1], c.right);
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// A float source is not squeezed into 16 bits on its way.
TEST_F(WaveVolume, FloatSourcesStayFloat)
{
    const QString wma = folder.filePath(QStringLiteral("stereo.wma"));
    ASSERT_TRUE(media_files::encode(wave, wma, "avenc_wmav2 ! asfmux"));
    platform::MediaDevice device;
    device.setFileName(wma);
    device.Open();
    device.Play();
    ASSERT_TRUE(waitUntil([&] { return capturedFrames(wma) > 5000; }, 20000));
    // Only the format is checked, since WMA is lossy and its samples would not match the wave
    // file's.
    EXPECT_EQ(testing_support::captured(wma).format, QByteArray("F32"));
}

} // namespace
