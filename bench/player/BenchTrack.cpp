// A 60-second track for the playback benchmark: a slow arpeggio, written as WAVE.
#include "assets/synth/Synth.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out.wav>\n", argv[0]);
        return 2;
    }
    synth::Buffer b;
    b.sampleRate = 44100;
    const int pattern[] = {57, 60, 64, 67, 69, 67, 64, 60};
    for (int i = 0; i < 240; ++i) {
        const double f = synth::noteFrequency(pattern[i % 8]);
        synth::addTone(b, i * 0.25, 0.24, f, f, synth::Wave::Triangle, 0.4);
    }
    synth::normalize(b, 0.8);
    synth::writeFile(argv[1], synth::waveBytes(b, 16, 2));
    return 0;
}
