#pragma once
#include <cstdint>

namespace platform {

// waveOutSetVolume for this process: low word left, high word right, 0..65535 each.
// Applies at once to every media device and cue of the process.
void setWaveOutVolume(std::uint32_t volume);
std::uint32_t waveOutVolume(); // 0xFFFFFFFF until first set
double leftGain();
double rightGain();

} // namespace platform
