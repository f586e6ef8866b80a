// Writes the two-player game's five cues and the resource list that builds them into the program:
//   duel_cue_synth <output folder>
#include "assets/synth/Synth.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

namespace {

struct Cue {
    const char* name;
    double seconds;
    int sampleRate;
    int bits;
    void (*compose)(synth::Buffer&);
};

// A short wooden knock: a falling low tone over a click of noise.
void composeStop(synth::Buffer& b)
{
    synth::addTone(b, 0.0, 0.16, 260, 90, synth::Wave::Triangle, 0.8, 0.002, 0.12);
    synth::addTone(b, 0.0, 0.03, 1, 1, synth::Wave::Noise, 0.35, 0.001, 0.025);
}

// A bright rising chime of three notes with a shimmer.
void composeSucc(synth::Buffer& b)
{
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double f = synth::noteFrequency(notes[i]);
        synth::addTone(b, 0.09 * i, 1.12 - 0.09 * i - 0.01, f, f, synth::Wave::Sine, 0.5, 0.004, 0.8);
        synth::addTone(b, 0.09 * i, 0.4, 2 * f, 2 * f, synth::Wave::Triangle, 0.12, 0.004, 0.35);
    }
}

// A heavy slide downwards: the opponent's board is pushed up.
void composeFail(synth::Buffer& b)
{
    synth::addTone(b, 0.0, 1.45, 330, 70, synth::Wave::Saw, 0.45, 0.01, 0.6);
    synth::addTone(b, 0.0, 1.45, 333, 71, synth::Wave::Square, 0.2, 0.01, 0.6);
    synth::addTone(b, 0.0, 0.25, 1, 1, synth::Wave::Noise, 0.25, 0.005, 0.2);
}

// A quick upward sweep with a fanfare chord: four rows at once.
void composeUp(synth::Buffer& b)
{
    synth::addTone(b, 0.0, 0.45, 200, 900, synth::Wave::Square, 0.3, 0.005, 0.1);
    const int chord[] = {67, 71, 74, 79};
    for (int n : chord) {
        const double f = synth::noteFrequency(n);
        synth::addTone(b, 0.42, 0.56, f, f, synth::Wave::Triangle, 0.3, 0.01, 0.4);
    }
}

// A little victory tune with a closing chord.
void composeGreat(synth::Buffer& b)
{
    const struct {
        int note;
        double start, length;
    } melody[] = {
        {67, 0.00, 0.28},
        {72, 0.30, 0.28},
        {76, 0.60, 0.28},
        {79, 0.90, 0.55},
        {76, 1.50, 0.28},
        {79, 1.80, 0.90},
        {81, 2.75, 0.28},
        {79, 3.05, 0.28},
        {84, 3.35, 1.20},
    };
    for (const auto& m : melody) {
        const double f = synth::noteFrequency(m.note);
        synth::addTone(b, m.start, m.length, f, f, synth::Wave::Square, 0.22, 0.01, 0.12);
        synth::addTone(b, m.start, m.length, f / 2, f / 2, synth::Wave::Triangle, 0.3, 0.01, 0.12);
    }
    const int chord[] = {48, 55, 60, 64};
    for (int n : chord) {
        const double f = synth::noteFrequency(n);
        synth::addTone(b, 3.35, 1.22, f, f, synth::Wave::Sine, 0.25, 0.02, 0.9);
    }
}

const Cue Cues[] = {
    {"STOP", 0.17, 22050, 8, composeStop},
    {"SUCC", 1.12, 11025, 8, composeSucc},
    {"FAIL", 1.50, 22050, 16, composeFail},
    {"UP", 0.99, 22050, 16, composeUp},
    {"GREAT", 4.59, 22050, 16, composeGreat},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: duel_cue_synth <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    try {
        std::string qrc = "<RCC>\n  <qresource prefix=\"/cues\">\n";
        for (const Cue& cue : Cues) {
            synth::Buffer b;
            b.sampleRate = cue.sampleRate;
            cue.compose(b);
            b.samples.resize(std::size_t(std::lround(cue.seconds * cue.sampleRate)), 0.0f);
            synth::normalize(b, 0.85);
            synth::writeFile(folder + "/" + cue.name + ".wav", synth::waveBytes(b, cue.bits, 1));
            qrc += std::string("    <file>") + cue.name + ".wav</file>\n";
        }
        qrc += "  </qresource>\n</RCC>\n";
        synth::writeFile(folder + "/duel_cues.qrc", std::vector<std::uint8_t>(qrc.begin(), qrc.end()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "duel_cue_synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
