#pragma once
// What the media-player bus service reads of the player and asks of it. The composition fills
// these with the window's own handlers, so a command from the bus behaves exactly like the
// button or menu entry it stands for. A command may throw platform::Error; the service shows it
// in the standard error box, as the window's controls do.
#include "platform/media/MediaDevice.h"
#include "platform/media/TrackTags.h"

#include <QString>
#include <functional>

namespace player::mpris {

// The player as clients see it, compared at each refresh to tell them what changed.
struct PlayerState {
    platform::MediaMode mode = platform::MediaMode::NoMode; // NoMode: no track is open
    QString file; // the current file name; empty before the first track
    QString title; // the name the playlist shows for that file
    platform::TrackTags tags; // the file's own tags, where it has them
    qint64 lengthMs = 0; // 0 while no track is open
    int volume = 0; // the volume control, 0..100

    bool operator==(const PlayerState&) const = default;
};

struct MprisHooks {
    std::function<PlayerState()> state;
    std::function<qint64()> positionMs; // read only when a client asks

    std::function<void()> raise; // the tray's "show": brings the window back, even from the tray
    std::function<void()> quit; // the exit entry: the normal close steps
    std::function<void()> play; // the play button; after the bus's stop, the closed track again
    std::function<void()> pauseToggle; // the pause button
    // Stops for good: closes the track, so that nothing advances to the next entry. The window's
    // own stop entry keeps its rule (the device stops and the next entry follows).
    std::function<void()> stop;
    std::function<void()> next;
    std::function<void()> previous;
    // A seek as a press on the position bar does it (only while playing), at an exact position.
    std::function<void(qint64 ms)> seekTo;
    // A local file handed over from outside, as the hand-over socket plays it.
    std::function<void(const QString& path)> openFile;
    std::function<void(int percent)> setVolume; // moves the volume control
};

} // namespace player::mpris
