#pragma once
// A timer with the classic desktop semantics (QTimer restarts on every start() and setInterval()):
// - enabling an enabled timer, or setting the interval it already has, keeps the countdown;
// - changing the interval of an enabled timer restarts the countdown;
// - a handler that disables its own timer gets no further ticks;
// - interval 0 never ticks; intervals below 20 ms use a precise timer;
// - no timer ticks faster than every 10 ms, as on the desktop the programs were written for: an
//   interval of 1 to 9 ms ticks every 10 ms. interval() still reports what was set, since the
//   programs compare and recompute it (a game's gravity keeps its 1 ms), and a change between
//   two such intervals restarts the countdown like any other change;
// - a timer whose ticks would find nothing to do can sleep: it stays enabled with its interval but
//   does not wake the thread until wake() (or a change of its state) starts a fresh countdown.
#include <QBasicTimer>
#include <QObject>
#include <functional>

namespace platform {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr, int interval = 1000, bool enabled = true);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int interval() const { return interval_; }
    void setInterval(int ms);
    // The period the timer really ticks at: the interval raised to the floor, 0 for never.
    int tickInterval() const;
    static constexpr int minimumTickInterval = 10;
    // Milliseconds until the next tick, or -1 while the timer does not run (or sleeps).
    int remainingTime() const;

    void sleep();
    void wake(); // nothing unless asleep
    bool asleep() const { return asleep_; }

    // The handler; a plain function keeps a tick free of signal dispatch.
    std::function<void()> onTimer;

signals:
    void timeout();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void restart();

    QBasicTimer timer_;
    int interval_;
    bool enabled_;
    bool asleep_ = false;
};

} // namespace platform
