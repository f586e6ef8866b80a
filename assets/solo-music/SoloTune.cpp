// bricksolo's default background music, composed here and written as a Standard MIDI File:
// sixteen bars in A minor, a flute-like lead over a picked bass, built to loop seamlessly
// (the last bar sits on the dominant and leads back to the first).
// Usage: solo_tune <output file>
#include "assets/solo-music/MidiWriter.h"
#include "assets/synth/Synth.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kTicksPerQuarter = 480;
constexpr int kBeatsPerMinute = 132;
constexpr int kBeatsPerBar = 4;

// General MIDI programs, counted from 0.
constexpr int kLeadProgram = 73; // flute
constexpr int kBassProgram = 33; // electric bass (finger)
constexpr int kLeadChannel = 0;
constexpr int kBassChannel = 1;

struct Note {
    int key; // MIDI note; 0 is a rest
    double beats;
};

// One bar per line; every bar adds up to four beats (checked below).
const std::vector<std::vector<Note>> kMelody = {
    {{69, 1}, {72, 0.5}, {76, 0.5}, {81, 1}, {79, 0.5}, {76, 0.5}}, // Am
    {{77, 1.5}, {76, 0.5}, {72, 1}, {69, 1}}, // F
    {{67, 1}, {72, 0.5}, {76, 0.5}, {79, 1.5}, {76, 0.5}}, // C
    {{74, 1}, {71, 0.5}, {67, 0.5}, {74, 2}}, // G
    {{69, 1}, {72, 0.5}, {76, 0.5}, {81, 1}, {83, 0.5}, {84, 0.5}}, // Am
    {{81, 1.5}, {79, 0.5}, {77, 1}, {76, 1}}, // F
    {{76, 1}, {74, 0.5}, {72, 0.5}, {71, 1}, {68, 1}}, // E
    {{71, 3}, {0, 1}}, // E
    {{72, 0.5}, {74, 0.5}, {76, 0.5}, {77, 0.5}, {81, 1}, {77, 1}}, // F
    {{71, 0.5}, {74, 0.5}, {79, 1}, {77, 0.5}, {76, 0.5}, {74, 1}}, // G
    {{76, 1}, {79, 0.5}, {83, 0.5}, {81, 1}, {79, 1}}, // Em
    {{81, 1.5}, {76, 0.5}, {72, 1}, {76, 1}}, // Am
    {{77, 1}, {76, 0.5}, {74, 0.5}, {69, 1}, {74, 1}}, // Dm
    {{76, 1}, {80, 1}, {83, 1}, {80, 1}}, // E
    {{81, 2}, {76, 1}, {72, 1}}, // Am
    {{71, 1}, {68, 1}, {64, 1}, {0, 1}}, // E
};

// The bass root of each bar, in the second octave below middle C.
const std::vector<int> kBassRoots = {45, 41, 48, 43, 45, 41, 40, 40, 41, 43, 40, 45, 38, 40, 45, 40};

std::uint32_t ticks(double beats)
{
    return std::uint32_t(beats * kTicksPerQuarter + 0.5);
}

midi::Track leadTrack()
{
    midi::Track track;
    track.trackName("Lead");
    track.programChange(0, kLeadChannel, kLeadProgram);
    track.controlChange(0, kLeadChannel, 7, 120); // volume
    track.controlChange(0, kLeadChannel, 91, 40); // reverb send
    double beat = 0;
    for (std::size_t bar = 0; bar < kMelody.size(); ++bar) {
        double barBeats = 0;
        for (const Note& n : kMelody[bar]) {
            // Slightly detached, and the first beat of a bar a little stronger.
            if (n.key != 0)
                track.note(ticks(beat), ticks(n.beats * 0.9), kLeadChannel, n.key, barBeats == 0 ? 112 : 100);
            beat += n.beats;
            barBeats += n.beats;
        }
        if (barBeats != kBeatsPerBar)
            throw std::logic_error("melody bar " + std::to_string(bar + 1) + " is not four beats long");
    }
    return track;
}

midi::Track bassTrack()
{
    midi::Track track;
    track.trackName("Bass");
    track.programChange(0, kBassChannel, kBassProgram);
    track.controlChange(0, kBassChannel, 7, 110);
    // Root, root, fifth, octave: a steady figure under every bar.
    const Note pattern[] = {{0, 1.5}, {0, 0.5}, {7, 1}, {12, 1}};
    double beat = 0;
    for (int root : kBassRoots) {
        for (const Note& step : pattern) {
            track.note(ticks(beat), ticks(step.beats * 0.85), kBassChannel, root + step.key,
                step.key == 0 ? 104 : 92);
            beat += step.beats;
        }
    }
    return track;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    try {
        const std::uint32_t endTick = ticks(double(kMelody.size() * kBeatsPerBar));
        midi::Track conductor;
        conductor.trackName("Brick Steps");
        conductor.timeSignature(0, kBeatsPerBar, 2);
        conductor.tempo(0, 60'000'000 / kBeatsPerMinute);
        const std::vector<std::uint8_t> bytes = midi::fileBytes(1, kTicksPerQuarter,
            {conductor.chunk(endTick), leadTrack().chunk(endTick), bassTrack().chunk(endTick)});
        synth::writeFile(argv[1], bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "solo_tune: %s\n", e.what());
        return 1;
    }
    return 0;
}
