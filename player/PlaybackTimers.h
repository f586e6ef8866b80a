#pragma once
// The four timers that poll the media device (it never calls back) and what each tick does.
// Exactly one of the auto-advance and loop-play timers runs; the loop-play state decides which.
// No widgets: what a tick shows goes out through the callbacks.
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
    const PositionBar bar_;
    bool loopPlay_ = false;
};

} // namespace player
