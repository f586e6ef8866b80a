/*
 * Converts levels of 0..100 into the packed wave-out value, splits one volume into two channel
 * levels, and words the labels; channel pairs are passed right first, then left.
 */
#include "player/WaveVolumeSetter.h"

#include "platform/media/WaveVolume.h"

namespace player {

// Right 1 and left 2 give 655 and 1310, packed as 0x028F051E. A left level of 101 would be 66155
// and spill into the right word.
std::uint32_t waveVolumeValue(int right, int left)
{
    // Each word is level x 655, at most 65500, so the two words never overlap.
    return (static_cast<std::uint32_t>(right * 655) << 16) | static_cast<std::uint32_t>(left * 655);
}

void setWaveVolume(int right, int left)
{
    platform::setWaveOutVolume(waveVolumeValue(right, left));
}

// Only the side away from the balance is lowered: volume 80 with balance -50 gives right 40 and
// left 80.
ChannelLevels balanceLevels(int volume, int balance)
{
    const long double share = static_cast<long double>(balance) / 100;
    if (balance > 0)
        return {volume, static_cast<int>((1 - share) * volume)};
    if (balance < 0)
        return {static_cast<int>((share + 1) * volume), volume};
    return {volume, volume};
}

QString volumeLabel(int volume)
{
    // arg replaces %1 only; the last percent sign stays as text.
    return QStringLiteral("音量:%1%").arg(volume);
}

QString balanceLabel(int balance)
{
    if (balance > 0)
        return QStringLiteral("平衡:右%1%").arg(balance);
    if (balance < 0)
        return QStringLiteral("平衡:左%1%").arg(-balance);
    return QStringLiteral("平衡:中");
}

} // namespace player
