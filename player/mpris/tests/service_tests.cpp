// The MPRIS service on a private session bus (the test runs under dbus-run-session), driven by a
// client on its own connection against a fake player.
#include "BusClient.h"
#include "FakePlayer.h"

#include "player/mpris/MprisService.h"

#include "platform/testing/TestSupport.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace player::mpris;
using mpris_test::BusClient;
using mpris_test::FakePlayer;
using platform::MediaMode;
using testing_support::waitUntil;

// Each test starts with a published service and a client on its own connection. Tests write the
// fake player's state directly, then either read or call through the client, or run refresh() and
// look at the changes the client received. The player is declared first, so it is destroyed after
// the service that was given its hooks.
class Bus : public ::testing::Test {
protected:
    FakePlayer player;
    std::unique_ptr<MprisService> service;
    std::unique_ptr<BusClient> client;

    void SetUp() override
    {
        // The record of shown boxes is shared by the whole test program, so boxes left by an
        // earlier test must go before this one looks at the front entry.
        testing_support::messageBoxes().clear();
        service = std::make_unique<MprisService>(player.hooks());
        ASSERT_TRUE(service->publish());
        // publish() also succeeds under an instance name when the plain one is taken. The client
        // below connects to the plain name, so without this check it could be talking to another
        // player.
        ASSERT_EQ(service->serviceName(), kServiceName);
        client = std::make_unique<BusClient>(kServiceName);
    }

    void TearDown() override
    {
        // The service goes last and gives up the plain name, which the next SetUp needs to get
        // again.
        client.reset();
        service.reset();
    }

    // What the player was asked to do by `send`. Commands run from the event loop after their
    // reply, in order; a Raise sent behind them tells when they are all done.
    QStringList commandsFrom(const std::function<void()>& send)
    {
        // Commands left by an earlier call, above all an old "raise", would end the wait below too
        // soon.
        player.commands.clear();
        send();
        client->call(kRootInterface, QStringLiteral("Raise"));
        EXPECT_TRUE(waitUntil([&] { return player.commands.contains(QStringLiteral("raise")); }));
        QStringList commands = player.commands;
        // The marker is taken out so that callers compare only their own commands; a Raise sent by
        // the caller itself would vanish too.
        commands.removeAll(QStringLiteral("raise"));
        return commands;
    }

    // The id of the current track as the client reads it. With no track the metadata map is empty,
    // and the default values along the chain end in an empty string.
    QString trackId()
    {
        return mpris_test::asMap(client->getPlayer(QStringLiteral("Metadata")))
            .value(QStringLiteral("mpris:trackid"))
            .value<QDBusObjectPath>()
            .path();
    }

    // Needed before a test claims that a signal was not sent, since one still on its way would be
    // missed. A failed assertion here leaves only this helper; the test body runs on.
    void flushSignals() { ASSERT_TRUE(mpris_test::signalsFlushed(player, *service, *client)); }

    // Waits for at least count change signals since the client was made, not since the last wait,
    // so a test passes 1, 2, 3 and then reads the entry at count - 1.
    bool waitForChanges(size_t count)
    {
        return waitUntil([&] { return client->playerChanges.size() >= count; });
    }
};

TEST_F(Bus, TheRootInterfaceNamesThePlayerAndWhatItOpens)
{
    const QVariantMap root = client->getAll(kRootInterface);
    EXPECT_EQ(root.value(QStringLiteral("Identity")).toString(), QStringLiteral("tunedeck"));
    EXPECT_EQ(root.value(QStringLiteral("DesktopEntry")).toString(), QStringLiteral("tunedeck"));
    EXPECT_TRUE(root.value(QStringLiteral("CanQuit")).toBool());
    EXPECT_TRUE(root.value(QStringLiteral("CanRaise")).toBool());
    EXPECT_FALSE(root.value(QStringLiteral("HasTrackList")).toBool());
    EXPECT_EQ(root.value(QStringLiteral("SupportedUriSchemes")).toStringList(), QStringList {"file"});
    const QStringList mimeTypes = root.value(QStringLiteral("SupportedMimeTypes")).toStringList();
    EXPECT_TRUE(mimeTypes.contains(QStringLiteral("audio/mpeg")));
    EXPECT_TRUE(mimeTypes.contains(QStringLiteral("audio/x-ms-wma")));

    const QVariantMap controls = client->getAll(BusClient::playerInterface());
    // No track has been set here, so these three hold even for an idle player, unlike CanPlay,
    // which a later test expects to be false in that state.
    for (const char* name : {"CanControl", "CanGoNext", "CanGoPrevious"})
        EXPECT_TRUE(controls.value(QLatin1String(name)).toBool()) << name;
    EXPECT_EQ(controls.value(QStringLiteral("Rate")).toDouble(), 1.0);
}

TEST_F(Bus, EachMethodRunsTheHandlerOfItsWindowControl)
{
    struct Case {
        const char* method;
        MediaMode mode;
        QStringList expected;
    };
    // An empty expected list means that the call is accepted but nothing reaches the player.
    // PlayPause takes its command from the mode: it toggles while playing or paused, and otherwise
    // starts with "play".
    const Case cases[] = {
        {"Play", MediaMode::Stopped, {"play"}},
        {"Play", MediaMode::NoMode, {"play"}}, // the play button's own error follows
        {"Pause", MediaMode::Playing, {"pauseToggle"}},
        {"Pause", MediaMode::Paused, {}}, // the pause button would resume
        {"Pause", MediaMode::Stopped, {}},
        {"PlayPause", MediaMode::Playing, {"pauseToggle"}},
        {"PlayPause", MediaMode::Paused, {"pauseToggle"}},
        {"PlayPause", MediaMode::Stopped, {"play"}},
        {"PlayPause", MediaMode::NoMode, {"play"}},
        {"Stop", MediaMode::Playing, {"stop"}}, // the menu's stop, not the "stop" button's pause
        {"Next", MediaMode::Playing, {"next"}},
        {"Previous", MediaMode::Stopped, {"previous"}},
    };
    for (const Case& c : cases) {
        // No refresh() follows, so each row relies on the mode being read when the command comes
        // and not from the last announced state.
        player.state.mode = c.mode;
        const QStringList commands = commandsFrom([&] {
            // The reply is checked for the rows without a command as well: a Pause that has
            // nothing to do is still not an error to the client.
            const QDBusMessage reply = client->callPlayer(QLatin1String(c.method));
            EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << c.method;
        });
        EXPECT_EQ(commands, c.expected) << c.method << " in mode " << int(c.mode);
    }
}

TEST_F(Bus, QuitRunsTheExitEntry)
{
    // The fake player only records "quit", so the event loop keeps running and the Raise sent
    // behind it is still served.
    EXPECT_EQ(
        commandsFrom([&] { client->call(kRootInterface, QStringLiteral("Quit")); }), QStringList {"quit"});
}

TEST_F(Bus, AHandlersErrorIsShownInTheErrorBoxAndTheCallerIsNotKeptWaiting)
{
    player.failing = QStringLiteral("play");
    // The reply comes before the handler runs, so it is a normal one although the handler is about
    // to fail. That is also why the box has to be waited for separately.
    const QDBusMessage reply = client->callPlayer(QStringLiteral("Play"));
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(waitUntil([] { return !testing_support::messageBoxes().shown.empty(); }));
    EXPECT_EQ(testing_support::messageBoxes().shown.front().text, QStringLiteral("No MCI device open"));
    // The service goes on answering.
    EXPECT_EQ(client->getPlayer(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
}

TEST_F(Bus, VolumeMapsToTheVolumeControlAndBack)
{
    struct Case {
        double volume;
        int percent;
    };
    // The value is held to 0..1 and turned into whole percent: 0.994 is 99.4 percent and gives 99,
    // -0.5 gives 0 and 1.7 gives 100. A value out of range is corrected, not refused.
    for (const Case c : {Case {0.3, 30}, {0.0, 0}, {1.0, 100}, {0.994, 99}, {-0.5, 0}, {1.7, 100}}) {
        const QStringList commands = commandsFrom([&] {
            EXPECT_EQ(
                client->setPlayer(QStringLiteral("Volume"), c.volume).type(), QDBusMessage::ReplyMessage);
        });
        // Comparing the whole list also shows that one write leads to exactly one command.
        EXPECT_EQ(commands, QStringList {QStringLiteral("volume %1").arg(c.percent)}) << c.volume;
    }
    // The way back: 45 percent reads as 0.45, again without a refresh() in between.
    player.state.volume = 45;
    EXPECT_DOUBLE_EQ(client->getPlayer(QStringLiteral("Volume")).toDouble(), 0.45);
}

TEST_F(Bus, ANewVolumeIsAnnounced)
{
    // The test never calls refresh() itself, so the announcement has to follow from the write
    // alone.
    client->setPlayer(QStringLiteral("Volume"), 0.3);
    ASSERT_TRUE(waitForChanges(1));
    // The signal carries only what changed, so no other property may travel with the volume.
    EXPECT_EQ(client->playerChanges.front().keys(), QStringList {"Volume"});
    EXPECT_DOUBLE_EQ(client->playerChanges.front().value(QStringLiteral("Volume")).toDouble(), 0.3);
}

TEST_F(Bus, SeekMovesFromThePositionAndTellsWhereItLanded)
{
    // Positions in the player are milliseconds, offsets on the bus are microseconds.
    struct Case {
        qint64 at;
        qlonglong offsetUs;
        QStringList expected;
        bool seeked;
    };
    // From 10000 ms, +5'000'000 us lands on 15000 ms. -20'000'000 us would be -10000 ms and
    // becomes 0. +60'000'000 us would be 70000 ms, beyond the 60000 ms track, so it turns into
    // "next" and no Seeked signal is expected.
    const Case cases[] = {
        {10000, 5'000'000, {"seekTo 15000"}, true},
        {10000, -20'000'000, {"seekTo 0"}, true}, // held at the start
        {10000, 60'000'000, {"next"}, false}, // past the end is the next track
    };
    std::vector<qlonglong> announced;
    for (const Case& c : cases) {
        player.playing(QStringLiteral("/music/a.mp3"), 60000, c.at);
        const QStringList commands
            = commandsFrom([&] { client->callPlayer(QStringLiteral("Seek"), {c.offsetUs}); });
        EXPECT_EQ(commands, c.expected) << c.offsetUs;
        if (c.seeked) {
            // The expected signal is taken from where the fake player ended up, converted to
            // microseconds: 15000 ms is announced as 15'000'000.
            announced.push_back(player.position * 1000);
            ASSERT_TRUE(waitUntil([&] { return client->seeks.size() == announced.size(); }));
        }
    }
    // The last row expects no signal, so anything still under way must arrive before the lists are
    // compared.
    flushSignals();
    EXPECT_EQ(client->seeks, announced);
}

TEST_F(Bus, SetPositionSeeksInTheTrackTheClientNamed)
{
    player.playing(QStringLiteral("/music/a.mp3"), 60000, 1000);
    const QString current = trackId();
    // An empty id would make the call below name no track at all.
    ASSERT_FALSE(current.isEmpty());
    EXPECT_EQ(commandsFrom([&] {
        client->callPlayer(
            QStringLiteral("SetPosition"), {QVariant::fromValue(QDBusObjectPath(current)), 30'000'000LL});
    }),
        QStringList {"seekTo 30000"});
    ASSERT_TRUE(waitUntil([&] { return !client->seeks.empty(); }));
    EXPECT_EQ(client->seeks.front(), 30'000'000);

    struct Case {
        QString trackId;
        qlonglong positionUs;
    };
    // Three requests that must be ignored: an id that is not the current track's, a negative
    // position, and 60'000'001'000 us, which is 60'000'001 ms in a track of 60000 ms. Unlike Seek,
    // going past the end does not move to the next track.
    for (const Case& c : {Case {QStringLiteral("/org/tunedeck/track/999"), 5'000'000}, {current, -1},
             {current, 60'000'001'000}}) {
        EXPECT_EQ(commandsFrom([&] {
            client->callPlayer(QStringLiteral("SetPosition"),
                {QVariant::fromValue(QDBusObjectPath(c.trackId)), c.positionUs});
        }),
            QStringList {})
            << c.trackId.toStdString() << " " << c.positionUs;
    }
    flushSignals();
    // The one signal is from the accepted call above; the ignored ones added none.
    EXPECT_EQ(client->seeks.size(), 1u);
}

TEST_F(Bus, NoSeekingUnlessPlaying)
{
    // The position bar takes presses only while a track plays; a client cannot seek otherwise.
    player.playing(QStringLiteral("/music/a.mp3"), 60000, 1000);
    // Set after playing(), which puts the player in the playing mode.
    player.state.mode = MediaMode::Paused;
    // The real id and a position inside the track are used below, so the paused mode is the only
    // reason left to ignore SetPosition.
    const QString current = trackId();
    EXPECT_FALSE(client->getPlayer(QStringLiteral("CanSeek")).toBool());
    EXPECT_EQ(commandsFrom([&] {
        client->callPlayer(QStringLiteral("Seek"), {5'000'000LL});
        client->callPlayer(
            QStringLiteral("SetPosition"), {QVariant::fromValue(QDBusObjectPath(current)), 5'000'000LL});
    }),
        QStringList {});
    flushSignals();
    EXPECT_TRUE(client->seeks.empty());
}

TEST_F(Bus, OpenUriPlaysLocalFilesOnly)
{
    struct Case {
        const char* uri;
        QStringList expected;
        bool refused;
    };
    // The path is percent-decoded, so %20 reaches the player as a space. An empty host and
    // "localhost" both count as local; another scheme or another host is refused.
    const Case cases[] = {
        {"file:///music/Tide%20Clock.wma", {"open /music/Tide Clock.wma"}, false},
        {"file://localhost/music/a.mp3", {"open /music/a.mp3"}, false},
        {"http://example.org/a.mp3", {}, true},
        {"file://otherhost/music/a.mp3", {}, true},
    };
    for (const Case& c : cases) {
        QDBusMessage reply;
        const QStringList commands = commandsFrom(
            [&] { reply = client->callPlayer(QStringLiteral("OpenUri"), {QString::fromLatin1(c.uri)}); });
        EXPECT_EQ(commands, c.expected) << c.uri;
        // A refusal is an error reply, whereas a failing handler shows a box after a normal reply.
        EXPECT_EQ(reply.type() == QDBusMessage::ErrorMessage, c.refused) << c.uri;
    }
}

TEST_F(Bus, PositionIsReadWhenAsked)
{
    player.playing(QStringLiteral("/music/a.mp3"), 60000, 12345);
    // 12345 ms reads as 12'345'000 us, with no refresh() needed first.
    EXPECT_EQ(client->getPlayer(QStringLiteral("Position")).toLongLong(), 12'345'000);
}

TEST_F(Bus, StatusAndTrackAreAnnouncedWhenTheyChange)
{
    EXPECT_EQ(client->getPlayer(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
    EXPECT_TRUE(mpris_test::asMap(client->getPlayer(QStringLiteral("Metadata"))).isEmpty());
    EXPECT_FALSE(client->getPlayer(QStringLiteral("CanPlay")).toBool());

    player.playing(QStringLiteral("/music/Tide Clock.wma"), 61000);
    service->refresh();
    ASSERT_TRUE(waitForChanges(1));
    const QVariantMap started = client->playerChanges[0];
    EXPECT_EQ(started.value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    for (const char* name : {"CanPlay", "CanPause", "CanSeek"})
        EXPECT_TRUE(started.value(QLatin1String(name)).toBool()) << name;
    const QVariantMap metadata = mpris_test::asMap(started.value(QStringLiteral("Metadata")));
    const QString firstTrack
        = metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
    EXPECT_FALSE(firstTrack.isEmpty());
    // The announced id and the one read on request must agree, or a client could not use it for
    // SetPosition.
    EXPECT_EQ(firstTrack, trackId());
    EXPECT_EQ(metadata.value(QStringLiteral("mpris:length")).toLongLong(), 61'000'000);
    // The title expected here is the file name with its extension, while the URL below has its
    // space encoded.
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Tide Clock.wma"));
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:url")).toString(),
        QStringLiteral("file:///music/Tide%20Clock.wma"));

    player.state.mode = MediaMode::Paused;
    service->refresh();
    ASSERT_TRUE(waitForChanges(2));
    EXPECT_EQ(client->playerChanges[1].value(QStringLiteral("PlaybackStatus")).toString(),
        QStringLiteral("Paused"));
    EXPECT_FALSE(client->playerChanges[1].value(QStringLiteral("CanSeek")).toBool());
    // Pausing keeps the same track, so its metadata is not sent again.
    EXPECT_FALSE(client->playerChanges[1].contains(QStringLiteral("Metadata")));

    player.playing(QStringLiteral("/music/Lantern Waltz.mp3"), 30000);
    service->refresh();
    ASSERT_TRUE(waitForChanges(3));
    const QVariantMap second = mpris_test::asMap(client->playerChanges[2].value(QStringLiteral("Metadata")));
    EXPECT_NE(second.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(), firstTrack);

    // Nothing changed: nothing is sent. The volume change behind it is the one next signal.
    service->refresh();
    player.state.volume = 70;
    service->refresh();
    ASSERT_TRUE(waitForChanges(4));
    // Had the idle refresh() sent anything, that signal would sit at index 3 instead of the
    // volume's.
    EXPECT_EQ(client->playerChanges[3].keys(), QStringList {"Volume"});
}

TEST_F(Bus, ASecondPlayerTakesAnInstanceName)
{
    FakePlayer other;
    // A connection of its own is needed because the default session connection is shared within
    // the process, and the first service already uses it.
    const QString connection = QStringLiteral("second-player");
    {
        MprisService second(other.hooks());
        ASSERT_TRUE(second.publish(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection)));
        // Both players live in this process, so the suffix is the test's own process id.
        EXPECT_EQ(second.serviceName(),
            kServiceName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid()));
        BusClient secondClient(second.serviceName());
        EXPECT_EQ(
            secondClient.getPlayer(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
        EXPECT_TRUE(client->hasOwner(second.serviceName()));
    }
    // Qt keeps a named connection open until it is closed by name. This comes after the inner
    // scope, once the service and client using the second player are gone.
    QDBusConnection::disconnectFromBus(connection);
    EXPECT_TRUE(waitUntil([&] {
        return !client->hasOwner(
            kServiceName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid()));
    }));
    EXPECT_TRUE(client->hasOwner(kServiceName));
}

TEST_F(Bus, ThePlainNameIsFreeAgainWhenThePlayerGoes)
{
    // TearDown resets the pointer again, which does nothing once it is empty.
    service.reset();
    EXPECT_TRUE(waitUntil([&] { return !client->hasOwner(kServiceName); }));
}

} // namespace
