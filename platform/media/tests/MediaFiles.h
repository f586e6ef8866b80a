#pragma once
// Media files the tests make for themselves: synthesised waves, and MP3/WMA encoded from them by
// GStreamer, and a MIDI file written byte by byte.
#include <QString>

typedef struct _GstElement GstElement;

namespace media_files {

// A sine tone of `seconds` at `frequency` Hz, 16-bit PCM.
void writeWave(
    const QString& path, double seconds, double frequency, int sampleRate = 22050, int channels = 1);
// Encodes a wave file with a GStreamer encoder chain ("lamemp3enc", "avenc_wmav2 ! asfmux").
// Returns false when the pipeline failed.
bool encode(const QString& wavePath, const QString& outPath, const char* encoderChain);
// The pipeline `encode` runs, not started; null when it cannot be made.
GstElement* encodingPipeline(const QString& wavePath, const QString& outPath, const char* encoderChain);
// A pipeline from its description; null when it cannot be made.
GstElement* parsePipeline(const QString& description);
// Plays the pipeline to its end (or an error) and disposes of it; true at a clean end.
bool runToEnd(GstElement* pipeline);
// A type-0 MIDI file whose last note ends at `seconds` (a multiple of 0.5 s).
void writeMidi(const QString& path, double seconds);
// How long the decoded stream lasts, counted in samples, in ms; -1 when it does not decode.
double decodedMs(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

} // namespace media_files
