// Writes the wave the cue tests find among their Qt resources.
#include "assets/synth/Synth.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_test_cue OUT.wav\n");
        return 2;
    }
    synth::Buffer buffer;
    buffer.sampleRate = 11025;
    // 0.4 s at 11025 Hz is 4410 frames, the count PlaysFromTheProgramResources in
    // sound_cue_tests.cpp waits for, so a change of length or rate here must be made there too.
    synth::addTone(buffer, 0, 0.4, 1200, 1200, synth::Wave::Sine, 0.5, 0.002, 0.002);
    try {
        synth::writeFile(argv[1], synth::waveBytes(buffer, 8, 1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
