#include "player/Transport.h"

#include "platform/core/Error.h"
#include "platform/text/Ansi.h"

namespace player {

namespace {
QString twoDigits(qint64 part)
{
    QString text = QString::number(part);
    return text.size() == 1 ? QLatin1Char('0') + text : text;
}
} // namespace

QString formatPlayTime(qint64 milliseconds)
{
    const qint64 seconds = milliseconds / 1000;
    return twoDigits(seconds / 60 % 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

QString bannerTitle(const QString& fileName)
{
    return platform::dropLastAnsiBytes(displayName(fileName), 4);
}

std::optional<int> PositionBar::thumbLeft(qint64 position, qint64 length) const
{
    if (position >= length - 1200)
        return std::nullopt;
    // Extended precision and truncation, as the bar always computed it.
    const long double ratio = static_cast<long double>(position) / static_cast<long double>(length);
    return static_cast<int>(ratio * (panelWidth - thumbWidth));
}

qint64 PositionBar::seekTarget(qint64 length, int x) const
{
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
    media_.Close();
    media_.setFileName(path);
    media_.Open();
    media_.Play();
}

void Transport::closeTrack()
{
    media_.Close();
}

void Transport::loadAndPlayCurrent()
{
    media_.Open();
    media_.Play();
}

void Transport::play()
{
    media_.Play();
}
void Transport::pauseToggle()
{
    media_.PauseToggle();
}
void Transport::stop()
{
    media_.Stop();
}

void Transport::next()
{
    media_.Close();
    list_.paths.setSelectedIndex(list_.paths.selectedIndex() + 1);
    list_.names.setSelectedIndex(list_.names.selectedIndex() + 1);
    media_.setFileName(list_.paths.item(list_.paths.selectedIndex()));
    loadAndPlayCurrent();
}

void Transport::previous()
{
    if (list_.paths.selectedIndex() == -1) {
        list_.paths.setSelectedIndex(list_.paths.count() - 1);
        list_.names.setSelectedIndex(list_.names.count() - 1);
        return;
    }
    media_.Close();
    list_.names.setSelectedIndex(list_.names.selectedIndex() - 1);
    list_.paths.setSelectedIndex(list_.paths.selectedIndex() - 1);
    media_.setFileName(list_.paths.item(list_.paths.selectedIndex()));
    loadAndPlayCurrent();
}

void Transport::playSelected()
{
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
    if (paths.selectedIndex() < paths.count() - 1) {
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
    if (media_.Mode() != MediaMode::Playing)
        return std::nullopt;
    return bar.thumbLeft(media_.Position(), media_.Length());
}

void Transport::seekAt(const PositionBar& bar, int x)
{
    if (media_.Mode() != MediaMode::Playing)
        return;
    try {
        media_.Seek(bar.seekTarget(media_.Length(), x));
    } catch (const platform::Error&) {
        // The device refuses a target outside the track; play simply goes on.
    }
    media_.Play();
}

} // namespace player
