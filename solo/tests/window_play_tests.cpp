// Play through the window: the gravity and landing timers, keys mapped through the bindings into
// the game, and what a landing shows and plays. The rules themselves are the model's
// (game_model_tests.cpp); here only their wiring.
#include "platform/keys/VirtualKeys.h"
#include "platform/media/MediaDevice.h"
#include "platform/testing/TestSupport.h"
#include "solo/GameTexts.h"
#include "solo/LevelLabel.h"
#include "solo/tests/WindowTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace solo {
namespace {

using platform::MsgResult;
using testing::expectState;
using testing::Falling;
using testing::IdleAfterGameOver;
using testing::IdleBeforeFirstGame;
using testing::LandingPending;
using testing::MenuState;
using testing::Paused;
using testing::WindowTest;
using testing_support::messageBoxes;

constexpr int KeyA = 65;

// From level 8 on the gravity is set to 1 ms, which the timers' 10 ms floor makes one row per
// 10 ms.
TEST_F(WindowTest, GravityIntervalIsSetFromTheLevelAtEachTick)
{
    struct Case {
        int level, interval, tick;
    };
    const Case cases[]
        = {{1, 350, 350}, {3, 150, 150}, {4, 101, 101}, {7, 26, 26}, {8, 1, 10}, {9, 1, 10}, {20, 1, 10}};
    start();
    const auto* gravity = control<platform::Timer>("MainTimer");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        game().setLevel(c.level);
        window->gravityTick();
        EXPECT_EQ(gravity->interval(), c.interval);
        EXPECT_EQ(gravity->tickInterval(), c.tick);
    }
}

TEST_F(WindowTest, FirstTickMovesThePieceAndRefreshesTheLabels)
{
    start(BarShape, 2);
    EXPECT_EQ(game().shape(), BarShape);
    EXPECT_EQ(game().nextShape(), 2);
    EXPECT_EQ(game().position(), (PiecePlace {10, 1}));
    setScores(1234, 0);
    game().setLevel(4);
    window->gravityTick();
    EXPECT_EQ(game().position(), (PiecePlace {10, 2}));
    EXPECT_EQ(label("LabelScore")->text(), QStringLiteral("得分: 1234"));
    EXPECT_EQ(control<LevelLabel>("LabelLevel")->text(), QStringLiteral("4"));
}

// A key press cancels a pending landing: the landing timer follows the game. Left alone, the
// armed timer lands the piece by itself.
TEST_F(WindowTest, KeysCancelThePendingLandingAndTheTimerLandsIt)
{
    start();
    fallUntilBlocked();
    window->gravityTick();
    expectState(*this, LandingPending);
    window->handleGameKey(KeyA); // bound to nothing
    expectState(*this, Falling);
    EXPECT_EQ(game().score(), 0) << "nothing landed";

    window->gravityTick();
    ASSERT_TRUE(testing_support::waitUntil([this] { return game().score() == 15; }, 5000));
    EXPECT_EQ(game().position(), (PiecePlace {10, 1}));
    expectState(*this, Falling);
}

// Real key events reach the game through the window's key mapping and the bindings in force; a
// key that lands the piece leaves the game falling with the next one.
TEST_F(WindowTest, KeyEventsActThroughTheBindings)
{
    start(SquareShape, SquareShape);
    pressKey(Qt::Key_Left);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(game().position(), (PiecePlace {9, 2}));

    KeyBindings bound = keys();
    bound.right = KeyA;
    solo->playOptions().setKeys(bound);
    pressKey(Qt::Key_A);
    EXPECT_EQ(game().position(), (PiecePlace {10, 2})) << "A now moves right";
    pressKey(Qt::Key_Right);
    EXPECT_EQ(game().position(), (PiecePlace {10, 2})) << "the arrow no longer does";

    pressKey(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(game().score(), 15);
    EXPECT_TRUE(game().board().at(10, 26).filled);
    expectState(*this, Falling);
}

// A landing that raises the level says so, with the text for the level it landed at.
TEST_F(WindowTest, LevelUpShowsItsMessage)
{
    start(BarShape, SquareShape);
    fillRowsExcept(24, 27, 11);
    setScores(50000, 8400);
    window->handleGameKey(keys().drop);
    ASSERT_EQ(game().level(), 2);
    EXPECT_EQ(message(), QString::fromUtf8(texts::LevelUpText(1)) + QStringLiteral("1关！"));
}

// At the fastest gravity the blocked piece is found every 10 ms; re-arming the landing timer must
// not restart its 50 ms, or the piece would never land.
TEST_F(WindowTest, LandingAtTheFastestGravityStillComes)
{
    game().setLevel(9);
    start();
    ASSERT_TRUE(testing_support::waitUntil([this] { return game().score() == 15; }, 10000));
    EXPECT_TRUE(game().board().at(10, 26).filled && game().board().at(11, 27).filled)
        << "the square lies on the floor";
}

TEST_F(WindowTest, LevelLabelKeepsTheOldLevelUntilTheFirstTick)
{
    LevelLabel* level = control<LevelLabel>("LabelLevel");
    game().setLevel(2);
    start();
    window->gravityTick();
    EXPECT_EQ(level->text(), QStringLiteral("2"));
    window->landPiece(); // anchor row 2: game over
    EXPECT_EQ(game().level(), 1);
    EXPECT_EQ(level->text(), QStringLiteral("2")) << "after the game over";
    start();
    EXPECT_EQ(level->text(), QStringLiteral("2")) << "after the start";
    window->gravityTick();
    EXPECT_EQ(level->text(), QStringLiteral("1"));
}

// Which effect is heard: each one cuts off the one before, so the device holds the last file a
// landing played. The files are empty stand-ins in a program folder of the test's own.
TEST_F(WindowTest, SoundEffectFiles)
{
    struct Case {
        const char* what;
        bool soundOn;
        std::vector<const char*> missing; // effect files left out of the folder
        std::function<void(WindowTest&)> play;
        const char* heard; // nullptr: nothing played
    };
    const auto plainLanding = [](WindowTest& t) {
        t.start(SquareShape, SquareShape);
        t.window->handleGameKey(t.keys().drop);
    };
    const auto rowClear = [](WindowTest& t) {
        t.start(BarShape, SquareShape);
        t.fillRowsExcept(27, 27, 11);
        t.window->handleGameKey(t.keys().drop);
    };
    const auto levelUp = [](WindowTest& t) {
        t.start(BarShape, SquareShape);
        t.fillRowsExcept(24, 27, 11);
        t.setScores(0, 8400);
        t.window->handleGameKey(t.keys().drop);
        ASSERT_EQ(t.game().level(), 2);
    };
    const auto gameOver = [](WindowTest& t) {
        t.start(SquareShape, SquareShape);
        t.window->landPiece();
        ASSERT_EQ(messageBoxes().shown.size(), 1u);
    };
    const Case cases[] = {
        {"a plain landing", true, {}, plainLanding, "Stop.wav"},
        {"a landing that clears a row", true, {}, rowClear, "Delaline.wav"},
        {"the landing sound comes first", true, {"Delaline.wav"}, rowClear, "Stop.wav"},
        {"a level-up", true, {}, levelUp, "LevelOut.Wav"},
        {"a game over", true, {}, gameOver, "Lough.wav"},
        {"a game over without its file", true, {"Lough.wav"}, gameOver, "Stop.wav"},
        {"sound off", false, {}, levelUp, nullptr},
        {"sound off at a game over", false, {}, gameOver, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Sound")));
        for (const char* name : {"Stop.wav", "Delaline.wav", "LevelOut.Wav", "Lough.wav"}) {
            if (std::find_if(c.missing.begin(), c.missing.end(),
                    [name](const char* m) { return std::string_view(m) == name; })
                != c.missing.end())
                continue;
            QFile file(folder.filePath(QStringLiteral("Sound/") + QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const QString programFolder = folder.path() + QLatin1Char('/');
        makeWindow(programFolder);
        solo->playOptions().setSoundEffects(c.soundOn);
        c.play(*this);
        EXPECT_EQ(control<platform::MediaDevice>("Sound")->fileName(),
            c.heard ? programFolder + QStringLiteral("Sound/") + QLatin1String(c.heard) : QString());
    }
}

} // namespace
} // namespace solo
