#pragma once
// The four timers that poll the media device (it never calls back) and what each tick does.
// Exactly one of the auto-advance and loop-play timers runs; the loop-play state decides which.
// No widgets: what a tick shows goes out through the callbacks.
//
// A timer wakes the thread only when its tick can change something:
// - the position poll reads the device when the thumb's next pixel is due (the bar's formula
//   says when), and sleeps while nothing plays, in a track's last 1200 ms, and while nobody can
//   see the bar; it reads at once after every transport command and when the bar is seen again;
// - the one-second ticks and the loop-play tick sleep while no device is open or it is paused:
//   only a transport command changes that, and each one wakes them.
#include "player/Transport.h"

#include <QObject>
#include <functional>

namespace platform {
class Timer;
}

namespace player {

class PlaybackTimers : public QObject {
    Q_OBJECT
public:
    // Starts with loop play off: auto-advance running, loop play stopped.
    PlaybackTimers(Transport& transport, PositionBar bar, QObject* parent = nullptr);
    ~PlaybackTimers() override;

    platform::Timer* const autoAdvanceTimer; // "Timer1", 1000 ms
    platform::Timer* const playTimeTimer; // "Timer2", 1000 ms
    platform::Timer* const positionPollTimer; // "Timer5", 10 ms at least, until the next pixel
    platform::Timer* const loopPlayTimer; // "Timer6", 100 ms

    bool loopPlay() const { return loopPlay_; }
    void setLoopPlay(bool on);
    void toggleLoopPlay();

    void autoAdvanceTick();
    void playTimeTick();
    void positionTick();
    void loopPlayTick();

    // Whether anyone can see the position bar; a bar that cannot be seen is not followed.
    void setBarSeen(bool seen);
    bool barSeen() const { return barSeen_; }
    // Looks at the device again as soon as the event loop is back: after a command, or when the
    // device starts playing.
    void followDevice();

    std::function<void(const QString& text)> showPlayTime;
    std::function<void(int left)> moveThumb;
    std::function<void(bool on)> loopPlayChanged;

private:
    void lookAtDevice();
    void restIfIdle(platform::Timer* timer);
    void pollIn(qint64 ms);

    Transport& transport_;
    MediaControl& media_; // outlives the transport, which goes first when the player closes
    const PositionBar bar_;
    bool loopPlay_ = false;
    bool barSeen_ = true;
    bool followPending_ = false;
    bool listening_ = false;
};

// The poll's interval for a thumb move `ms` away: at least the timers' 10 ms floor, and short by
// the 5% a coarse timer (20 ms and more) may run late, so that the move is never late; a tick that
// comes early finds the thumb on its pixel and waits the rest.
int pollIntervalFor(qint64 ms);

} // namespace player
