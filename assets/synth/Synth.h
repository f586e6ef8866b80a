#pragma once
// A tiny synthesiser for the suite's own sounds: mono sample buffers, a few voices and
// envelopes, and a RIFF/WAVE writer. Deterministic: the same code gives the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

struct Buffer {
    int sampleRate = 22050;
    std::vector<float> samples; // -1..1

    double seconds() const { return double(samples.size()) / sampleRate; }
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Adds a note to the buffer from `start` seconds: frequency glides from f0 to f1 over its length,
// with a linear attack and an exponential-ish decay envelope.
void addTone(Buffer& out, double start, double length, double f0, double f1, Wave wave, double gain,
    double attack = 0.005, double release = 0.05);
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteFrequency(int midiNote);
// Scales so the loudest sample reaches `peak`.
void normalize(Buffer& b, double peak = 0.9);

// WAVE bytes: PCM, 8 or 16 bits, mono or the same signal on both channels.
std::vector<std::uint8_t> waveBytes(const Buffer& b, int bitsPerSample = 16, int channels = 1);
// Writes the bytes to the file; throws std::runtime_error on failure.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace synth
