#include "player/mpris/PlayerBus.h"

#include "player/BringToFront.h"
#include "player/MediaControl.h"
#include "player/PlaybackTimers.h"
#include "player/PlayerWindow.h"
#include "player/Playlist.h"
#include "player/SoundLevels.h"
#include "player/Transport.h"

#include "platform/timer/Timer.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <limits>

namespace player::mpris {

MprisHooks playerHooks(PlayerWindow& window, MediaControl& media, Transport& transport, SoundLevels& levels)
{
    MprisHooks h;
    h.state = [&media, &levels] {
        PlayerState s;
        s.mode = media.Mode();
        s.file = media.fileName();
        s.title = displayName(s.file);
        if (s.mode != MediaMode::NoMode)
            s.tags = media.tags();
        s.lengthMs = s.mode == MediaMode::NoMode ? 0 : media.Length();
        s.volume = levels.volume();
        return s;
    };
    h.positionMs = [&media] { return media.Position(); };
    h.raise = [&window] { bringToFront(window); };
    h.quit = [&window] { window.close(); };
    h.play = [&media, &transport] {
        // After the bus's stop nothing is open: the track it closed starts again from its start.
        if (media.Mode() == MediaMode::NoMode && !media.fileName().isEmpty())
            transport.loadAndPlay(media.fileName());
        else
            transport.play();
    };
    h.pauseToggle = [&transport] { transport.pauseToggle(); };
    // A desktop's stop means stopped: a stopped device would be replaced by the next entry at the
    // next auto-advance tick, so the track is closed, as a failed load leaves it.
    h.stop = [&transport] { transport.closeTrack(); };
    h.next = [&transport] { transport.next(); };
    h.previous = [&transport] { transport.previous(); };
    h.seekTo = [&media, &transport](qint64 ms) {
        // The position bar's own rule (only while playing, a refusal ignored, play goes on), on a
        // bar one pixel per millisecond of the track with no thumb, so the press is the place.
        if (media.Mode() != MediaMode::Playing)
            return;
        const qint64 length = media.Length();
        if (length <= 0 || length > std::numeric_limits<int>::max() || ms < 0 || ms > length)
            return;
        transport.seekAt(PositionBar {int(length), 0}, int(ms));
    };
    h.openFile = [&transport](const QString& path) { transport.loadAndPlay(path); };
    h.setVolume = [&levels](int percent) { levels.setVolume(percent); };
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
}

void refreshOnNewTags(MediaControl& media, MprisService& service)
{
    media.listenForTags([service = QPointer<MprisService>(&service)] {
        if (service)
            service->refresh();
    });
}

} // namespace player::mpris
