#pragma once
// Playing the playlist: loading, the transport commands and what the polling timers do on
// each tick. No widgets: the window passes its geometry in and shows what comes back.
#include "player/MediaControl.h"
#include "player/Playlist.h"

#include <QString>
#include <functional>
#include <optional>

namespace player {

inline const QString kBannerPrefix = QStringLiteral("Tunemesa☆★▽◢");
inline const QString kBannerInitialText = QStringLiteral("Tunemesa☆★▽◢●");

// "mm:ss" of a position; hours are dropped.
QString formatPlayTime(qint64 milliseconds);
// The title shown for a file: its file-name part minus its last four code-page-936 bytes.
QString bannerTitle(const QString& fileName);

// Where the thumb stands for a position, and from which later position on it stands elsewhere.
struct ThumbPlace {
    std::optional<int> left; // nothing in a track's last 1200 ms: the thumb stays where it is
    std::optional<qint64> movesAt; // nothing when it stays where it is to the end of the track
};

// The position bar: a thumb of width thumbWidth travelling in a panel of width panelWidth.
struct PositionBar {
    int panelWidth = 433;
    int thumbWidth = 25;

    // The thumb's left edge for a position, or nothing in a track's last 1200 ms.
    std::optional<int> thumbLeft(qint64 position, qint64 length) const;
    // The left edge and the first position at which it changes, so that whoever follows the
    // thumb reads the device again only then.
    ThumbPlace thumbPlace(qint64 position, qint64 length) const;
    // The position a press at x asks for; deliberately not clamped to the track.
    qint64 seekTarget(qint64 length, int x) const;
};

class Transport {
public:
    using BannerSink = std::function<void(const QString&)>;
    Transport(Playlist& list, MediaControl& media, BannerSink setBanner);

    // Called after each command that may have changed what the device does, also after one that
    // failed half-way (a failed load leaves nothing open). It must not throw.
    std::function<void()> afterCommand;

    // Closes the current track, then opens the path and plays it.
    void loadAndPlay(const QString& path);
    // The banner prefix followed by the name.
    void setBanner(const QString& name);
    void closeTrack();

    void play();
    void pauseToggle();
    void stop();
    void next();
    void previous();
    // A double-click on the shown list: plays the selected path and shows its title.
    void playSelected();

    // Auto-advance: move on once the device has stopped.
    void autoAdvanceTick();
    // Loop play: start every marked entry in turn, leaving the last one playing.
    void loopPlayTick();
    // The play-time text while playing.
    std::optional<QString> playTimeTick() const;
    // The thumb's left edge while playing.
    std::optional<int> thumbTick(const PositionBar& bar) const;
    // A press on the position bar at x.
    void seekAt(const PositionBar& bar, int x);

    MediaControl& media() const { return media_; }

private:
    void loadAndPlayCurrent();

    Playlist& list_;
    MediaControl& media_;
    BannerSink setBanner_;
};

} // namespace player
