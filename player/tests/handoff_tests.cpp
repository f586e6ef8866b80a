// A second start hands its file to the running copy and ends, so only one copy keeps the playlist.
#include "FakeMedia.h"
#include "PlayerFixture.h"

#include "player/CopyDataServer.h"
#include "player/HandOff.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/text/Ansi.h"

#include <QCoreApplication>
#include <QProcess>
#include <future>

namespace {

using player_test::FakeMedia;
using player_test::PlayerFixture;

class HandOff : public PlayerFixture {
protected:
    FakeMedia media;

    // The client blocks until the copy answers, so it runs beside the event loop.
    static bool handOff(const QStringList& arguments, const QString& currentFolder)
    {
        auto done = std::async(std::launch::async, [arguments, currentFolder] {
            return player::handToRunningCopy(player::copyDataSocketName(), arguments, currentFolder);
        });
        testing_support::waitUntil(
            [&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 15000);
        QCoreApplication::sendPostedEvents(); // the copy answers first and plays afterwards
        return done.get();
    }

    std::unique_ptr<player::Tunedeck> runningCopy()
    {
        writeProgramFile(player::kPathListFile, "/m/t0.mp3\r\n");
        writeProgramFile(player::kNameListFile, "t0.mp3\r\n");
        auto deck = makePlayer({}, &media);
        EXPECT_TRUE(deck->copyDataServer().listening());
        return deck;
    }

    void expectPlaylistAndBannerUnchanged(player::Tunedeck& deck)
    {
        EXPECT_EQ(deck.playlist().paths.items(), QStringList {"/m/t0.mp3"});
        EXPECT_EQ(deck.playlist().names.items(), QStringList {"t0.mp3"});
        EXPECT_EQ(deck.window().banner->text(), player::kBannerInitialText);
    }
};

TEST(HandOverText, ProgramNameBlankAndTheAbsolutePath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/music/a b.mp3", "tunedeck /music/a b.mp3"},
        {"a.mp3", "tunedeck /home/me/a.mp3"},
        {"sub/歌曲.wma", "tunedeck /home/me/sub/歌曲.wma"},
    };
    for (const auto& [file, text] : cases)
        EXPECT_EQ(player::handOverText(QString::fromUtf8(file), QStringLiteral("/home/me/")),
            platform::toAnsi(QString::fromUtf8(text)))
            << file;
}

TEST_F(HandOff, TheRunningCopyPlaysTheFileAndComesToTheFrontWithPlaylistAndBannerUnchanged)
{
    auto deck = runningCopy();
    deck->window().showMinimized();
    ASSERT_TRUE(handOff({QStringLiteral("/opt/tunedeck"), QStringLiteral("sub/a b.mp3")}, path("tracks")));
    EXPECT_EQ(media.played, QStringList {path("tracks/sub/a b.mp3")});
    EXPECT_TRUE(deck->window().isVisible());
    EXPECT_FALSE(deck->window().isMinimized());
    expectPlaylistAndBannerUnchanged(*deck);
}

TEST_F(HandOff, WithoutAFileTheRunningCopyOnlyComesToTheFront)
{
    auto deck = runningCopy();
    deck->window().hide();
    ASSERT_TRUE(handOff({QStringLiteral("tunedeck")}, path("tracks")));
    EXPECT_TRUE(deck->window().isVisible());
    EXPECT_TRUE(media.played.isEmpty());
    EXPECT_FALSE(media.open);
    expectPlaylistAndBannerUnchanged(*deck);
}

TEST_F(HandOff, WithNoCopyRunningTheStartGoesOn)
{
    EXPECT_FALSE(handOff({QStringLiteral("tunedeck"), QStringLiteral("/m/a.mp3")}, path("tracks")));
    EXPECT_FALSE(QFile::exists(player::copyDataSocketName()));
}

TEST_F(HandOff, AFileThatCannotPlayIsReportedByTheRunningCopyAndTheSenderStillEnds)
{
    auto deck = runningCopy();
    media.unplayable.insert(QStringLiteral("/q/x.mp3"));
    ASSERT_TRUE(handOff({QStringLiteral("tunedeck"), QStringLiteral("/q/x.mp3")}, path("tracks")));
    EXPECT_EQ(errorTexts(), QStringList {"The device cannot open /q/x.mp3"});
    expectPlaylistAndBannerUnchanged(*deck);
}

// The real program as the second start: it must end on its own, with exit code 0, once the running
// copy has the file.
TEST_F(HandOff, ASecondTunedeckWithAFileEndsAtOnceAndTheFirstPlaysIt)
{
    const QString program = testing_support::distFolder() + QStringLiteral("tunedeck");
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    auto deck = runningCopy();
    const QString file = path("tracks/song.mp3");

    for (const QStringList& arguments : {QStringList {file}, QStringList {}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        deck->window().hide();
        QProcess second;
        second.setWorkingDirectory(path("tracks"));
        second.start(program, arguments);
        ASSERT_TRUE(second.waitForStarted(10000));
        // A bound against a second window that never ends: it would be the fault itself.
        const bool ended
            = testing_support::waitUntil([&] { return second.state() == QProcess::NotRunning; }, 20000);
        if (!ended) {
            second.kill();
            second.waitForFinished(5000);
        }
        ASSERT_TRUE(ended);
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
        // The second start ends on the answer; the running copy comes forward after it.
        EXPECT_TRUE(testing_support::waitUntil([&] { return deck->window().isVisible(); }));
    }
    EXPECT_EQ(media.played, QStringList {file});
    expectPlaylistAndBannerUnchanged(*deck);
}

} // namespace
