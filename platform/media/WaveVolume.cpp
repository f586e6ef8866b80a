#include "platform/media/WaveVolume.h"

#include <atomic>

namespace platform {

namespace {
// Read by the streaming threads of every pipeline for each buffer, so a change is heard at once.
std::atomic<std::uint32_t> volume {0xFFFFFFFFu};
} // namespace

void setWaveOutVolume(std::uint32_t value)
{
    volume.store(value, std::memory_order_relaxed);
}

std::uint32_t waveOutVolume()
{
    return volume.load(std::memory_order_relaxed);
}

double leftGain()
{
    return double(waveOutVolume() & 0xFFFFu) / 65535.0;
}

double rightGain()
{
    return double(waveOutVolume() >> 16) / 65535.0;
}

} // namespace platform
