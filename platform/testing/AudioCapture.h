#pragma once
// What the media layer's outputs would have played, kept for the tests: while capturing is on
// (SUITE_AUDIO_SINK=capture turns it on at start), every new output plays into a sink that keeps
// its samples after the wave-out gain, keyed by its source (the media device's file name or the
// cue's path).
// The test main hands it to the media layer, so any test may turn it on.
#include <QByteArray>
#include <QString>
#include <vector>

namespace testing_support {

struct CapturedAudio {
    int rate = 0;
    QByteArray format; // what reached the sink: "S16" or "F32"
    std::vector<float> samples; // interleaved: left, right, left, right...; 16-bit ones as n / 32768

    qint64 frames() const { return qint64(samples.size() / 2); }
};

void setCapturing(bool on);
void clearCaptured();
CapturedAudio captured(const QString& source);
qint64 capturedFrames(const QString& source);

// Hands the capturing sink maker to the media layer; the test main does it once.
void installAudioCapture();

} // namespace testing_support
