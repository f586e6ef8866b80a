// The four polling timers: which runs when, and what each tick hands on.
#include "player/PlaybackTimers.h"

#include "FakeMedia.h"

#include "platform/testing/TestSupport.h"
#include "platform/timer/Timer.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using player::MediaMode;
using player_test::FakeMedia;

class Timers : public ::testing::Test {
protected:
    player::Playlist list;
    FakeMedia media;
    player::Transport transport {list, media, [](const QString&) {}};
    player::PlaybackTimers timers {transport, player::PositionBar {}};
    QStringList shownTimes;
    QList<int> thumbLefts;
    QList<bool> loopPlayStates;

    void SetUp() override
    {
        timers.showPlayTime = [this](const QString& text) { shownTimes << text; };
        timers.moveThumb = [this](int left) { thumbLefts << left; };
        timers.loopPlayChanged = [this](bool on) { loopPlayStates << on; };
    }
};

TEST_F(Timers, StartWithTheirDesignIntervalsAndLoopPlayOff)
{
    struct TimerCase {
        platform::Timer* timer;
        const char* designName;
        int interval;
        bool enabled;
    };
    for (const auto& t : {TimerCase {timers.autoAdvanceTimer, "Timer1", 1000, true},
             TimerCase {timers.playTimeTimer, "Timer2", 1000, true},
             TimerCase {timers.positionPollTimer, "Timer5", 10, true},
             TimerCase {timers.loopPlayTimer, "Timer6", 100, false}}) {
        SCOPED_TRACE(t.designName);
        EXPECT_EQ(timers.findChild<platform::Timer*>(QLatin1String(t.designName)), t.timer);
        EXPECT_EQ(t.timer->interval(), t.interval);
        EXPECT_EQ(t.timer->enabled(), t.enabled);
    }
    EXPECT_FALSE(timers.loopPlay());
}

TEST_F(Timers, LoopPlaySwapsTheAdvanceAndLoopTimersAndReportsItsState)
{
    timers.toggleLoopPlay();
    EXPECT_TRUE(timers.loopPlay());
    EXPECT_FALSE(timers.autoAdvanceTimer->enabled());
    EXPECT_TRUE(timers.loopPlayTimer->enabled());
    timers.toggleLoopPlay();
    EXPECT_FALSE(timers.loopPlay());
    EXPECT_TRUE(timers.autoAdvanceTimer->enabled());
    EXPECT_FALSE(timers.loopPlayTimer->enabled());
    timers.setLoopPlay(false); // as at start: stays off, and says so
    EXPECT_EQ(loopPlayStates, (QList<bool> {true, false, false}));
}

TEST_F(Timers, TimeAndThumbAreHandedOnOnlyWhilePlaying)
{
    timers.playTimeTick();
    timers.positionTick(); // no device: nothing
    transport.loadAndPlay(QStringLiteral("/m/a.mp3"));
    media.length = 240000;
    media.position = 120000;
    timers.playTimeTick();
    timers.positionTick();
    media.position = 239000; // the last 1200 ms: the thumb rests
    timers.positionTick();
    media.mode = MediaMode::Paused;
    timers.playTimeTick();
    timers.positionTick();
    EXPECT_EQ(shownTimes, QStringList {"02:00"});
    EXPECT_EQ(thumbLefts, QList<int> {204});
}

// Each running timer drives its own tick, within a bound.
TEST_F(Timers, EachRunningTimerDrivesItsTick)
{
    list.append(QStringLiteral("/m/a.mp3"));
    list.append(QStringLiteral("/m/b.mp3"));
    transport.loadAndPlay(QStringLiteral("/m/x.mp3"));
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return !shownTimes.isEmpty() && !thumbLefts.isEmpty(); }, 10000));

    media.finish(); // the advance plays entry 0
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return media.played.last() == QStringLiteral("/m/a.mp3"); }, 10000));

    timers.setLoopPlay(true);
    list.names.setChecked(1, true);
    media.finish(); // loop play starts the marked entry
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return media.played.last() == QStringLiteral("/m/b.mp3"); }, 10000));
}

// The 10 ms poll does nothing while nothing plays: against a device that says when it starts
// playing it sleeps then, and every way of starting to play wakes it. A device that cannot say
// so is polled all the time.
TEST(PositionPoll, SleepsWhileNothingPlaysAndWakesWhenPlayStarts)
{
    struct Case {
        const char* name;
        std::function<void(player::Transport&, FakeMedia&)> stopPlaying;
        std::function<void(player::Transport&)> startPlaying;
    };
    const std::vector<Case> cases = {
        {"stopped, then play", [](player::Transport& t, FakeMedia&) { t.stop(); },
            [](player::Transport& t) { t.play(); }},
        {"paused, then resumed", [](player::Transport& t, FakeMedia&) { t.pauseToggle(); },
            [](player::Transport& t) { t.pauseToggle(); }},
        {"ended, then another file", [](player::Transport&, FakeMedia& m) { m.finish(); },
            [](player::Transport& t) { t.loadAndPlay(QStringLiteral("/m/b.mp3")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player::Playlist list;
        FakeMedia media;
        media.announcesPlayStart = true;
        player::Transport transport {list, media, [](const QString&) {}};
        player::PlaybackTimers timers {transport, player::PositionBar {}};
        QList<int> thumbLefts;
        timers.moveThumb = [&](int left) { thumbLefts << left; };
        platform::Timer& poll = *timers.positionPollTimer;

        timers.positionTick(); // nothing loaded: nothing to do
        EXPECT_TRUE(poll.asleep());
        EXPECT_TRUE(poll.enabled());
        EXPECT_EQ(poll.interval(), 10);

        transport.loadAndPlay(QStringLiteral("/m/a.mp3"));
        EXPECT_FALSE(poll.asleep());
        media.position = 30000;
        timers.positionTick();
        media.position = 59000; // the last 1200 ms: the thumb rests, but the poll goes on
        timers.positionTick();
        EXPECT_FALSE(poll.asleep());

        c.stopPlaying(transport, media);
        timers.positionTick();
        EXPECT_TRUE(poll.asleep());
        c.startPlaying(transport);
        EXPECT_FALSE(poll.asleep());
        media.position = 15000;
        ASSERT_TRUE(testing_support::waitUntil([&] { return thumbLefts.size() >= 2; }, 10000));
        EXPECT_EQ(thumbLefts.first(), 204);
        EXPECT_EQ(thumbLefts.last(), 102);
    }

    player::Playlist list;
    FakeMedia silentMedia; // cannot say when it plays
    player::Transport transport {list, silentMedia, [](const QString&) {}};
    player::PlaybackTimers timers {transport, player::PositionBar {}};
    timers.positionTick();
    EXPECT_FALSE(timers.positionPollTimer->asleep());
}

} // namespace
