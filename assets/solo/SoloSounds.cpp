// Writes the one-player game's four sound effects into <folder>/Sound/.
#include "assets/synth/Synth.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

using synth::Wave;

// A short wooden thud: a falling low tone with a click of noise on top.
synth::Buffer landing()
{
    synth::Buffer b;
    synth::addTone(b, 0.0, 0.14, 180, 60, Wave::Triangle, 0.9, 0.002, 0.09);
    synth::addTone(b, 0.0, 0.025, 2000, 800, Wave::Noise, 0.35, 0.001, 0.02);
    return b;
}

// Rows vanishing: a quick rising sweep and a bright two-note chime.
synth::Buffer rowsCleared()
{
    synth::Buffer b;
    synth::addTone(b, 0.0, 0.22, 300, 1400, Wave::Square, 0.25, 0.004, 0.06);
    synth::addTone(
        b, 0.18, 0.25, synth::noteFrequency(84), synth::noteFrequency(84), Wave::Sine, 0.6, 0.004, 0.2);
    synth::addTone(
        b, 0.26, 0.32, synth::noteFrequency(91), synth::noteFrequency(91), Wave::Sine, 0.5, 0.004, 0.28);
    return b;
}

// Level up: a little fanfare climbing a major arpeggio to a held top note.
synth::Buffer levelUp()
{
    synth::Buffer b;
    const int notes[] = {72, 76, 79, 84};
    double t = 0;
    for (int i = 0; i < 4; ++i) {
        const double length = i == 3 ? 0.6 : 0.13;
        const double f = synth::noteFrequency(notes[i]);
        synth::addTone(b, t, length, f, f, Wave::Square, 0.3, 0.005, i == 3 ? 0.4 : 0.04);
        synth::addTone(b, t, length, f / 2, f / 2, Wave::Triangle, 0.4, 0.005, i == 3 ? 0.4 : 0.04);
        t += 0.14;
    }
    return b;
}

// Game over: a mocking laugh, five "ha"s falling in pitch.
synth::Buffer laugh()
{
    synth::Buffer b;
    double t = 0;
    double pitch = 520;
    for (int i = 0; i < 5; ++i) {
        synth::addTone(b, t, 0.14, pitch * 1.08, pitch * 0.92, Wave::Saw, 0.35, 0.01, 0.06);
        synth::addTone(b, t, 0.14, pitch * 2.16, pitch * 1.84, Wave::Sine, 0.2, 0.01, 0.06);
        synth::addTone(b, t, 0.05, 3000, 1500, Wave::Noise, 0.08, 0.005, 0.04);
        t += 0.19;
        pitch *= 0.86;
    }
    return b;
}

void write(const std::filesystem::path& folder, const char* name, synth::Buffer b)
{
    synth::normalize(b, 0.8);
    synth::writeFile((folder / name).string(), synth::waveBytes(b));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: solo_sound_synth <program folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Sound";
        std::filesystem::create_directories(folder);
        write(folder, "Stop.wav", landing());
        write(folder, "Delaline.wav", rowsCleared());
        write(folder, "LevelOut.Wav", levelUp());
        write(folder, "Lough.wav", laugh());
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
