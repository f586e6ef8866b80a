// The countdown rules are checked by the timer's remaining time, and "no tick" against a control
// timer that ticks meanwhile, never by sleeping and counting.
#include "platform/testing/TestSupport.h"
#include "platform/timer/Timer.h"

#include <QAbstractEventDispatcher>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using platform::Timer;
using testing_support::waitUntil;

namespace {

// Runs the event loop until a control timer at the 10 ms floor has ticked `ticks` times, so timers
// were served for at least ten times that many milliseconds however slow the machine is.
void serveTimers(int ticks = 40)
{
    Timer control(nullptr, 1, true);
    int n = 0;
    control.onTimer = [&] { ++n; };
    ASSERT_TRUE(waitUntil([&] { return n >= ticks; }, 20000)) << "the control timer did not tick";
}

// A coarse timer may fire up to 5% off its interval, so checks leave a wide margin around it.
constexpr int longInterval = 2000;

// Waits until a good part of the countdown has run off, well beyond the coarse timer's slack.
void letCountdownRun(const Timer& t)
{
    ASSERT_TRUE(waitUntil([&] { return t.remainingTime() >= 0 && t.remainingTime() <= 1500; }, 20000))
        << t.remainingTime();
}

TEST(Timer, TicksWhileEnabled)
{
    Timer t(nullptr, 5, true);
    int n = 0;
    t.onTimer = [&] { ++n; };
    EXPECT_TRUE(waitUntil([&] { return n > 1; }));
}

// The period handed to the event dispatcher is what decides how often the thread wakes, so the
// floor is checked there, not by counting ticks against a clock.
TEST(Timer, IntervalsBelowTenMillisecondsTickEveryTenKeepingTheIntervalSet)
{
    struct Case {
        int interval;
        int period;
    };
    const Case cases[] = {{1, 10}, {5, 10}, {9, 10}, {10, 10}, {11, 11}, {26, 26}, {350, 350}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        for (const bool viaSetInterval : {false, true}) {
            Timer t(nullptr, viaSetInterval ? 1000 : c.interval, true);
            if (viaSetInterval)
                t.setInterval(c.interval);
            EXPECT_EQ(t.interval(), c.interval);
            EXPECT_EQ(t.tickInterval(), c.period);
            const auto registered = QAbstractEventDispatcher::instance()->registeredTimers(&t);
            ASSERT_EQ(registered.size(), 1);
            EXPECT_EQ(registered.front().interval, c.period);
            // A coarse timer may run 5% late, and the remaining time is rounded up to whole ms.
            EXPECT_LE(t.remainingTime(), c.period + (c.period + 19) / 20 + 1);
        }
    }
}

TEST(Timer, DisabledOrZeroIntervalHasNoCountdownAndNeverTicks)
{
    struct Case {
        const char* name;
        int interval;
        bool enabled;
        std::function<void(Timer&)> then;
    };
    const std::vector<Case> cases = {
        {"created disabled", 5, false, [](Timer&) {}},
        {"disabled after start", 5, true, [](Timer& t) { t.setEnabled(false); }},
        {"interval 0", 0, true, [](Timer&) {}},
        {"interval set to 0", 5, true, [](Timer& t) { t.setInterval(0); }},
        {"interval set while disabled", 5, false, [](Timer& t) { t.setInterval(7); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Timer t(nullptr, c.interval, c.enabled);
        int n = 0;
        t.onTimer = [&] { ++n; };
        c.then(t);
        EXPECT_EQ(t.remainingTime(), -1);
        serveTimers();
        EXPECT_EQ(n, 0);
    }
}

TEST(Timer, HandlerThatDisablesItselfGetsNoFurtherTicks)
{
    Timer t(nullptr, 1, true);
    int n = 0;
    t.onTimer = [&] {
        ++n;
        t.setEnabled(false);
    };
    ASSERT_TRUE(waitUntil([&] { return n > 0; }));
    EXPECT_EQ(t.remainingTime(), -1);
    serveTimers();
    EXPECT_EQ(n, 1);
}

// Re-enabling or giving a timer its own interval must not restart it: a restart on each call
// would starve a timer that is poked more often than it ticks.
TEST(Timer, ReEnablingOrSameIntervalKeepsTheCountdown)
{
    struct Case {
        const char* name;
        std::function<void(Timer&)> poke;
    };
    const std::vector<Case> cases = {
        {"setEnabled(true)", [](Timer& t) { t.setEnabled(true); }},
        {"setInterval(same)", [](Timer& t) { t.setInterval(t.interval()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Timer t(nullptr, longInterval, true);
        letCountdownRun(t);
        const int before = t.remainingTime();
        c.poke(t);
        EXPECT_LE(t.remainingTime(), before);
    }
}

TEST(Timer, ChangingTheIntervalRestartsTheCountdown)
{
    for (const int newInterval : {longInterval + 1000, longInterval - 100}) {
        SCOPED_TRACE(newInterval);
        Timer t(nullptr, longInterval, true);
        letCountdownRun(t);
        const int before = t.remainingTime();
        t.setInterval(newInterval);
        EXPECT_GT(t.remainingTime(), before + 200);
        EXPECT_LE(t.remainingTime(), newInterval * 21 / 20);
    }
}

// A sleeping timer keeps its settings but does not tick until woken; waking starts a fresh
// countdown, and a change of its state wakes it too.
TEST(Timer, SleepsKeepingItsSettingsUntilWoken)
{
    struct Case {
        const char* name;
        std::function<void(Timer&)> wake;
    };
    const std::vector<Case> cases = {
        {"wake()", [](Timer& t) { t.wake(); }},
        {"disabled and enabled",
            [](Timer& t) {
                t.setEnabled(false);
                t.setEnabled(true);
            }},
        {"another interval", [](Timer& t) { t.setInterval(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Timer t(nullptr, 2, true);
        int n = 0;
        t.onTimer = [&] { ++n; };
        t.sleep();
        EXPECT_TRUE(t.asleep());
        EXPECT_TRUE(t.enabled());
        EXPECT_EQ(t.interval(), 2);
        EXPECT_EQ(t.remainingTime(), -1);
        t.setEnabled(true); // no change: still asleep
        t.setInterval(2);
        serveTimers();
        EXPECT_EQ(n, 0);

        c.wake(t);
        EXPECT_FALSE(t.asleep());
        EXPECT_TRUE(waitUntil([&] { return n > 1; }));
    }
}

} // namespace
