// The whole player (its window, controllers and a scripted media device) reached over the bus,
// published by the composition itself once the window has been painted.
#include "BusClient.h"
#include "PlayerOnBus.h"

#include "player/mpris/PlayerBus.h"
#include "player/tests/FakeMedia.h"
#include "player/tests/PlayerFixture.h"

#include "player/PlaybackTimers.h"
#include "player/PlayerWindow.h"
#include "player/PlayerWindowShell.h"

#include "platform/timer/Timer.h"

#include "platform/menus/MenuCommands.h"

#include <QAction>
#include <QDBusObjectPath>
#include <QLabel>
#include <QScrollBar>

namespace {

using namespace player::mpris;
using mpris_test::BusClient;
using mpris_test::playerOnTheBus;
using player::MediaMode;
using testing_support::waitUntil;

// Each test gets a player already published on the bus, with three listed tracks and none
// selected, and a client that records the signals it receives.
class PlayerOnTheBus : public player_test::PlayerFixture {
protected:
    // Declared before the player, which is given its address, so the device is destroyed after it.
    player_test::FakeMedia media;
    std::unique_ptr<player::Tunedeck> deck;
    std::unique_ptr<BusClient> client;
    QStringList tracks;

    void SetUp() override
    {
        PlayerFixture::SetUp();
        QByteArray paths, names;
        for (const char* name : {"Morning Steps.mp3", "Lantern Waltz.mp3", "Tide Clock.wma"}) {
            // The same path is kept as a QString to compare with what the device was asked to
            // play, and written as local 8-bit bytes with CRLF line ends. Both lists are filled in
            // step, so entry n of one belongs to entry n of the other.
            tracks << path(QStringLiteral("tracks/")) + QLatin1String(name);
            paths += tracks.last().toLocal8Bit() + "\r\n";
            names += QByteArray(name) + "\r\n";
        }
        writeProgramFile(player::kPathListFile, paths);
        writeProgramFile(player::kNameListFile, names);
        // Only the one-second tick stays: the test plays the device's part itself.
        deck = playerOnTheBus(options({}, &media), true);
        ASSERT_TRUE(deck->busService());
        client = std::make_unique<BusClient>(kServiceName);
    }

    void TearDown() override
    {
        client.reset();
        deck.reset();
    }

    // Looks at the latest change only, and one without a PlaybackStatus does not match. It returns
    // at once if the latest change already carries the wanted status, so it can't show that a
    // track followed another while both were Playing.
    bool waitForStatus(const char* status)
    {
        return waitUntil([&] {
            return !client->playerChanges.empty()
                && client->playerChanges.back().value(QStringLiteral("PlaybackStatus")).toString()
                == QLatin1String(status);
        });
    }
};

TEST_F(PlayerOnTheBus, TransportMethodsRunTheWindowsHandlers)
{
    client->callPlayer(QStringLiteral("Next"));
    ASSERT_TRUE(waitForStatus("Playing"));
    EXPECT_EQ(media.played, QStringList {tracks[0]});
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), 0);
    const QVariantMap metadata
        = mpris_test::asMap(client->playerChanges.back().value(QStringLiteral("Metadata")));
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Morning Steps.mp3"));
    // The device counts in milliseconds and the bus in microseconds.
    EXPECT_EQ(metadata.value(QStringLiteral("mpris:length")).toLongLong(), media.length * 1000);

    client->callPlayer(QStringLiteral("PlayPause"));
    ASSERT_TRUE(waitForStatus("Paused"));
    EXPECT_EQ(media.mode, MediaMode::Paused);
    client->callPlayer(QStringLiteral("PlayPause"));
    ASSERT_TRUE(waitForStatus("Playing"));

    client->callPlayer(QStringLiteral("Stop"));
    ASSERT_TRUE(waitForStatus("Stopped"));
    EXPECT_FALSE(media.open);

    client->callPlayer(QStringLiteral("Next"));
    ASSERT_TRUE(waitForStatus("Playing"));
    EXPECT_EQ(media.played.last(), tracks[1]);
    client->callPlayer(QStringLiteral("Previous"));
    // Status was Playing before this call too, so the wait counts starts instead: Next, Next and
    // Previous make three.
    ASSERT_TRUE(waitUntil([&] { return media.played.size() == 3; }));
    EXPECT_EQ(media.played.last(), tracks[0]);

    // Previous from the first entry reports the list's index error, as the window's button does.
    client->callPlayer(QStringLiteral("Previous"));
    ASSERT_TRUE(waitUntil([&] { return !errorTexts().isEmpty(); }));
    // The first entry has index 0, so one step back asks for -1.
    EXPECT_EQ(errorTexts(), QStringList {platform::listIndexErrorText(-1)});
}

// The desktop's stop must stay stopped: a merely stopped device would be replaced by the next
// entry at the next auto-advance tick. Play then starts the closed track again.
TEST_F(PlayerOnTheBus, StopStaysStoppedThroughTheAdvanceTickAndPlayStartsTheTrackAgain)
{
    // With entry 0 selected, Next plays entry 1, which leaves entry 2 for the advance at the end
    // of the test.
    deck->playlistController().selectByUser(0);
    client->callPlayer(QStringLiteral("Next"));
    ASSERT_TRUE(waitForStatus("Playing"));
    client->callPlayer(QStringLiteral("Stop"));
    ASSERT_TRUE(waitForStatus("Stopped"));
    // NoMode means the device was closed, unlike the Stopped mode that the window's own stop
    // leaves further down.
    EXPECT_EQ(media.mode, MediaMode::NoMode);

    deck->timers().autoAdvanceTick();
    deck->timers().autoAdvanceTick();
    EXPECT_EQ(media.played, QStringList {tracks[1]});
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), 1);

    client->callPlayer(QStringLiteral("Play"));
    ASSERT_TRUE(waitForStatus("Playing"));
    // The same path twice: Play opened the track afresh, from position 0, and did not move on to
    // entry 2.
    EXPECT_EQ(media.played, (QStringList {tracks[1], tracks[1]}));
    EXPECT_EQ(media.position, 0);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join('\n').toStdString();

    // The window's own stop keeps its rule: the device stops and the next tick moves on.
    platform::invokeCommand(deck->window().findChild<QAction*>(QStringLiteral("N8")));
    EXPECT_EQ(media.mode, MediaMode::Stopped);
    deck->timers().autoAdvanceTick();
    EXPECT_EQ(media.played.last(), tracks[2]);
}

TEST_F(PlayerOnTheBus, SetPositionSeeksTheDeviceAndTellsClients)
{
    client->callPlayer(QStringLiteral("Next"));
    ASSERT_TRUE(waitForStatus("Playing"));
    // SetPosition names the track it is meant for, and MPRIS ignores a call whose id isn't the
    // current track's, so the id is read from the player first.
    const QString trackId = mpris_test::asMap(client->getPlayer(QStringLiteral("Metadata")))
                                .value(QStringLiteral("mpris:trackid"))
                                .value<QDBusObjectPath>()
                                .path();
    // The position goes out as a 64-bit integer, the type MPRIS declares for it. 20,000,000
    // microseconds reach the device as 20,000 milliseconds, and the Seeked signal gives
    // microseconds again.
    client->callPlayer(
        QStringLiteral("SetPosition"), {QVariant::fromValue(QDBusObjectPath(trackId)), 20'000'000LL});
    ASSERT_TRUE(waitUntil([&] { return !client->seeks.empty(); }));
    EXPECT_EQ(media.seeks, QList<qint64> {20000});
    EXPECT_EQ(media.mode, MediaMode::Playing);
    EXPECT_EQ(client->seeks.front(), 20'000'000);
}

TEST_F(PlayerOnTheBus, VolumeIsTheVolumeBar)
{
    // The bus volume runs from 0.0 to 1.0 and the bar counts in hundredths: 0.3 sets 30, and 55
    // below is announced as 0.55.
    client->setPlayer(QStringLiteral("Volume"), 0.3);
    ASSERT_TRUE(waitUntil([&] { return deck->window().volumeBar->value() == 30; }));
    EXPECT_EQ(deck->window().levelLabel->text(), QStringLiteral("音量:30%"));

    // Moving the bar in the window is announced too.
    deck->window().volumeBar->setValue(55);
    EXPECT_TRUE(waitUntil([&] {
        return !client->playerChanges.empty()
            && client->playerChanges.back().value(QStringLiteral("Volume")).toDouble() == 0.55;
    }));
}

TEST_F(PlayerOnTheBus, QuitRunsTheCloseStepsSoTheListsAreWritten)
{
    deck->playlistController().addDroppedFiles({path(QStringLiteral("tracks/dropped.mp3"))});
    // The dropped file is so far only in memory, so finding it in the file later shows that
    // quitting wrote it.
    ASSERT_FALSE(programFile(player::kPathListFile).contains("dropped.mp3"));
    client->call(kRootInterface, QStringLiteral("Quit"));
    // The files are read once, straight after the window has gone, so both lists have to be
    // written by then.
    ASSERT_TRUE(waitUntil([&] { return !deck->window().isVisible(); }));
    EXPECT_TRUE(programFile(player::kPathListFile).contains("dropped.mp3"));
    EXPECT_TRUE(programFile(player::kNameListFile).contains("dropped.mp3"));
}

TEST_F(PlayerOnTheBus, RaiseBringsBackAHiddenWindow)
{
    deck->window().hide();
    client->call(kRootInterface, QStringLiteral("Raise"));
    EXPECT_TRUE(waitUntil([&] { return deck->window().isVisible(); }));
}

TEST_F(PlayerOnTheBus, RaiseBringsTheWindowBackFromTheTray)
{
    // Without a tray host the shell minimises instead: Raise brings it back either way.
    deck->shell().hideWindow();
    // A minimised window still counts as visible to Qt, so both conditions are needed to cover the
    // tray and the minimised case.
    const auto shown = [&] { return deck->window().isVisible() && !deck->window().isMinimized(); };
    // The window has to be seen gone first, or the last check could pass without Raise doing
    // anything.
    ASSERT_TRUE(waitUntil([&] { return !shown(); }));
    client->call(kRootInterface, QStringLiteral("Raise"));
    EXPECT_TRUE(waitUntil(shown));
}

} // namespace
