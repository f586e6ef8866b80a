#pragma once
// The four timers that poll the media device (it never calls back) and what each tick does.
// Exactly one of the auto-advance and loop-play timers runs; the loop-play state decides which.
// No widgets: what a tick shows goes out through the callbacks. The 10 ms poll has nothing to do
// while nothing plays: with a device that says when it starts playing, it sleeps meanwhile.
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
    platform::Timer* const positionPollTimer; // "Timer5", 10 ms
    platform::Timer* const loopPlayTimer; // "Timer6", 100 ms

    bool loopPlay() const { return loopPlay_; }
    void setLoopPlay(bool on);
    void toggleLoopPlay();

    void autoAdvanceTick();
    void playTimeTick();
    void positionTick();
    void loopPlayTick();

    std::function<void(const QString& text)> showPlayTime;
    std::function<void(int left)> moveThumb;
    std::function<void(bool on)> loopPlayChanged;

private:
    Transport& transport_;
    MediaControl& media_; // outlives the transport, which goes first when the player closes
    const PositionBar bar_;
    bool loopPlay_ = false;
    bool pollMaySleep_ = false;
};

} // namespace player
