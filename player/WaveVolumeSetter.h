#pragma once
// Wave-out volume and balance as the player sets them: levels 0..100 per channel.
#include <QString>
#include <cstdint>

namespace player {

// The wave-out value for two levels: right x 655 in the high word, left x 655 in the low word
// (so level 100 is 65500, not 65535).
std::uint32_t waveVolumeValue(int right, int left);
// Sets that value as the volume of wave-out device 0.
void setWaveVolume(int right, int left);

struct ChannelLevels {
    int right = 0;
    int left = 0;
};

// The levels for volume v and balance b (-100..100); the attenuated side is computed in
// extended precision and truncated, so an exact product may come out one lower.
ChannelLevels balanceLevels(int volume, int balance);

QString volumeLabel(int volume); // "音量:37%"
QString balanceLabel(int balance); // "平衡:右30%", "平衡:左100%", "平衡:中"

} // namespace player
