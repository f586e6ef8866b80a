// Without a session bus the player starts and works as before, and says nothing about it.
#include "FakePlayer.h"

#include "player/mpris/FirstPaint.h"
#include "player/mpris/PlayerBus.h"
#include "player/tests/FakeMedia.h"
#include "player/tests/PlayerFixture.h"

#include "player/PlayerWindow.h"

#include <QDBusConnection>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace player::mpris;
using testing_support::waitUntil;

// Everything Qt prints while it lives.
class PrintedMessages {
public:
    // The collected texts are static and outlast each object, so they are cleared here or a second
    // collector would start with the first one's messages. The handler that was installed before
    // is kept for the destructor to put back.
    PrintedMessages()
    {
        texts().clear();
        previous_ = qInstallMessageHandler(&PrintedMessages::collect);
    }
    ~PrintedMessages() { qInstallMessageHandler(previous_); }
    // A message handler is a plain function with no object to write to, so the texts sit in a
    // static list that the handler and the tests both reach.
    static QStringList& texts()
    {
        static QStringList list;
        return list;
    }

private:
    // Keeps the text alone and passes nothing on, so nothing reaches the previous handler while a
    // collector lives.
    static void collect(QtMsgType, const QMessageLogContext&, const QString& text) { texts() << text; }
    QtMessageHandler previous_;
};

// Message boxes are cleared and the collector installed before publish(), so whatever the failed
// attempt says is caught. refresh() is called on the unpublished service as well, because it too
// has to stay silent when there is no bus.
void expectSilentlyOff(MprisService& service, const QDBusConnection& bus)
{
    testing_support::messageBoxes().clear();
    PrintedMessages printed;
    EXPECT_FALSE(service.publish(bus));
    EXPECT_FALSE(service.published());
    service.refresh();
    EXPECT_EQ(PrintedMessages::texts(), QStringList {});
    EXPECT_TRUE(testing_support::messageBoxes().shown.empty());
}

// Run by the player_mpris_no_bus_tests entry, whose bus address names no socket.
class NoSessionBus : public player_test::PlayerFixture {
protected:
    void SetUp() override
    {
        // An unset variable reads as empty and skips too. The skip returns before the base set-up
        // runs, and the test body is then not run.
        if (!qgetenv("DBUS_SESSION_BUS_ADDRESS").contains("/nonexistent/"))
            GTEST_SKIP() << "needs a session bus address that leads nowhere";
        PlayerFixture::SetUp();
    }
};

TEST_F(NoSessionBus, TheServiceStaysOffWithoutAWord)
{
    mpris_test::FakePlayer player;
    MprisService service(player.hooks());
    expectSilentlyOff(service, QDBusConnection::sessionBus());
}

TEST_F(NoSessionBus, ThePlayerStartsAndPlaysAsBefore)
{
    writeProgramFile(player::kPathListFile, path(QStringLiteral("tracks/a.mp3")).toLocal8Bit() + "\r\n");
    writeProgramFile(player::kNameListFile, "a.mp3\r\n");
    player_test::FakeMedia media;
    player::PlayerOptions withBus = options({}, &media);
    withBus.publishOnBus = true;
    // Installed before the player is built, so messages from its construction count as well as
    // those from the attempt to publish.
    PrintedMessages messages;
    auto deck = std::make_unique<player::Tunedeck>(withBus);
    bool attempted = false;
    // Queued once more, so it runs after the composition's own first-paint work.
    runAfterFirstPaint(&deck->window(), [&] { QTimer::singleShot(0, [&] { attempted = true; }); });
    deck->window().show();
    // Without this wait the null check below would prove nothing: busService() could be null
    // merely because publishing had not been tried yet.
    ASSERT_TRUE(waitUntil([&] { return attempted; }));
    EXPECT_EQ(deck->busService(), nullptr);
    // Qt's tray icon warns on the offscreen platform; nothing may speak of the bus.
    const QStringList aboutTheBus
        = PrintedMessages::texts().filter(QStringLiteral("bus"), Qt::CaseInsensitive);
    EXPECT_EQ(aboutTheBus, QStringList {}) << aboutTheBus.join(QLatin1Char('\n')).toStdString();

    // Nothing is selected yet, so Next moves to the first entry, the only one in the list.
    deck->window().nextButton->click();
    EXPECT_EQ(media.played, QStringList {path(QStringLiteral("tracks/a.mp3"))});
    EXPECT_EQ(errorTexts(), QStringList {});
}

// Uses a private connection to a dead address instead of the fixture, so it runs whatever session
// bus the environment has.
TEST(UnreachableBus, TheServiceStaysOffWithoutAWord)
{
    mpris_test::FakePlayer player;
    MprisService service(player.hooks());
    const QString name = QStringLiteral("unreachable");
    expectSilentlyOff(
        service, QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/tunedeck-bus"), name));
    // Qt keeps a named connection until it is disconnected by that name.
    QDBusConnection::disconnectFromBus(name);
}

} // namespace
