// The saved-game slots on their own: a save changes nothing, a load puts the record into the game
// in any state and leaves it paused, and a slot that fails leaves the game as it was.
#include "solo/CloseQuestion.h"
#include "solo/SavedGames.h"
#include "solo/SoloGame.h"
#include "solo/tests/ScriptedRandom.h"
#include "solo/tests/support/SavedProgress.h"
#include "solo/tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace solo {
namespace {

class SavedGamesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir::setCurrent(current.path())); } // slots live there
    void TearDown() override { QDir::setCurrent(previous); }

    static SoloProgress stored()
    {
        SoloProgress p;
        buildWalledBoard(p.board);
        p.nextShape = 3;
        p.level = 5;
        p.score = 4321;
        p.levelScore = 21;
        p.board.at(7, 27) = Cell {true, 0x00FF00};
        return p;
    }
    const QString previous = QDir::currentPath();
    QTemporaryDir current;
    testing::ScriptedRandom random;
    QTemporaryDir programFolder; // no marker: the slots stay in the current folder
    const platform::UserFiles portable {
        programFolder.path() + QLatin1Char('/'), platform::UserEnvironment {}};
};

// A load ends paused in every state; an idle game is started first, which begins a game for the
// close question; `pausedByLoad` tells the window whether the load itself paused it.
TEST_F(SavedGamesTest, LoadInEveryState)
{
    struct Case {
        const char* what;
        std::function<void(SoloGame&)> reach;
        bool pausedByLoad;
        bool startedByLoad;
        PiecePlace piece; // the falling piece stays where it was
    };
    const Case cases[] = {
        {"before the first game", [](SoloGame&) {}, true, true, PiecePlace {}},
        {"running",
            [](SoloGame& g) {
                g.start();
                g.tick();
                g.tick();
            },
            true, false, PiecePlace {10, 3}},
        {"paused",
            [](SoloGame& g) {
                g.start();
                g.tick();
                g.pause();
            },
            false, false, PiecePlace {10, 2}},
        {"after a game over",
            [](SoloGame& g) {
                g.start();
                ASSERT_TRUE(g.land().gameOver);
            },
            true, true, PiecePlace {}},
    };
    testing::writeFile(QStringLiteral("Save3.dat"), testing::saveFileBytes(stored()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoloGame game(random);
        CloseQuestion closeQuestion;
        SavedGames saved(game, closeQuestion, portable);
        c.reach(game);
        EXPECT_EQ(saved.load(QStringLiteral("Save3.dat")).pausedByLoad, c.pausedByLoad);
        EXPECT_TRUE(game.isPaused());
        testing::expectProgress(game, stored());
        EXPECT_EQ(game.position(), c.piece);
        // The game the load had to start is a game begun; the others were told by their start.
        EXPECT_EQ(closeQuestion.asks(), c.startedByLoad);
    }
}

// Saving works in any state and changes nothing; what it wrote loads back.
TEST_F(SavedGamesTest, SaveChangesNothingAndLoadsBack)
{
    SoloGame game(random);
    CloseQuestion closeQuestion;
    SavedGames saved(game, closeQuestion, portable);
    game.start();
    game.tick();
    game.restoreProgress(stored());
    saved.save(QStringLiteral("Default.dat"));
    EXPECT_TRUE(game.isRunning());
    EXPECT_EQ(game.position(), (PiecePlace {10, 2}));
    EXPECT_FALSE(closeQuestion.asks());

    SoloGame other(random);
    SavedGames otherSaved(other, closeQuestion, portable);
    otherSaved.load(QStringLiteral("Default.dat"));
    testing::expectProgress(other, stored());
}

// A slot that fails throws the error the player is shown and leaves the game and the close
// question as they were.
TEST_F(SavedGamesTest, AFailedLoadChangesNothing)
{
    testing::writeFile(QStringLiteral("Save1.dat"), QByteArray(100, '\0'));
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "idle");
        SoloGame game(random);
        CloseQuestion closeQuestion;
        SavedGames saved(game, closeQuestion, portable);
        if (running)
            game.start();
        const SoloProgress before = game.progress();
        const SoloGame::Phase phase = game.phase();
        for (const char* slot : {"Save1.dat", "Save4.dat"}) {
            EXPECT_THROW(saved.load(QLatin1String(slot)), SaveFileError) << slot;
            EXPECT_EQ(game.phase(), phase);
            testing::expectProgress(game, before);
            EXPECT_FALSE(closeQuestion.asks());
        }
    }
}

} // namespace
} // namespace solo
