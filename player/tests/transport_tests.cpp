// The transport against a scripted device, tick by tick.
#include "player/Transport.h"

#include "FakeMedia.h"

#include "platform/core/Error.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using player::MediaMode;
using player_test::FakeMedia;
using testing_support::errorOf;

// A real transport wired to a real playlist and a scripted device. A test calls one command or
// tick at a time, sets the device's mode, position or length by hand in between, and then reads
// back the played files, the two selections and the banner. No timer runs here, so nothing
// advances unless the test calls a tick.
class TransportTest : public ::testing::Test {
protected:
    player::Playlist list;
    FakeMedia media;
    // Starts at the initial text, so a test can tell that no command has set a banner. It is
    // declared before the transport, whose callback writes to it.
    QString banner = player::kBannerInitialText;
    player::Transport transport {list, media, [this](const QString& text) { banner = text; }};

    // Appending selects nothing: after a fill the paths' selection is still -1, which several
    // tests rely on as their starting point.
    void fill(int n)
    {
        for (int i = 0; i < n; ++i)
            list.append(QStringLiteral("/m/track%1.mp3").arg(i));
    }
    // Must build the same string as fill(), since the tests compare it with what the device was
    // given.
    QString path(int i) const { return QStringLiteral("/m/track%1.mp3").arg(i); }
    // The two lists keep separate selections. Setting both gives the state in which they agree;
    // tests that need them apart set one alone.
    void selectBoth(int i)
    {
        list.paths.setSelectedIndex(i);
        list.names.setSelectedIndex(i);
    }
};

TEST_F(TransportTest, LoadAndPlayClosesOpensAndPlaysWithoutTouchingTheList)
{
    fill(2);
    transport.loadAndPlay(QStringLiteral("/x/y.mp3"));
    EXPECT_EQ(media.played, QStringList {"/x/y.mp3"});
    EXPECT_EQ(media.mode, MediaMode::Playing);
    // The list has entries, so -1 shows that loading a file by path selects none of them.
    EXPECT_EQ(list.paths.selectedIndex(), -1);
    EXPECT_EQ(banner, player::kBannerInitialText);
}

TEST_F(TransportTest, CommandsWithoutAnOpenDeviceReportIt)
{
    // The three commands share one signature, so pointers to them fit in one list. No track was
    // loaded, and each must fail with the same message.
    for (auto command : {&player::Transport::play, &player::Transport::pauseToggle, &player::Transport::stop})
        EXPECT_EQ(errorOf([&] { (transport.*command)(); }), QStringLiteral("No MCI device open"));
}

TEST_F(TransportTest, NextMovesEachListFromItsOwnSelectionAndKeepsTheBanner)
{
    fill(3);
    transport.next(); // no selection: entry 0
    EXPECT_EQ(media.played.last(), path(0));
    // Names now stand on 2 and paths on 0. The next press moves paths to 1, while names are
    // already on the last of three entries and stay. The file played follows the paths.
    list.names.setSelectedIndex(2); // the lists may disagree
    transport.next();
    EXPECT_EQ(list.paths.selectedIndex(), 1);
    EXPECT_EQ(list.names.selectedIndex(), 2); // past the end: stays
    EXPECT_EQ(media.played.last(), path(1));
    EXPECT_EQ(banner, player::kBannerInitialText);
}

TEST_F(TransportTest, NextAtTheLastEntryPlaysItAgainFromTheStart)
{
    fill(3);
    selectBoth(2);
    transport.next();
    // The selection cannot move past entry 2, yet the command still loads what is selected, so the
    // last track starts over.
    EXPECT_EQ(media.played, QStringList {path(2)});
    EXPECT_EQ(media.position, 0);
}

TEST_F(TransportTest, NextOnAnEmptyPlaylistReportsTheIndexErrorAndPlaysNothing)
{
    // A track is playing first, so that the closing of the device can be seen: next() closes
    // before it reads the list, and the failed read leaves nothing open.
    transport.loadAndPlay(QStringLiteral("/x.mp3"));
    EXPECT_EQ(errorOf([&] { transport.next(); }), QStringLiteral("List index out of bounds (-1)"));
    EXPECT_EQ(media.mode, MediaMode::NoMode); // closed before the list was read
    EXPECT_EQ(media.played.size(), 1);
}

TEST_F(TransportTest, PreviousWithoutSelectionOnlySelectsTheLast)
{
    fill(3);
    // From -1 the selection goes to the last entry and the command ends there. The second press
    // steps from 2 to 1 and plays.
    transport.previous();
    EXPECT_EQ(list.paths.selectedIndex(), 2);
    EXPECT_EQ(list.names.selectedIndex(), 2);
    EXPECT_TRUE(media.played.isEmpty());
    transport.previous();
    EXPECT_EQ(media.played, QStringList {path(1)});
}

TEST_F(TransportTest, PreviousFromTheFirstEntryFailsThenWrapsOnTheNextPress)
{
    fill(3);
    selectBoth(0);
    transport.loadAndPlay(path(0));
    // The selection is moved from 0 to -1 and the device closed before the path is read, so the
    // failure leaves both changes behind. The next press then starts from no selection, which
    // selects entry 2 without playing; the one file played is still the track loaded above.
    EXPECT_EQ(errorOf([&] { transport.previous(); }), QStringLiteral("List index out of bounds (-1)"));
    EXPECT_EQ(list.paths.selectedIndex(), -1);
    EXPECT_EQ(media.mode, MediaMode::NoMode);
    transport.previous();
    EXPECT_EQ(list.paths.selectedIndex(), 2);
    EXPECT_EQ(media.played.size(), 1);
}

TEST_F(TransportTest, DoubleClickPlaysTheHiddenSelectionAndSetsTheBannerBeforeLoading)
{
    fill(3);
    list.selectByUser(1);
    // Makes the device refuse this file, so the command fails while loading, after the banner has
    // been set.
    media.unplayable.insert(path(1));
    EXPECT_EQ(
        errorOf([&] { transport.playSelected(); }), QStringLiteral("The device cannot open ") + path(1));
    // The banner shows the file name without folder and extension: /m/track1.mp3 becomes track1.
    // It keeps that text although the file did not open.
    EXPECT_EQ(banner, player::kBannerPrefix + QStringLiteral("track1"));
    media.unplayable.clear();
    transport.playSelected();
    EXPECT_EQ(media.played.last(), path(1));
}

TEST_F(TransportTest, DoubleClickWithoutSelectionReportsTheIndexError)
{
    fill(2);
    EXPECT_EQ(errorOf([&] { transport.playSelected(); }), QStringLiteral("List index out of bounds (-1)"));
    EXPECT_TRUE(media.played.isEmpty());
    EXPECT_EQ(banner, player::kBannerInitialText);
}

TEST_F(TransportTest, DoubleClickWithoutSelectionKeepsTheCurrentTrackPlaying)
{
    fill(2);
    transport.loadAndPlay(QStringLiteral("/x/playing.mp3"));
    media.position = 5000;
    // Unlike next(), this command reads the path before it closes the device, so a missing
    // selection fails while the current track is still untouched.
    EXPECT_EQ(errorOf([&] { transport.playSelected(); }), QStringLiteral("List index out of bounds (-1)"));
    EXPECT_EQ(media.mode, MediaMode::Playing);
    EXPECT_EQ(media.file, QStringLiteral("/x/playing.mp3"));
    EXPECT_EQ(media.position, 5000);
    // One opening, the one from loadAndPlay: the track was not closed and loaded again behind the
    // unchanged mode.
    EXPECT_EQ(media.opened.size(), 1);
    EXPECT_EQ(banner, player::kBannerInitialText);
}

TEST_F(TransportTest, AutoAdvanceAfterTheLastEntryGoesToZeroThenPlaysEntryOne)
{
    fill(3);
    selectBoth(2);
    transport.loadAndPlay(path(2));
    transport.autoAdvanceTick(); // still playing
    EXPECT_EQ(media.played.size(), 1);
    media.finish();
    // From the last entry, 2, the tick only puts the paths back on 0. The device stays stopped, so
    // the following tick acts again, steps from 0 to 1 and plays entry 1. Entry 0 is thus passed
    // over on the way round, and the names catch up when entry 1 starts.
    transport.autoAdvanceTick();
    EXPECT_EQ(list.paths.selectedIndex(), 0);
    EXPECT_EQ(list.names.selectedIndex(), 2); // left alone
    EXPECT_EQ(media.played.size(), 1);
    transport.autoAdvanceTick();
    EXPECT_EQ(media.played.last(), path(1));
    EXPECT_EQ(list.paths.selectedIndex(), 1);
    EXPECT_EQ(list.names.selectedIndex(), 1);
    EXPECT_EQ(banner, player::kBannerPrefix + QStringLiteral("track1"));
}

TEST_F(TransportTest, AutoAdvanceStaysIdleWithoutADeviceAndWhilePaused)
{
    fill(2);
    transport.autoAdvanceTick(); // nothing loaded yet: no mode
    EXPECT_TRUE(media.played.isEmpty());
    transport.loadAndPlay(path(0));
    // Paused is not stopped: the tick must leave the track alone, or a pause would skip to the
    // next entry.
    transport.pauseToggle();
    transport.autoAdvanceTick();
    EXPECT_EQ(media.played.size(), 1);
}

TEST_F(TransportTest, StopLeadsToTheNextEntryAtTheNextTick)
{
    fill(3);
    transport.next(); // plays entry 0, the paths on 0
    // To the tick, a stop by command looks the same as a track that ran out, so it moves on from
    // entry 0 to entry 1.
    transport.stop();
    transport.autoAdvanceTick();
    EXPECT_EQ(media.played.last(), path(1));
}

TEST_F(TransportTest, AOneEntryPlaylistPlaysOnceThenStaysSilent)
{
    fill(1);
    // Puts the device in the stopped state without having played anything, so the first tick sees
    // a stopped device and no selection.
    media.mode = MediaMode::Stopped;
    media.open = true;
    transport.autoAdvanceTick(); // no selection: entry 0
    EXPECT_EQ(media.played, QStringList {path(0)});
    // Entry 0 is now also the last, so each tick takes the way round to 0, which selects without
    // playing.
    for (int tick = 0; tick < 5; ++tick) {
        media.finish();
        transport.autoAdvanceTick();
    }
    EXPECT_EQ(media.played.size(), 1);
}

TEST_F(TransportTest, AnEmptyPlaylistNeverPlays)
{
    media.open = true;
    media.mode = MediaMode::Stopped;
    // No selection and no entries must not raise the index error that next() gives, since a throw
    // here would fail the test.
    for (int tick = 0; tick < 3; ++tick)
        transport.autoAdvanceTick();
    EXPECT_TRUE(media.played.isEmpty());
    EXPECT_EQ(list.paths.selectedIndex(), -1);
}

TEST_F(TransportTest, LoopPlayStartsEveryMarkedEntryAndLeavesTheLastPlaying)
{
    fill(3);
    list.names.setChecked(0, true);
    list.names.setChecked(2, true);
    transport.loadAndPlay(path(1));
    transport.loopPlayTick(); // playing: nothing
    EXPECT_EQ(media.played.size(), 1);
    transport.stop();
    // A single tick goes through the marked entries in list order and loads each in turn. Each
    // load replaces the one before, so entry 0 is started and at once gives way to entry 2.
    transport.loopPlayTick();
    EXPECT_EQ(media.played, (QStringList {path(1), path(0), path(2)}));
    EXPECT_EQ(media.file, path(2));
    EXPECT_EQ(media.mode, MediaMode::Playing);
    EXPECT_EQ(banner, player::kBannerPrefix + QStringLiteral("track2"));
    // Loop play goes by the marks and leaves the paths' selection as it was.
    EXPECT_EQ(list.paths.selectedIndex(), -1);
    media.finish();
    transport.loopPlayTick();
    EXPECT_EQ(media.played.last(), path(2));
}

TEST_F(TransportTest, LoopPlayWithNothingMarkedPlaysNothing)
{
    fill(2);
    transport.loadAndPlay(path(0));
    media.finish();
    transport.loopPlayTick();
    EXPECT_EQ(media.played.size(), 1);
}

TEST_F(TransportTest, PlayTimeAndThumbOnlyWhilePlaying)
{
    player::PositionBar bar;
    EXPECT_EQ(transport.playTimeTick(), std::nullopt);
    EXPECT_EQ(transport.thumbTick(bar), std::nullopt);
    transport.loadAndPlay(path(0));
    media.position = 65000;
    media.length = 130000;
    // 65000 ms are 65 s, shown as 01:05. The thumb is halfway through the track, so it stands at
    // half of its 408 pixels of travel, 204.
    EXPECT_EQ(transport.playTimeTick(), QStringLiteral("01:05"));
    EXPECT_EQ(transport.thumbTick(bar), 204);
    transport.pauseToggle();
    EXPECT_EQ(transport.playTimeTick(), std::nullopt);
}

TEST_F(TransportTest, SeekOnlyWhilePlayingAndARefusalIsIgnored)
{
    player::PositionBar bar;
    transport.seekAt(bar, 100); // nothing loaded: nothing asked
    EXPECT_TRUE(media.seeks.isEmpty());
    transport.loadAndPlay(path(0));
    // Chosen so that one of the 408 pixels of travel is worth 1000 ms.
    media.length = 408000;
    // The click marks the middle of the thumb, half its width of 25 further left: (216 - 12.5) *
    // 1000 = 203500.
    transport.seekAt(bar, 216);
    EXPECT_EQ(media.seeks.last(), 203500);
    EXPECT_EQ(media.position, 203500);
    EXPECT_EQ(media.mode, MediaMode::Playing);
    // (2 - 12.5) * 1000 = -10500, before the start of the track. The target is passed on
    // unclamped, the device's refusal does not reach the caller, and playback goes on.
    transport.seekAt(bar, 2); // negative target: refused, play again
    EXPECT_EQ(media.seeks.last(), -10500);
    EXPECT_EQ(media.mode, MediaMode::Playing);
}

// Where the thumb next moves, checked against the formula itself at every millisecond of whole
// tracks: a position before the move shows the same pixel, the move shows another one, and in the
// last 1200 ms there is neither a pixel nor a move.
TEST(ThumbPlace, NextMoveIsTheFirstPositionTheFormulaPutsElsewhere)
{
    struct Case {
        qint64 length;
        player::PositionBar bar;
    };
    const Case cases[] = {
        {60000, {}}, // the bench track: a pixel every 147 ms or so
        {1500, {}}, // shorter than the bar is wide: several pixels a millisecond
        {1201, {}}, // one millisecond before the thumb rests
        {1200, {}}, // rests from the start
        {5000, {26, 25}}, // one pixel of travel
        {5000, {25, 25}}, // none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        SCOPED_TRACE(c.bar.panelWidth);
        // Backwards, each position's next change is known from the one after it.
        std::vector<std::optional<qint64>> expectedMove(size_t(c.length + 1));
        std::optional<qint64> nextChange;
        for (qint64 p = c.length; p >= 0; --p) {
            const auto here = c.bar.thumbLeft(p, c.length);
            const auto after = c.bar.thumbLeft(p + 1, c.length);
            // If position 147 shows pixel 0 and 148 shows pixel 1, the step at 147 notes 148, and
            // the earlier positions of pixel 0 inherit it as the loop walks down.
            if (here && after && *after != *here)
                nextChange = p + 1;
            // The next millisecond already belongs to the rest, and entering the rest does not
            // count as a move.
            if (!after)
                nextChange.reset();
            expectedMove[size_t(p)] = here ? nextChange : std::nullopt;
        }
        for (qint64 p = 0; p <= c.length; ++p) {
            const player::ThumbPlace place = c.bar.thumbPlace(p, c.length);
            ASSERT_EQ(place.left, c.bar.thumbLeft(p, c.length)) << p;
            ASSERT_EQ(place.movesAt, expectedMove[size_t(p)]) << p;
        }
    }
}

TEST(ThumbPlace, LongTracksMoveWhereTheFormulaChanges)
{
    const player::PositionBar bar;
    const qint64 length = 3725000; // 1 h 2 min 5 s: a pixel every 9 s or so
    // The start, the two sides of the first pixel's length (3725000 / 408 is just under 9130 ms),
    // the middle, and the last position but one before the rest.
    for (const qint64 p : {qint64(0), qint64(9129), qint64(9130), qint64(1862500), length - 1202}) {
        SCOPED_TRACE(p);
        const player::ThumbPlace place = bar.thumbPlace(p, length);
        ASSERT_TRUE(place.left);
        qint64 change = p + 1;
        // Searches forward from the position itself, since checking each millisecond as above
        // would be slow here. Reaching length - 1200 means the thumb rests before it moves again.
        while (change < length - 1200 && bar.thumbLeft(change, length) == place.left)
            ++change;
        EXPECT_EQ(place.movesAt, change < length - 1200 ? std::optional<qint64>(change) : std::nullopt);
    }
}

// Whoever follows the device hears of every command that may have changed it, a failed one too,
// and not of ticks that found nothing to do.
TEST_F(TransportTest, EveryCommandIsFollowedByOneNoticeEvenWhenItFails)
{
    int notices = 0;
    transport.afterCommand = [&] { ++notices; };
    const player::PositionBar bar;
    struct Step {
        const char* name;
        std::function<void()> run;
        int notices;
    };
    // The steps run in order on one transport, each starting from the state the last one left: the
    // advance needs the stop before it, and the final play fails because of the close. Commands
    // that close, open and play in one go still count as one notice.
    const Step steps[] = {
        {"next on an empty list fails", [&] { errorOf([&] { transport.next(); }); }, 1},
        {"load and play",
            [&] {
                // The list is filled here and not earlier, because the first step needs it empty.
                fill(2);
                transport.loadAndPlay(path(0));
            },
            1},
        {"advance while playing", [&] { transport.autoAdvanceTick(); }, 0},
        {"loop tick while playing", [&] { transport.loopPlayTick(); }, 0},
        {"seek", [&] { transport.seekAt(bar, 100); }, 1},
        {"pause", [&] { transport.pauseToggle(); }, 1},
        {"seek while paused", [&] { transport.seekAt(bar, 100); }, 0},
        {"play", [&] { transport.play(); }, 1},
        {"stop", [&] { transport.stop(); }, 1},
        {"advance once stopped", [&] { transport.autoAdvanceTick(); }, 1},
        {"next", [&] { transport.next(); }, 1},
        {"previous", [&] { transport.previous(); }, 1},
        {"double-click", [&] { transport.playSelected(); }, 1},
        {"close", [&] { transport.closeTrack(); }, 1},
        {"play with nothing open fails", [&] { errorOf([&] { transport.play(); }); }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Reset for each step, so the expected number is that step's own and not a running total.
        notices = 0;
        step.run();
        EXPECT_EQ(notices, step.notices);
    }
}

} // namespace
