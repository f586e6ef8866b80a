// The window with the real media device on the silent sink and short generated tracks, driven
// tick by tick (the polling timers are stopped and their handlers called by the test).
#include "PlayerFixture.h"

#include "player/PlaybackTimers.h"

#include "assets/synth/Synth.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/menus/MenuCommands.h"
#include "platform/timer/Timer.h"

#include <QAction>
#include <QPushButton>

namespace {

using player::MediaMode;
using player_test::PlayerFixture;

// Each test gets three short tone files and the two list files naming them, written before a
// player is built, because the playlist is already filled when makePlayer returns. A test then
// starts a track, waits on the device mode for its end and calls a tick handler by hand, so it can
// check the state between two ticks.
class Playback : public PlayerFixture {
protected:
    QStringList tracks;

    void SetUp() override
    {
        PlayerFixture::SetUp();
        QByteArray paths, names;
        for (int i = 0; i < 3; ++i) {
            synth::Buffer b;
            synth::addTone(b, 0, 0.4, synth::noteFrequency(60 + 4 * i), synth::noteFrequency(60 + 4 * i),
                synth::Wave::Sine, 0.5);
            const QString file = path(QStringLiteral("tracks/tone%1.wav").arg(i));
            synth::writeFile(file.toStdString(), synth::waveBytes(b));
            // Kept in the same order as the list files, so tracks[i] is the path expected for
            // playlist row i.
            tracks << file;
            paths += file.toLocal8Bit() + "\r\n";
            names += QStringLiteral("tone%1.wav\r\n").arg(i).toLocal8Bit();
        }
        writeProgramFile(player::kPathListFile, paths);
        writeProgramFile(player::kNameListFile, names);
    }

    std::unique_ptr<player::Tunedeck> stillPlayer(const QStringList& arguments = {})
    {
        auto deck = makePlayer(arguments);
        // Without a handler, a timer that fires during a wait does nothing; otherwise it could
        // advance the list before the test has looked. The tick methods can still be called
        // directly.
        player::PlaybackTimers& timers = deck->timers();
        for (platform::Timer* t :
            {timers.autoAdvanceTimer, timers.playTimeTimer, timers.positionPollTimer, timers.loopPlayTimer})
            t->onTimer = nullptr; // the test ticks them itself
        return deck;
    }

    // False means the mode was not reached within 10 seconds. Callers assert on it, since a tick
    // on a track that is still playing changes nothing.
    static bool waitForMode(player::Tunedeck& deck, MediaMode mode)
    {
        return testing_support::waitUntil([&] { return deck.media().Mode() == mode; }, 10000);
    }
};

TEST_F(Playback, AfterTheLastEntryOneTickSelectsZeroAndTheNextPlaysEntryOne)
{
    auto deck = stillPlayer();
    deck->playlist().selectByUser(2);
    deck->transport().playSelected();
    EXPECT_EQ(deck->window().banner->text(), QStringLiteral("Tunemesa☆★▽◢tone2"));
    ASSERT_TRUE(waitForMode(*deck, MediaMode::Stopped)); // the track ends

    // Row 2 is the last of three, so this tick just moves the selection to 0. The device stays
    // stopped with the old file loaded.
    deck->timers().autoAdvanceTick();
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), 0);
    EXPECT_EQ(deck->media().Mode(), MediaMode::Stopped);
    EXPECT_EQ(deck->media().fileName(), tracks[2]);

    // The device is still stopped, so the tick goes on from the selected row: 0 + 1 = 1. Entry 0
    // is therefore passed over after a wrap.
    deck->timers().autoAdvanceTick();
    EXPECT_EQ(deck->media().fileName(), tracks[1]);
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), 1);
    EXPECT_EQ(deck->playlist().names.selectedIndex(), 1);
    EXPECT_EQ(deck->window().banner->text(), QStringLiteral("Tunemesa☆★▽◢tone1"));
    EXPECT_TRUE(testing_support::messageBoxes().shown.empty());
}

TEST_F(Playback, LoopPlayLeavesTheLastMarkedEntryPlayingAndRestartsIt)
{
    auto deck = stillPlayer();
    deck->playlist().names.setChecked(0, true);
    deck->playlist().names.setChecked(2, true);
    platform::invokeCommand(deck->window().findChild<QAction*>(QStringLiteral("N33")));
    // Row 1 is not marked, so a later change to tracks[2] can come only from the marks on rows 0
    // and 2.
    deck->transport().loadAndPlay(tracks[1]);
    deck->timers().loopPlayTick(); // still playing: nothing
    EXPECT_EQ(deck->media().fileName(), tracks[1]);
    ASSERT_TRUE(waitForMode(*deck, MediaMode::Stopped));
    deck->timers().loopPlayTick();
    EXPECT_EQ(deck->media().fileName(), tracks[2]);
    EXPECT_EQ(deck->window().banner->text(), QStringLiteral("Tunemesa☆★▽◢tone2"));
    EXPECT_EQ(deck->media().Mode(), MediaMode::Playing);
    ASSERT_TRUE(waitForMode(*deck, MediaMode::Stopped));
    // The last marked entry has ended and is already loaded; the tick must start it again instead
    // of going back to row 0.
    deck->timers().loopPlayTick();
    EXPECT_EQ(deck->media().Mode(), MediaMode::Playing);
    EXPECT_EQ(deck->media().fileName(), tracks[2]);
}

TEST_F(Playback, StopLeadsToTheNextEntryAndTheStopButtonPauses)
{
    auto deck = stillPlayer();
    deck->playlist().selectByUser(0);
    deck->transport().playSelected();
    deck->window().findChild<QPushButton*>(QStringLiteral("Button6"))->click();
    EXPECT_EQ(deck->media().Mode(), MediaMode::Paused);
    deck->timers().autoAdvanceTick(); // paused: nothing advances
    EXPECT_EQ(deck->media().fileName(), tracks[0]);
    deck->window().findChild<QPushButton*>(QStringLiteral("Button6"))->click();
    EXPECT_EQ(deck->media().Mode(), MediaMode::Playing);
    // A stop by this command looks to the tick like a track that has ended, so row 0 leads to row
    // 1. The pause above did not.
    platform::invokeCommand(deck->window().findChild<QAction*>(QStringLiteral("N8")));
    deck->timers().autoAdvanceTick();
    EXPECT_EQ(deck->media().fileName(), tracks[1]);
    EXPECT_EQ(deck->media().Mode(), MediaMode::Playing);
}

// The command line's track is opened once the window has been painted.
TEST_F(Playback, CommandLineTrackPlaysAndAMissingOneIsReported)
{
    auto deck = stillPlayer({tracks[0]});
    EXPECT_EQ(deck->media().Mode(), MediaMode::NoMode);
    deck->window().show();
    ASSERT_TRUE(waitForMode(*deck, MediaMode::Playing));
    // A command-line track shows its full file name, while a playlist entry loses its last four
    // bytes. It is not added to the playlist either.
    EXPECT_EQ(deck->window().banner->text(), QStringLiteral("Tunemesa☆★▽◢tone0.wav"));
    EXPECT_EQ(deck->playlist().paths.count(), 3);

    auto other = stillPlayer({path(QStringLiteral("tracks/missing.mp3"))});
    other->window().show();
    ASSERT_TRUE(
        testing_support::waitUntil([] { return !testing_support::messageBoxes().shown.empty(); }, 10000));
    // Both players share this record, so a count of one also shows that the first player reported
    // nothing.
    ASSERT_EQ(testing_support::messageBoxes().shown.size(), 1u);
    EXPECT_FALSE(testing_support::messageBoxes().shown[0].text.isEmpty());
    EXPECT_EQ(other->media().Mode(), MediaMode::NoMode);
    other->timers().autoAdvanceTick(); // no device: the advance stays idle
    EXPECT_EQ(other->media().Mode(), MediaMode::NoMode);
}

} // namespace
