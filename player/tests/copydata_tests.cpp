// Handing the running player a file over its copy-data socket.
#include "FakeMedia.h"
#include "PlayerFixture.h"

#include "player/CopyDataServer.h"

#include "platform/banner/ScrollingBanner.h"

#include "platform/text/Ansi.h"

#include <QCoreApplication>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using player_test::FakeMedia;
using player_test::PlayerFixture;

// The fixture starts no server itself. A test either builds a whole player with makePlayer, whose
// own server takes the socket name, or starts a bare CopyDataServer with its own handlers.
class CopyData : public PlayerFixture {
protected:
    // The client blocks until the player answers, so it runs beside the event loop. The player
    // answers first and posts the handling, so delivering what was posted handles the text.
    static bool send(const QString& name, const QByteArray& text)
    {
        // The lambda copies name and text, so the worker thread shares no strings with the test.
        auto sent = std::async(std::launch::async, [name, text] { return player::sendCopyData(name, text); });
        // The server answers from this thread's event loop, so calling get() straight away would
        // block the very loop the client is waiting on.
        testing_support::waitUntil(
            [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000);
        QCoreApplication::sendPostedEvents();
        return sent.get();
    }
};

TEST_F(CopyData, PlaysTheTextAfterTheFirstBlankAndLeavesThePlaylist)
{
    // Both lists are written before makePlayer so the player starts with one known entry, which
    // the checks at the end compare against.
    writeProgramFile(player::kPathListFile, "/m/t0.mp3\r\n");
    writeProgramFile(player::kNameListFile, "t0.mp3\r\n");
    FakeMedia media;
    auto deck = makePlayer({}, &media);
    ASSERT_TRUE(deck->copyDataServer().listening());
    const QString name = player::copyDataSocketName();
    EXPECT_TRUE(name.startsWith(path(QStringLiteral("run"))));

    // Only the first blank splits the text: "C:\x.exe" is dropped and "C:\a b.mp3" keeps its own
    // blank.
    ASSERT_TRUE(send(name, platform::toAnsi(QStringLiteral("C:\\x.exe C:\\a b.mp3"))));
    EXPECT_EQ(media.played, QStringList {"C:\\a b.mp3"});
    ASSERT_TRUE(send(name, platform::toAnsi(QStringLiteral("/prog /music/a b.mp3"))));
    EXPECT_EQ(media.played.last(), QStringLiteral("/music/a b.mp3"));
    // With no blank in the text there is nothing to cut off, so the whole of it is played as the
    // path.
    ASSERT_TRUE(send(name, platform::toAnsi(QStringLiteral("/music/歌曲.wma"))));
    EXPECT_EQ(media.played.last(), QStringLiteral("/music/歌曲.wma"));

    EXPECT_EQ(deck->playlist().paths.items(), QStringList {"/m/t0.mp3"});
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), -1);
    EXPECT_EQ(deck->window().banner->text(), player::kBannerInitialText);
}

TEST_F(CopyData, AFileThatCannotOpenIsReportedAndTheClientStillGetsItsAnswer)
{
    FakeMedia media;
    // The quotes belong to the key because the player passes them on unstripped; without them the
    // fake would not match and no error would show.
    media.unplayable.insert(QStringLiteral("\"/q/x.mp3\""));
    auto deck = makePlayer({}, &media);
    ASSERT_TRUE(send(player::copyDataSocketName(), "prog \"/q/x.mp3\""));
    EXPECT_EQ(errorTexts(), QStringList {"The device cannot open \"/q/x.mp3\""});
}

TEST_F(CopyData, CommandsAreAnsweredAndOnlyRaiseDoesAnything)
{
    const QString name = player::copyDataSocketName();
    player::CopyDataServer server;
    QStringList texts;
    int raised = 0;
    server.onCopyData = [&](const QByteArray& text) { texts << QString::fromLatin1(text); };
    server.onRaise = [&] { ++raised; };
    ASSERT_TRUE(server.start(name));

    // One connection: a command, an unknown command, a text, and the raise again.
    auto sent = std::async(std::launch::async, [name] {
        player::CopyDataClient client;
        if (!client.connectTo(name, 5000))
            return 0;
        int answers = 0;
        // The explicit length 11 counts ten characters and the zero that ends the message; without
        // it QByteArray would stop before that zero.
        for (const QByteArray& message :
            {player::commandMessage(player::kRaiseCommand), player::commandMessage("dance"),
                QByteArray("p /a b.mp3\0", 11), player::commandMessage(player::kRaiseCommand)})
            answers += client.send(message, 5000) ? 1 : 0;
        return answers;
    });
    testing_support::waitUntil(
        [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000);
    // An answer can arrive before its message is handled, so posted work is delivered before the
    // counts are checked.
    QCoreApplication::sendPostedEvents();
    // Four answers show that the unknown command is acknowledged too, though it neither raises the
    // player nor reaches onCopyData.
    EXPECT_EQ(sent.get(), 4);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(texts, QStringList {"p /a b.mp3"});
}

TEST_F(CopyData, ASecondPlayerDoesNotTakeTheNameFromTheFirst)
{
    const QString name = player::copyDataSocketName();
    player::CopyDataServer first, second;
    QStringList received;
    first.onCopyData = [&](const QByteArray& text) { received << QString::fromLatin1(text); };
    ASSERT_TRUE(first.start(name));
    // The first server is still listening, so start reports false and leaves the socket file in
    // place; the text sent next must still reach the first.
    EXPECT_FALSE(second.start(name));
    EXPECT_FALSE(second.listening());
    ASSERT_TRUE(send(name, "a b"));
    EXPECT_EQ(received, QStringList {"a b"});
}

TEST_F(CopyData, ASocketLeftByAKilledPlayerIsReplaced)
{
    const QString name = player::copyDataSocketName();
    // A bound socket that nobody listens on any more: what a killed player leaves.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = name.toLocal8Bit();
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    // bind creates the socket file and close does not remove it. As listen is never called, a
    // connection attempt is refused, which sets this case apart from a live player.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(name));

    player::CopyDataServer server;
    QStringList received;
    server.onCopyData = [&](const QByteArray& text) { received << QString::fromLatin1(text); };
    ASSERT_TRUE(server.start(name));
    ASSERT_TRUE(send(name, "x y"));
    EXPECT_EQ(received, QStringList {"x y"});
}

TEST_F(CopyData, OnlyTheOwnerCanConnect)
{
    const QString name = player::copyDataSocketName();
    player::CopyDataServer server;
    ASSERT_TRUE(server.start(name));
    const auto permissions = QFile::permissions(name);
    // On Linux, connecting to a Unix socket needs write permission on it. Mode 0600 passes this
    // mask, while 0660 fails on the group's write bit; group read alone is not checked.
    EXPECT_FALSE(permissions & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::WriteGroup));
}

} // namespace
