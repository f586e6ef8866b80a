/*
 * Drives the media device from the playlist and converts between track time and thumb pixels. A
 * command that changes track picks an entry in the path list, sets its file name, then opens and
 * plays it. The two play ticks act only on a stopped device; the time and thumb ticks and seeking
 * need a playing one. A CommandScope at the head of a command makes afterCommand run once on the
 * way out, even when the device throws.
 */
#include "player/Transport.h"

#include "platform/core/Error.h"
#include "platform/text/Ansi.h"

#include <algorithm>

namespace player {

namespace {
QString twoDigits(qint64 part)
{
    QString text = QString::number(part);
    return text.size() == 1 ? QLatin1Char('0') + text : text;
}

constexpr qint64 kRestingMs = 1200; // the thumb stays put in a track's last 1200 ms

int leftEdge(qint64 position, qint64 length, int travel)
{
    // Extended precision and truncation, as the bar always computed it.
    const long double ratio = static_cast<long double>(position) / static_cast<long double>(length);
    return static_cast<int>(ratio * travel);
}

// Runs the transport's afterCommand when the command ends, however it ends.
class CommandScope {
public:
    explicit CommandScope(const std::function<void()>& after)
        : after_(after)
    {
    }
    ~CommandScope()
    {
        // Destructors are noexcept, so a callback that throws here would end the program.
        if (after_)
            after_();
    }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    const std::function<void()>& after_;
};
} // namespace

QString formatPlayTime(qint64 milliseconds)
{
    // Whole hours are dropped: 3725000 ms is 3725 s, 62 minutes and 5 seconds, shown as "02:05".
    const qint64 seconds = milliseconds / 1000;
    return twoDigits(seconds / 60 % 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

QString bannerTitle(const QString& fileName)
{
    // Four bytes are a dot and a three-letter extension: "song.mp3" gives "song".
    return platform::dropLastAnsiBytes(displayName(fileName), 4);
}

std::optional<int> PositionBar::thumbLeft(qint64 position, qint64 length) const
{
    // For positions from 0 up, this also keeps a zero length away from the division, as 0 >= 0 -
    // 1200 holds.
    if (position >= length - kRestingMs)
        return std::nullopt;
    return leftEdge(position, length, panelWidth - thumbWidth);
}

ThumbPlace PositionBar::thumbPlace(qint64 position, qint64 length) const
{
    ThumbPlace place;
    place.left = thumbLeft(position, length);
    const int travel = panelWidth - thumbWidth;
    // Without travel the thumb has no next pixel, and the inverse below would divide by zero.
    if (!place.left || travel <= 0)
        return place;
    const int left = *place.left;
    // The exact inverse of the formula, less its rounding; the formula itself then has the last
    // word, one millisecond at a time.
    qint64 at = std::max(position + 1, ((left + 1) * length + travel - 1) / travel);
    // With length 10000, travel 300 and position 1050, left is 31 and the inverse gives 1067. The
    // formula yields 31 at 1066 and 32 at 1067, so neither loop moves it.
    while (at > position + 1 && leftEdge(at - 1, length, travel) != left)
        --at;
    const qint64 restsFrom = length - kRestingMs;
    while (at < restsFrom && leftEdge(at, length, travel) == left)
        ++at;
    // A move that would fall in the resting stretch is not reported: in the same track, position
    // 8799 has its next pixel at 8800, where the rest begins, so movesAt stays empty.
    if (at < restsFrom)
        place.movesAt = at;
    return place;
}

qint64 PositionBar::seekTarget(qint64 length, int x) const
{
    // The click marks the thumb's middle. With panel 420, thumb 20 and length 120000, x = 110
    // gives offset 100 and target 30000, while x = 0 gives -3000, before the track. The panel must
    // be wider than the thumb.
    const long double offset = static_cast<long double>(x) - static_cast<long double>(thumbWidth) / 2;
    return static_cast<qint64>(static_cast<long double>(length) * offset / (panelWidth - thumbWidth));
}

Transport::Transport(Playlist& list, MediaControl& media, BannerSink setBanner)
    : list_(list)
    , media_(media)
    , setBanner_(std::move(setBanner))
{
}

void Transport::setBanner(const QString& name)
{
    if (setBanner_)
        setBanner_(kBannerPrefix + name);
}

void Transport::loadAndPlay(const QString& path)
{
    const CommandScope scope(afterCommand);
    media_.Close();
    media_.setFileName(path);
    media_.Open();
    media_.Play();
}

void Transport::closeTrack()
{
    const CommandScope scope(afterCommand);
    media_.Close();
}

// Has no CommandScope of its own: its callers hold one, and a second would run afterCommand twice.
void Transport::loadAndPlayCurrent()
{
    media_.Open();
    media_.Play();
}

void Transport::play()
{
    const CommandScope scope(afterCommand);
    media_.Play();
}

void Transport::pauseToggle()
{
    const CommandScope scope(afterCommand);
    media_.PauseToggle();
}

void Transport::stop()
{
    const CommandScope scope(afterCommand);
    media_.Stop();
}

void Transport::next()
{
    const CommandScope scope(afterCommand);
    media_.Close();
    list_.paths.setSelectedIndex(list_.paths.selectedIndex() + 1);
    list_.names.setSelectedIndex(list_.names.selectedIndex() + 1);
    media_.setFileName(list_.paths.item(list_.paths.selectedIndex()));
    loadAndPlayCurrent();
}

void Transport::previous()
{
    // With nothing selected, only the last entries are selected: nothing plays and afterCommand
    // does not run. An empty list stays at -1.
    if (list_.paths.selectedIndex() == -1) {
        list_.paths.setSelectedIndex(list_.paths.count() - 1);
        list_.names.setSelectedIndex(list_.names.count() - 1);
        return;
    }
    const CommandScope scope(afterCommand);
    media_.Close();
    list_.names.setSelectedIndex(list_.names.selectedIndex() - 1);
    list_.paths.setSelectedIndex(list_.paths.selectedIndex() - 1);
    media_.setFileName(list_.paths.item(list_.paths.selectedIndex()));
    loadAndPlayCurrent();
}

void Transport::playSelected()
{
    const CommandScope scope(afterCommand);
    list_.names.setSelectedIndex(list_.paths.selectedIndex());
    media_.setFileName(list_.paths.item(list_.paths.selectedIndex()));
    setBanner(bannerTitle(media_.fileName()));
    loadAndPlayCurrent();
}

void Transport::autoAdvanceTick()
{
    if (media_.Mode() != MediaMode::Stopped)
        return;
    ListBox& paths = list_.paths;
    const CommandScope scope(afterCommand);
    if (paths.selectedIndex() < paths.count() - 1) {
        // The names go first because their index is taken from the paths: from 4 both reach 5, but
        // in the other order the names would land on 6.
        list_.names.setSelectedIndex(paths.selectedIndex() + 1);
        paths.setSelectedIndex(paths.selectedIndex() + 1);
        media_.Close();
        media_.setFileName(paths.item(paths.selectedIndex()));
        setBanner(bannerTitle(media_.fileName()));
        loadAndPlayCurrent();
    } else {
        paths.setSelectedIndex(0);
    }
}

void Transport::loopPlayTick()
{
    if (media_.Mode() != MediaMode::Stopped)
        return;
    const CommandScope scope(afterCommand);
    for (int i = 0; i < list_.names.count(); ++i) {
        if (!list_.names.checked(i))
            continue;
        media_.setFileName(list_.paths.item(i));
        setBanner(bannerTitle(media_.fileName()));
        loadAndPlayCurrent();
    }
}

std::optional<QString> Transport::playTimeTick() const
{
    if (media_.Mode() != MediaMode::Playing)
        return std::nullopt;
    return formatPlayTime(media_.Position());
}

std::optional<int> Transport::thumbTick(const PositionBar& bar) const
{
    // Empty both when nothing is playing and in the track's resting stretch, so the caller leaves
    // the thumb alone.
    if (media_.Mode() != MediaMode::Playing)
        return std::nullopt;
    return bar.thumbLeft(media_.Position(), media_.Length());
}

void Transport::seekAt(const PositionBar& bar, int x)
{
    // The Play() below would otherwise start a paused or stopped track on a mere click.
    if (media_.Mode() != MediaMode::Playing)
        return;
    const CommandScope scope(afterCommand);
    try {
        media_.Seek(bar.seekTarget(media_.Length(), x));
    } catch (const platform::Error&) {
        // The device refuses a target outside the track; play simply goes on.
    }
    media_.Play();
}

} // namespace player
