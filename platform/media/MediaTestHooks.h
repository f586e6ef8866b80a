#pragma once
// Test hooks of the media layer. With SUITE_AUDIO_SINK=capture, or while capturing is set, every
// new pipeline hands the samples it would have played (after the wave-out gain) to a store the
// tests read, keyed by its source: the media device's file name or the cue's path.
#include <QByteArray>
#include <QString>
#include <vector>

namespace platform::media_test {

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

} // namespace platform::media_test
