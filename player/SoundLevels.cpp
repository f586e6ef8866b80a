/*
 * Clamps and stores each new volume or balance, then passes it on in order: label, wave-out
 * levels, changed callback.
 */
#include "player/SoundLevels.h"

#include "player/WaveVolumeSetter.h"

#include <algorithm>

namespace player {

SoundLevels::SoundLevels(ApplyLevels apply)
    : apply_(std::move(apply))
{
}

void SoundLevels::setVolume(int volume)
{
    volume = std::clamp(volume, 0, 100);
    // Both values start at 0, so a first setVolume(0) applies no levels.
    if (volume == volume_)
        return;
    volume_ = volume;
    if (showLabel)
        showLabel(volumeLabel(volume_));
    apply_(volume_, volume_);
    if (changed)
        changed();
}

void SoundLevels::setBalance(int balance)
{
    balance = std::clamp(balance, -100, 100);
    if (balance == balance_)
        return;
    balance_ = balance;
    if (showLabel)
        showLabel(balanceLabel(balance_));
    const ChannelLevels levels = balanceLevels(volume_, balance_);
    // The right level goes first, as ApplyLevels declares it.
    apply_(levels.right, levels.left);
    if (changed)
        changed();
}

} // namespace player
