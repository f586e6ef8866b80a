// The collapse rule of "隐藏" and the game launcher.
#include "player/shell/GameLauncher.h"
#include "player/shell/WindowCollapse.h"

#include "platform/core/Folders.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace player;

// The pair 501 and 500 pins the border, since 500 itself is not above the limit. 536, the expanded
// height, must collapse again, or the button would stop alternating.
TEST(WindowCollapse, OuterHeightRule)
{
    const struct {
        int outer, next;
    } cases[] = {
        {600, 180}, // the window at start: client 537 plus menu and frame
        {501, 180},
        {500, 536},
        {180, 536},
        {0, 536},
        {536, 180},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextOuterHeight(c.outer), c.next) << c.outer;
}

// Follows the client height through three presses: 537 + (180 - 600) = 117, then 117 + (536 - 180)
// = 473, then back to 117. Adding the frame of 63 gives the outer heights 180, 536 and 180.
TEST(WindowCollapse, PressingTwiceAfterStartCollapsesThenExpands)
{
    // The frame (title, menu, borders) stays 63 pixels whatever the client's height.
    constexpr int frame = 63;
    int client = 537;
    client = clientHeightFor(nextOuterHeight(client + frame), client + frame, client);
    EXPECT_EQ(client + frame, 180);
    client = clientHeightFor(nextOuterHeight(client + frame), client + frame, client);
    EXPECT_EQ(client + frame, 536);
    client = clientHeightFor(nextOuterHeight(client + frame), client + frame, client);
    EXPECT_EQ(client + frame, 180);
}

namespace {

// Gives each test a temporary folder for its games and a list of the programs that would have been
// started.
class GameLauncherTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void makeGame(const QString& name, bool executable)
    {
        QFile f(dir.filePath(platform::executableName(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        // The owner's execute bit is added to the existing permissions; without it the file is
        // there but does not count as a game.
        if (executable)
            f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    // The callback replaces the real process start and notes the path. It captures the fixture, so
    // the launcher must not outlive the test.
    GameLauncher launcher(const QString& folder = {})
    {
        return GameLauncher(folder, [this](const QString& program) {
            started << program;
            return true;
        });
    }

    QTemporaryDir dir;
    QStringList started;
};

} // namespace

TEST_F(GameLauncherTest, StartsEachGameByItsBareNameInTheFolder)
{
    makeGame(QStringLiteral("brickduel"), true);
    makeGame(QStringLiteral("bricksolo"), true);
    GameLauncher games = launcher(dir.path());
    games.startDuelGame();
    games.startSoloGame();
    EXPECT_EQ(started,
        (QStringList {dir.filePath(platform::executableName(QStringLiteral("brickduel"))),
            dir.filePath(platform::executableName(QStringLiteral("bricksolo")))}));
}

// Covers two refusals: brickduel does not exist, and bricksolo exists without the execute bit. In
// neither case may the callback be reached.
TEST_F(GameLauncherTest, MissingOrNonExecutableGameDoesNothing)
{
    makeGame(QStringLiteral("bricksolo"), false);
    GameLauncher games = launcher(dir.path());
    EXPECT_FALSE(games.start(QStringLiteral("brickduel")));
    EXPECT_FALSE(games.start(QStringLiteral("bricksolo")));
    EXPECT_TRUE(started.isEmpty());
}

// The launcher is made before the folder changes and before the game exists, so the second start
// succeeds only if folder and file are looked up anew at that moment.
TEST_F(GameLauncherTest, WithoutAFolderTheCurrentFolderCountsAtEachStart)
{
    const QString before = QDir::currentPath();
    GameLauncher games = launcher();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_FALSE(games.start(QStringLiteral("brickduel")));
    makeGame(QStringLiteral("brickduel"), true);
    EXPECT_TRUE(games.start(QStringLiteral("brickduel")));
    // The current folder belongs to the whole process, so it is put back before an assertion that
    // could leave the test early.
    QDir::setCurrent(before);
    ASSERT_EQ(started.size(), 1);
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, which would make equal files differ in text.
    EXPECT_EQ(QFileInfo(started[0]).canonicalFilePath(),
        QFileInfo(dir.filePath(platform::executableName(QStringLiteral("brickduel")))).canonicalFilePath());
}

TEST_F(GameLauncherTest, RealStartRunsTheProcessDetached)
{
    // A stand-in game that leaves a mark, started the way the menu starts it.
    const QString mark = dir.filePath(QStringLiteral("started"));
    QFile f(dir.filePath(platform::executableName(QStringLiteral("bricksolo"))));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\ntouch \"" + mark.toUtf8() + "\"\n");
    // Closed before the start, so that the script is fully written and no longer open for writing
    // when it is run.
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    // No callback is passed, so this launcher uses its own way of starting a program.
    GameLauncher games(dir.path());
    games.startSoloGame();
    const QDeadlineTimer deadline(10000);
    // A detached process gives the test nothing to wait on, so it looks for the mark every 10 ms
    // for up to 10 seconds.
    while (!QFile::exists(mark) && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(mark));
}
