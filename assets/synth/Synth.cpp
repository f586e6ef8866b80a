/*
 * Turns note descriptions into sound files. Callers mix any number of tones into one buffer with
 * addTone, which lengthens it as needed, then scale the sum with normalize, pack it with waveBytes
 * and store it with writeFile. Overlapping tones may add up beyond -1..1, so scaling belongs after
 * the last tone; whatever is still outside that range is clipped when packed.
 */
#include "assets/synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace synth {

namespace {

// `phase` counts cycles, not radians, and only its fraction matters. Noise ignores it and advances
// `noiseState` instead: the top 24 bits divided by 2^23, minus 1, give -1 up to just below 1.
double voice(Wave wave, double phase, std::uint32_t& noiseState)
{
    const double frac = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * std::numbers::pi * frac);
    case Wave::Square:
        return frac < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle:
        return frac < 0.5 ? 4 * frac - 1 : 3 - 4 * frac;
    case Wave::Saw:
        return 2 * frac - 1;
    case Wave::Noise:
        noiseState = noiseState * 1664525u + 1013904223u; // fixed LCG: the same noise every build
        return double(noiseState >> 8) / double(1u << 23) - 1.0;
    }
    return 0;
}

void put16(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    v.push_back(std::uint8_t(x));
    v.push_back(std::uint8_t(x >> 8));
}

void put32(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

} // namespace

void addTone(Buffer& out, double start, double length, double f0, double f1, Wave wave, double gain,
    double attack, double release)
{
    const auto first = std::size_t(std::max(0.0, start) * out.sampleRate);
    const auto count = std::size_t(length * out.sampleRate);
    // The buffer only grows, filled with silence, so tones already mixed in stay and the new one
    // is added on top.
    if (out.samples.size() < first + count)
        out.samples.resize(first + count, 0.0f);
    std::uint32_t noise = 12345;
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / out.sampleRate;
        const double f = f0 + (f1 - f0) * (t / length);
        // Phase is summed sample by sample because the frequency glides; computing it as `f * t`
        // would bend the pitch wrongly.
        phase += f / out.sampleRate;
        double env = 1.0;
        if (t < attack)
            env = t / attack;
        // The fade is linear and multiplies the attack, so a tone shorter than both together never
        // reaches full gain.
        const double untilEnd = length - t;
        if (untilEnd < release)
            env *= std::max(0.0, untilEnd / release);
        out.samples[first + i] += float(gain * env * voice(wave, phase, noise));
    }
}

double noteFrequency(int midiNote)
{
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

void normalize(Buffer& b, double peak)
{
    float top = 0;
    for (float s : b.samples)
        top = std::max(top, std::abs(s));
    // A silent or empty buffer has no peak to divide by and stays as it is.
    if (top <= 0)
        return;
    const float k = float(peak / top);
    for (float& s : b.samples)
        s *= k;
}

std::vector<std::uint8_t> waveBytes(const Buffer& b, int bitsPerSample, int channels)
{
    const std::uint32_t bytesPerSample = std::uint32_t(bitsPerSample / 8);
    const std::uint32_t dataSize = std::uint32_t(b.samples.size()) * bytesPerSample * std::uint32_t(channels);
    std::vector<std::uint8_t> v;
    v.reserve(44 + dataSize);
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36, plus the data.
    put32(v, 36 + dataSize);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(v, 16);
    put16(v, 1); // PCM
    put16(v, std::uint32_t(channels));
    put32(v, std::uint32_t(b.sampleRate));
    put32(v, std::uint32_t(b.sampleRate) * bytesPerSample * std::uint32_t(channels));
    put16(v, bytesPerSample * std::uint32_t(channels));
    put16(v, std::uint32_t(bitsPerSample));
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    put32(v, dataSize);
    for (float s : b.samples) {
        const double c = std::clamp(double(s), -1.0, 1.0);
        for (int ch = 0; ch < channels; ++ch) {
            // 8-bit WAVE samples are unsigned around 128, so -1..1 becomes 1..255; 16-bit ones are
            // signed, -32767..32767.
            if (bitsPerSample == 8)
                v.push_back(std::uint8_t(std::lround(c * 127.0 + 128.0)));
            else
                put16(v, std::uint32_t(std::uint16_t(std::int16_t(std::lround(c * 32767.0)))));
        }
    }
    return v;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // The bytes go to a neighbouring file first, so a write that fails below leaves an existing
    // target untouched.
    const std::string temp = path + ".part";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!f)
            throw std::runtime_error("cannot write " + path);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot rename to " + path);
}

} // namespace synth
