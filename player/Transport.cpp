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

QString FormatPlayTime(qint64 milliseconds)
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

void Transport::SetBanner(const QString& name)
{
    if (setBanner_)
        setBanner_(kBannerPrefix + name);
}

void Transport::LoadAndPlay(const QString& path)
{
    media_.Close();
    media_.setFileName(path);
    media_.Open();
    media_.Play();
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
    list_.check.setItemIndex(list_.check.itemIndex() + 1);
    list_.checkshow.setItemIndex(list_.checkshow.itemIndex() + 1);
    media_.setFileName(list_.check.item(list_.check.itemIndex()));
    loadAndPlayCurrent();
}

void Transport::previous()
{
    if (list_.check.itemIndex() == -1) {
        list_.check.setItemIndex(list_.check.count() - 1);
        list_.checkshow.setItemIndex(list_.checkshow.count() - 1);
        return;
    }
    media_.Close();
    list_.checkshow.setItemIndex(list_.checkshow.itemIndex() - 1);
    list_.check.setItemIndex(list_.check.itemIndex() - 1);
    media_.setFileName(list_.check.item(list_.check.itemIndex()));
    loadAndPlayCurrent();
}

void Transport::playSelected()
{
    list_.checkshow.setItemIndex(list_.check.itemIndex());
    media_.setFileName(list_.check.item(list_.check.itemIndex()));
    SetBanner(bannerTitle(media_.fileName()));
    loadAndPlayCurrent();
}

void Transport::autoAdvanceTick()
{
    if (media_.Mode() != MediaMode::Stopped)
        return;
    ListBox& check = list_.check;
    if (check.itemIndex() < check.count() - 1) {
        list_.checkshow.setItemIndex(check.itemIndex() + 1);
        check.setItemIndex(check.itemIndex() + 1);
        media_.Close();
        media_.setFileName(check.item(check.itemIndex()));
        SetBanner(bannerTitle(media_.fileName()));
        loadAndPlayCurrent();
    } else {
        check.setItemIndex(0);
    }
}

void Transport::loopPlayTick()
{
    if (media_.Mode() != MediaMode::Stopped)
        return;
    for (int i = 0; i < list_.checkshow.count(); ++i) {
        if (!list_.checkshow.checked(i))
            continue;
        media_.setFileName(list_.check.item(i));
        SetBanner(bannerTitle(media_.fileName()));
        loadAndPlayCurrent();
    }
}

std::optional<QString> Transport::playTimeTick() const
{
    if (media_.Mode() != MediaMode::Playing)
        return std::nullopt;
    return FormatPlayTime(media_.Position());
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
