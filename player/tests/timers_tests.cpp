// The four polling timers: which runs when, and what each tick hands on.
#include "player/PlaybackTimers.h"

#include "FakeMedia.h"

#include "platform/testing/TestSupport.h"
#include "platform/timer/Timer.h"

#include <QCoreApplication>
#include <QMap>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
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

// With a clock of the test's own: the device plays in step with it, and each wake-up of the poll
// comes when the poll's timer asks. Every move puts the thumb where the formula says for that
// moment, at most 10 ms after its pixel began; no pixel is skipped when pixels last 10 ms or more;
// and the poll wakes about once a pixel, not every 10 ms, sleeping once the thumb rests.
TEST_F(Timers, ThePollWakesWhenTheNextPixelIsDueAndMovesTheThumbThere)
{
    const player::PositionBar bar;
    platform::Timer& poll = *timers.positionPollTimer;
    for (const qint64 length : {qint64(60000), qint64(3000), qint64(600000)}) {
        SCOPED_TRACE(length);
        // Where each pixel begins, from the formula alone.
        QMap<int, qint64> pixelStart;
        for (qint64 p = length; p >= 0; --p)
            if (const auto left = bar.thumbLeft(p, length))
                pixelStart[*left] = p;
        const int lastPixel = pixelStart.lastKey();

        media.length = length;
        transport.loadAndPlay(QStringLiteral("/m/a.mp3"));
        thumbLefts.clear();
        QCoreApplication::sendPostedEvents(&timers); // the look after the command
        ASSERT_EQ(thumbLefts, QList<int> {0});
        qint64 now = 0;
        int wakeUps = 0;
        QList<int> shown = thumbLefts; // each new place once
        qint64 lastMoment = 0; // the last wake-up before the thumb rests
        while (!poll.asleep() && wakeUps < 100000) {
            ASSERT_GE(poll.interval(), 10);
            now += poll.interval();
            media.position = now;
            ++wakeUps;
            timers.positionTick();
            const auto due = bar.thumbLeft(now, length);
            if (due)
                lastMoment = now;
            if (thumbLefts.last() == shown.last()) {
                // Early (a coarse timer may be): the thumb still shows this moment's pixel.
                if (due) {
                    ASSERT_EQ(shown.last(), *due) << now;
                }
                continue;
            }
            shown << thumbLefts.last();
            ASSERT_TRUE(due);
            ASSERT_EQ(shown.last(), *due) << now;
            ASSERT_LE(now - pixelStart[*due], 10) << now;
        }
        // Asleep with the thumb where it rests to the end: on the last pixel, or, when pixels are
        // shorter than 10 ms, on the pixel of the last moment before the rest.
        EXPECT_EQ(shown.last(), *bar.thumbLeft(lastMoment, length));
        EXPECT_GE(lastMoment + 10, pixelStart[lastPixel]);
        const qsizetype moves = shown.size();
        if (length / (bar.panelWidth - bar.thumbWidth) >= 10) {
            QList<int> everyPixel;
            for (int left = 0; left <= lastPixel; ++left)
                everyPixel << left;
            EXPECT_EQ(shown, everyPixel);
            EXPECT_LE(wakeUps, 3 * moves);
        } else {
            EXPECT_LE(wakeUps, moves); // each wake-up, 10 ms apart, finds a new pixel
        }
    }
}

TEST(PollInterval, AtLeastTheFloorAndNeverLateForACoarseTimer)
{
    struct Case {
        qint64 wait;
        int interval;
    };
    const Case cases[] = {{1, 10}, {10, 10}, {15, 15}, {20, 20}, {21, 20}, {147, 140}, {9130, 8695}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        EXPECT_EQ(player::pollIntervalFor(c.wait), c.interval);
        if (c.interval > 20) {
            EXPECT_LE(c.interval * 21 / 20, c.wait);
        }
    }
}

// What wakes and what sleeps after each command and change of the device, the bar hidden and seen
// again. A command is followed by one look at the device as soon as the event loop is back.
TEST_F(Timers, CommandsAndTheBarsVisibilityDecideWhatWakes)
{
    list.append(QStringLiteral("/m/a.mp3"));
    list.append(QStringLiteral("/m/b.mp3"));
    platform::Timer& poll = *timers.positionPollTimer;
    struct Step {
        const char* name;
        std::function<void()> run;
        bool pollAwake;
        bool secondTimersAwake; // the auto-advance and play-time ticks
        std::optional<int> thumb; // where a look at once put it
    };
    const Step steps[] = {
        {"at start, nothing open", [] {}, false, false, std::nullopt},
        {"play", [&] { transport.loadAndPlay(QStringLiteral("/m/a.mp3")); }, true, true, 0},
        {"seek to the middle", [&] { transport.seekAt(player::PositionBar {}, 216); }, true, true, 203},
        {"pause", [&] { transport.pauseToggle(); }, false, false, std::nullopt},
        {"resume", [&] { transport.pauseToggle(); }, true, true, 203},
        {"bar hidden", [&] { timers.setBarSeen(false); }, false, true, std::nullopt},
        {"next while hidden", [&] { transport.next(); }, false, true, std::nullopt},
        {"bar seen again at 15 s",
            [&] {
                media.position = 15000;
                timers.setBarSeen(true);
            },
            true, true, 102},
        {"stop: the advance must see it", [&] { transport.stop(); }, false, true, std::nullopt},
        {"the last 1200 ms",
            [&] {
                transport.play();
                media.position = 59000;
            },
            false, true, std::nullopt},
        {"close", [&] { transport.closeTrack(); }, false, false, std::nullopt},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        thumbLefts.clear();
        step.run();
        QCoreApplication::sendPostedEvents(&timers);
        EXPECT_EQ(!poll.asleep(), step.pollAwake);
        EXPECT_TRUE(poll.enabled());
        for (platform::Timer* t : {timers.autoAdvanceTimer, timers.playTimeTimer}) {
            EXPECT_TRUE(t->enabled());
            EXPECT_EQ(!t->asleep(), step.secondTimersAwake) << t->objectName().toStdString();
        }
        EXPECT_EQ(thumbLefts.isEmpty() ? std::nullopt : std::optional<int>(thumbLefts.last()), step.thumb);
    }
}

// The device's own word that it plays wakes the poll too, for whoever starts it.
TEST(PositionPoll, ADeviceThatAnnouncesItsStartWakesThePoll)
{
    player::Playlist list;
    FakeMedia media;
    media.announcesPlayStart = true;
    player::Transport transport {list, media, [](const QString&) {}};
    player::PlaybackTimers timers {transport, player::PositionBar {}};
    transport.afterCommand = nullptr; // only the device tells
    transport.loadAndPlay(QStringLiteral("/m/a.mp3"));
    media.position = 30000;
    EXPECT_TRUE(timers.positionPollTimer->asleep());
    QCoreApplication::sendPostedEvents(&timers);
    EXPECT_FALSE(timers.positionPollTimer->asleep());
}

} // namespace
