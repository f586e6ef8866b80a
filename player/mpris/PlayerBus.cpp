#include "player/mpris/PlayerBus.h"

#include "player/BringToFront.h"
#include "player/MediaControl.h"
#include "player/PlaybackTimers.h"
#include "player/PlayerWindow.h"
#include "player/Playlist.h"
#include "player/Transport.h"

#include "platform/core/Error.h"
#include "platform/timer/Timer.h"

#include <QAction>
#include <QPushButton>
#include <QScrollBar>

namespace player::mpris {

MprisHooks playerHooks(PlayerWindow& window, MediaControl& media, Transport& transport)
{
    MprisHooks h;
    h.state = [&window, &media] {
        PlayerState s;
        s.mode = media.Mode();
        s.file = media.fileName();
        s.title = displayName(s.file);
        s.lengthMs = s.mode == MediaMode::NoMode ? 0 : media.Length();
        s.volume = window.volumeBar->value();
        return s;
    };
    h.positionMs = [&media] { return media.Position(); };
    h.raise = [&window] { bringToFront(window); };
    h.quit = [&window] { window.close(); };
    h.play = [&transport] { transport.play(); };
    h.pauseToggle = [&transport] { transport.pauseToggle(); };
    h.stop = [&transport] { transport.stop(); };
    h.next = [&transport] { transport.next(); };
    h.previous = [&transport] { transport.previous(); };
    h.seekTo = [&media](qint64 ms) {
        // What a press on the position bar does, at an exact place.
        if (media.Mode() != MediaMode::Playing)
            return;
        try {
            media.Seek(ms);
        } catch (const platform::Error&) {
            // The device refuses a place outside the track; play goes on.
        }
        media.Play();
    };
    h.openFile = [&transport](const QString& path) { transport.loadAndPlay(path); };
    h.setVolume = [&window](int percent) { window.volumeBar->setValue(percent); };
    return h;
}

void refreshOnPlayerChanges(PlayerWindow& window, PlaybackTimers& timers, MprisService& service)
{
    const auto refresh = [&service] { service.refresh(); };
    for (QAction* action : window.findChildren<QAction*>())
        QObject::connect(action, &QAction::triggered, &service, refresh);
    for (QPushButton* button : window.findChildren<QPushButton*>())
        QObject::connect(button, &QPushButton::clicked, &service, refresh);
    QObject::connect(timers.playTimeTimer, &platform::Timer::timeout, &service, refresh);
    QObject::connect(window.volumeBar, &QScrollBar::valueChanged, &service, refresh);
}

} // namespace player::mpris
