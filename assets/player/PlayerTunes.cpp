// The player's demo tunes, composed here: a melody, a bass line and a soft tick per track,
// rendered to WAVE files (encoded to MP3 and WMA by the build), and the demo playlist that
// lists them. Usage: player_tunes <wave folder> <program folder>
#include "assets/synth/Synth.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

struct Note {
    int pitch; // MIDI note; 0 is a rest
    double beats;
};

struct Tune {
    const char* file; // the encoded file's name in the program folder's music folder
    double tempo; // beats per minute
    synth::Wave lead;
    std::vector<Note> melody;
    std::vector<int> bass; // one root per bar of four beats
    int repeats;
};

// Melodies are our own: short phrases in C major, A minor and D dorian.
const std::vector<Tune> kTunes = {
    {"Morning Steps", 112, synth::Wave::Triangle,
        {{72, 1}, {74, 0.5}, {76, 0.5}, {79, 1}, {76, 1}, {74, 1}, {72, 0.5}, {74, 0.5}, {76, 2}, {77, 1},
            {76, 0.5}, {74, 0.5}, {72, 1}, {69, 1}, {71, 1}, {72, 1}, {74, 2}},
        {48, 45, 41, 43}, 3},
    {"Lantern Waltz", 132, synth::Wave::Sine,
        {{69, 2}, {72, 1}, {76, 2}, {74, 1}, {72, 2}, {71, 1}, {69, 3}, {67, 2}, {69, 1}, {71, 2}, {72, 1},
            {74, 2}, {72, 1}, {71, 3}},
        {45, 41, 43, 40}, 3},
    {"Tide Clock", 100, synth::Wave::Square,
        {{62, 0.5}, {65, 0.5}, {69, 1}, {67, 0.5}, {65, 0.5}, {64, 1}, {62, 1}, {0, 0.5}, {60, 0.5}, {62, 2},
            {65, 0.5}, {69, 0.5}, {72, 1}, {71, 1}, {69, 1}, {67, 1}, {65, 2}},
        {38, 43, 36, 45}, 3},
};

synth::Buffer render(const Tune& tune)
{
    synth::Buffer out;
    out.sampleRate = 22050;
    const double beat = 60.0 / tune.tempo;
    double melodyBeats = 0;
    for (const Note& n : tune.melody)
        melodyBeats += n.beats;
    double t = 0.2;
    for (int r = 0; r < tune.repeats; ++r) {
        double at = t;
        for (const Note& n : tune.melody) {
            if (n.pitch > 0) {
                const double f = synth::noteFrequency(n.pitch);
                synth::addTone(out, at, n.beats * beat * 0.95, f, f, tune.lead, 0.35, 0.01, 0.08);
                // A quiet octave below gives the lead some body.
                synth::addTone(
                    out, at, n.beats * beat * 0.95, f / 2, f / 2, synth::Wave::Sine, 0.12, 0.01, 0.08);
            }
            at += n.beats * beat;
        }
        const int bars = int(melodyBeats / 4 + 0.5);
        for (int bar = 0; bar < bars; ++bar) {
            const double f = synth::noteFrequency(tune.bass[std::size_t(bar) % tune.bass.size()]);
            for (int b = 0; b < 4; ++b) {
                const double start = t + (bar * 4 + b) * beat;
                synth::addTone(out, start, beat * 0.8, f, f, synth::Wave::Triangle, 0.25, 0.005, 0.1);
                synth::addTone(out, start, 0.03, 0, 0, synth::Wave::Noise, b == 0 ? 0.08 : 0.04, 0.001, 0.02);
            }
        }
        t += melodyBeats * beat;
    }
    // A held closing chord and a moment of quiet after it.
    for (int pitch : {tune.bass[0] + 12, tune.bass[0] + 19, tune.bass[0] + 24})
        synth::addTone(out, t, 2.0, synth::noteFrequency(pitch), synth::noteFrequency(pitch),
            synth::Wave::Sine, 0.2, 0.01, 1.2);
    synth::addTone(out, t + 2.0, 0.3, 0, 0, synth::Wave::Sine, 0.0);
    synth::normalize(out, 0.8);
    return out;
}

std::vector<std::uint8_t> textListBytes(const std::vector<std::string>& lines)
{
    std::vector<std::uint8_t> bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end()); // ASCII: the same in code page 936
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <wave folder> <program folder>\n", argv[0]);
        return 2;
    }
    const std::string waveFolder = argv[1];
    const std::string programFolder = argv[2];
    try {
        std::vector<std::string> paths, names;
        for (const Tune& tune : kTunes) {
            synth::writeFile(waveFolder + "/" + tune.file + ".wav", synth::waveBytes(render(tune), 16, 2));
            const std::string extension = tune.lead == synth::Wave::Square ? ".wma" : ".mp3";
            // Relative to the program folder, which is the current folder when started by ./run.
            paths.push_back(std::string("music/") + tune.file + extension);
            names.push_back(tune.file + extension);
        }
        synth::writeFile(programFolder + "/qavrinpath.txt", textListBytes(paths));
        synth::writeFile(programFolder + "/qavrinname.txt", textListBytes(names));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
