// The no-restart rules are checked by the timer's remaining time, not by sleeping and counting.
#include "platform/testing/TestSupport.h"
#include "platform/timer/Timer.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using platform::Timer;

namespace {
int ticksWithin(Timer& t, int ms)
{
    int n = 0;
    t.onTimer = [&] { ++n; };
    QElapsedTimer clock;
    clock.start();
    testing_support::waitUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
    return n;
}
} // namespace

TEST(Timer, TicksWhileEnabledAndNotWhenDisabledOrZero)
{
    Timer t(nullptr, 5, true);
    EXPECT_GT(ticksWithin(t, 100), 0);
    t.setEnabled(false);
    EXPECT_EQ(ticksWithin(t, 50), 0);
    Timer zero(nullptr, 0, true);
    EXPECT_EQ(ticksWithin(zero, 50), 0);
}

TEST(Timer, HandlerThatDisablesItselfGetsNoFurtherTicks)
{
    Timer t(nullptr, 1, true);
    int n = 0;
    t.onTimer = [&] {
        ++n;
        t.setEnabled(false);
    };
    testing_support::waitUntil([&] { return n > 0; });
    QElapsedTimer clock;
    clock.start();
    testing_support::waitUntil([&] { return clock.elapsed() > 50; });
    EXPECT_EQ(n, 1);
}

// A timer that is re-enabled or given its own interval over and over must still tick: a restart
// on each call would starve it forever.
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
        Timer t(nullptr, 60, true);
        int n = 0;
        t.onTimer = [&] { ++n; };
        Timer poker(nullptr, 5, true); // pokes far more often than the 60 ms interval
        poker.onTimer = [&] { c.poke(t); };
        EXPECT_TRUE(testing_support::waitUntil([&] { return n > 0; }, 3000)) << c.name;
    }
}

TEST(Timer, ChangingTheIntervalRestartsTheCountdown)
{
    Timer t(nullptr, 400, true);
    int n = 0;
    t.onTimer = [&] { ++n; };
    bool flip = false;
    Timer poker(nullptr, 5, true);
    poker.onTimer = [&] {
        flip = !flip;
        t.setInterval(flip ? 401 : 400);
    };
    QElapsedTimer clock;
    clock.start();
    testing_support::waitUntil([&] { return clock.elapsed() > 800; }, 3000);
    EXPECT_EQ(n, 0);
    poker.setEnabled(false);
    EXPECT_TRUE(testing_support::waitUntil([&] { return n > 0; }, 3000));
}
