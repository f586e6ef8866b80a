// The game loop driven by calling its handlers and ticking its timers by hand.
#include "platform/media/MediaDevice.h"
#include "platform/menus/MenuCommands.h"
#include "platform/testing/TestSupport.h"
#include "solo/Delay.h"
#include "solo/GameTexts.h"
#include "solo/PaintBox.h"
#include "solo/UMain.h"
#include "solo/tests/ScriptedRandom.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace solo {
namespace {

using platform::MsgResult;
using testing_support::messageBoxes;

constexpr int KeyA = 65;

// The window is driven in two ways: through its menu commands and by calling its handlers
// directly. Board, PieceX, PieceY, Level, Score and the like live outside the window object, so
// tests read and set them directly and SetUp has to reset them as well as build a new window.
// Several tests call SetUp and TearDown themselves inside a loop to give each case a new window;
// the calls made by the test framework then come on top of those.
class GameTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ResetUnitState();
        messageBoxes().clear();
        auto scripted = std::make_unique<testing::ScriptedRandom>();
        // The plain pointer has to be taken before the move below, which hands the generator over
        // to the window. It is good only as long as the window lives, so after TearDown it must
        // not be used until SetUp has run again.
        random = scripted.get();
        GameWindowOptions options;
        options.showSplash = false;
        options.random = std::move(scripted);
        game = std::make_unique<TfrmGame>(std::move(options));
    }

    void TearDown() override
    {
        // The check for null matters because a test that loops over cases has already torn down
        // its last window when the framework calls TearDown once more.
        if (game)
            game->NoExitConfirm = true; // no questions while the fixture closes the window
        game.reset();
        messageBoxes().clear();
    }

    QString message() const { return game->LabelMess->text(); }

    // Starts a game whose first piece is `first` and next piece `next`.
    void start(int first = 1, int next = 1)
    {
        // The shapes must be queued before the command, because starting a game draws the current
        // and the next piece from the generator. The command takes effect only where MenuStart is
        // enabled, so a running game has to end before this can start another.
        random->pushShapes({first, next});
        platform::invokeCommand(game->MenuStart);
    }

    // Ticks gravity until the falling piece is blocked; returns the ticks that moved it.
    int fallUntilBlocked()
    {
        int moved = 0;
        // It looks one row ahead and stops before the tick that would find the piece blocked, so
        // the landing timer is not armed here; callers tick once more for that. On an empty board
        // the square goes from row 1 to row 26, which is 25 moving ticks.
        while (CanPlace(PieceX, PieceY + 1, Piece)) {
            game->MainTimerTimer();
            ++moved;
        }
        return moved;
    }

    // Fills rows completely except the given column.
    static void fillRowsExcept(int firstRow, int lastRow, int column)
    {
        // Both row bounds are inclusive. The cells are written straight into the grid without
        // scoring or clearing, so a row is only taken away once a landing piece fills the gap.
        // Callers use it after start().
        for (int row = firstRow; row <= lastRow; ++row)
            for (int c = FirstPlayColumn; c <= LastPlayColumn; ++c)
                if (c != column)
                    Board.at(c, row) = TCell {true, 0x101010};
    }

    testing::ScriptedRandom* random = nullptr;
    std::unique_ptr<TfrmGame> game;
};

// A snapshot of what the game's state looks like from outside: the two timers, which menu items
// are enabled, and whether the memo is showing. The constants below fill it by position, so the
// order of the fields matters.
struct MenuState {
    bool mainTimer, stopTimer, start, pause, cont, replay, memo;
};

MenuState stateOf(const TfrmGame& g)
{
    // isHidden reflects whether the memo itself was hidden, so the answer does not depend on the
    // window being on screen, as isVisible would.
    return {g.MainTimer.enabled(), g.StopTimer.enabled(), g.MenuStart->isEnabled(), g.MenuPause->isEnabled(),
        g.MenuContinue->isEnabled(), g.MenuReplay->isEnabled(), !g.MemoShow->isHidden()};
}

// Compares field by field with a label on each, so a failure names the control that is wrong and
// the rest are still checked.
void expectState(const TfrmGame& g, const MenuState& e)
{
    const MenuState s = stateOf(g);
    EXPECT_EQ(s.mainTimer, e.mainTimer) << "MainTimer";
    EXPECT_EQ(s.stopTimer, e.stopTimer) << "StopTimer";
    EXPECT_EQ(s.start, e.start) << "MenuStart";
    EXPECT_EQ(s.pause, e.pause) << "MenuPause";
    EXPECT_EQ(s.cont, e.cont) << "MenuContinue";
    EXPECT_EQ(s.replay, e.replay) << "MenuReplay";
    EXPECT_EQ(s.memo, e.memo) << "MemoShow";
    // Ties the window's own idea of a running game to the Pause item: both hold while a piece
    // falls or waits to land, and neither holds when idle or paused.
    EXPECT_EQ(g.gameRunning(), e.pause);
}

// The two idle states differ only in the memo, which shows before the first game and stays hidden
// after a game over.
constexpr MenuState IdleBeforeFirstGame {false, false, true, false, false, false, true};
constexpr MenuState IdleAfterGameOver {false, false, true, false, false, false, false};
constexpr MenuState Falling {true, false, false, true, false, true, false};
// Gravity keeps ticking while the landing timer runs, so both timers are on at once.
constexpr MenuState LandingPending {true, true, false, true, false, true, false};
constexpr MenuState Paused {false, false, false, false, true, true, true};

TEST_F(GameTest, StartUpShowsTheWelcome)
{
    expectState(*game, IdleBeforeFirstGame);
    EXPECT_EQ(game->windowTitle(), QStringLiteral("Stackora"));
    EXPECT_EQ(message(), QString::fromUtf8(texts::Welcome));
    EXPECT_EQ(Level, 1);
    EXPECT_TRUE(game->NoExitConfirm);
    // Counts line breaks and adds one, so 20 lines means 19 breaks.
    EXPECT_EQ(game->MemoShow->toPlainText().count(QLatin1Char('\n')) + 1, 20);
}

TEST_F(GameTest, MenuStatesThroughAWholeGame)
{
    // The steps form one continuous run: each starts from the state the step before left behind,
    // so they cannot be reordered or dropped singly.
    struct Step {
        const char* what;
        std::function<void(GameTest&)> act;
        MenuState expected;
    };
    const Step steps[] = {
        {"start", [](GameTest& t) { t.start(); }, Falling},
        {"F3 again does nothing", [](GameTest& t) { platform::invokeCommand(t.game->MenuStart); }, Falling},
        {"a blocked tick arms the landing",
            [](GameTest& t) {
                // The helper leaves the piece resting with nothing armed; the extra tick finds it
                // blocked and starts the landing timer.
                t.fallUntilBlocked();
                t.game->MainTimerTimer();
            },
            LandingPending},
        {"pause drops the pending landing", [](GameTest& t) { platform::invokeCommand(t.game->MenuPause); },
            Paused},
        {"keys are ignored while paused", [](GameTest& t) { t.game->FormKeyDown(t.game->DirectDownKey); },
            Paused},
        {"F1 again does nothing", [](GameTest& t) { platform::invokeCommand(t.game->MenuPause); }, Paused},
        {"continue", [](GameTest& t) { platform::invokeCommand(t.game->MenuContinue); }, Falling},
        {"the first tick after continuing arms it again", [](GameTest& t) { t.game->MainTimerTimer(); },
            LandingPending},
        {"replay answered No stays paused",
            [](GameTest& t) {
                // The handler is removed again straight after use. The later steps rely on the
                // behaviour without a handler, where the question counts as answered Yes.
                messageBoxes().answer = [](const platform::MessageBoxRequest&) { return MsgResult::No; };
                platform::invokeCommand(t.game->MenuReplay);
                messageBoxes().answer = nullptr;
            },
            Paused},
        {"replay answered Yes starts afresh",
            [](GameTest& t) { platform::invokeCommand(t.game->MenuReplay); }, Falling},
        {"a piece landing in row 1 ends the game",
            [](GameTest& t) {
                t.game->MainTimerTimer();
                // Puts the piece back at the top so that landing it counts as a game over, which
                // happens for anchor rows 1 and 2. The landing handler is then called directly
                // instead of waiting for its timer.
                PieceY = DrawnY = 1;
                t.game->StopTimerTimer();
            },
            IdleAfterGameOver},
        {"F1 and F2 do nothing after a game over",
            [](GameTest& t) {
                platform::invokeCommand(t.game->MenuPause);
                platform::invokeCommand(t.game->MenuContinue);
            },
            IdleAfterGameOver},
        {"F3 starts a new game", [](GameTest& t) { t.start(); }, Falling},
        {"a close answered Yes keeps the window, paused", [](GameTest& t) { EXPECT_FALSE(t.game->close()); },
            Paused},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        expectState(*game, step.expected);
    }
}

// Pause and continue are also requested directly (dialogs, the tray), not only through their
// menu items: each acts only in its own state.
TEST_F(GameTest, DirectPauseAndContinueRequestsActOnlyInTheirState)
{
    // The click handlers are called directly here, bypassing the enabled state of the menu items,
    // so the handlers themselves must ignore a request that does not fit the state.
    enum class Request { Pause, Continue };
    struct Case {
        const char* what;
        std::function<void(GameTest&)> reach;
        Request request;
        MenuState expected;
        const char* message; // nullptr: the message stays
    };
    const auto idle = [](GameTest&) {};
    const auto afterGameOver = [](GameTest& t) {
        t.start();
        // Landing with the anchor in row 1 ends the game at once, without having to fill the
        // board.
        PieceY = 1;
        t.game->StopTimerTimer();
    };
    const auto running = [](GameTest& t) { t.start(); };
    const auto paused = [](GameTest& t) {
        t.start();
        t.game->MenuPauseClick();
    };
    const Case cases[] = {
        {"continue before the first game", idle, Request::Continue, IdleBeforeFirstGame, nullptr},
        {"pause before the first game", idle, Request::Pause, IdleBeforeFirstGame, nullptr},
        {"continue after a game over", afterGameOver, Request::Continue, IdleAfterGameOver, nullptr},
        {"pause after a game over", afterGameOver, Request::Pause, IdleAfterGameOver, nullptr},
        {"continue while running", running, Request::Continue, Falling, nullptr},
        {"pause while running", running, Request::Pause, Paused, texts::Paused},
        {"continue while paused", paused, Request::Continue, Falling, texts::Continued},
        {"pause while paused", paused, Request::Pause, Paused, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.reach(*this);
        // Taken after the state has been reached, because starting, pausing and ending a game
        // change the message too. A request that is ignored must leave exactly this text.
        const QString before = message();
        if (c.request == Request::Pause)
            game->MenuPauseClick();
        else
            game->MenuContinueClick();
        expectState(*game, c.expected);
        EXPECT_EQ(message(), c.message ? QString::fromUtf8(c.message) : before);
        TearDown();
    }
}

TEST_F(GameTest, GravityIntervalIsSetFromTheLevelAtEachTick)
{
    // From level 4 to 8 the interval falls by 25 ms a level: 101 at level 4, 26 at level 7 after
    // three steps, 1 at level 8. Beyond that it stays at 1 rather than reaching zero or less. The
    // seven ticks only bring the square from row 1 to row 8, so no landing interferes.
    const std::pair<int, int> cases[] = {{1, 350}, {3, 150}, {4, 101}, {7, 26}, {8, 1}, {9, 1}, {20, 1}};
    start();
    for (auto [level, interval] : cases) {
        Level = level;
        game->MainTimerTimer();
        EXPECT_EQ(game->MainTimer.interval(), interval) << "level " << level;
    }
}

TEST_F(GameTest, FirstTickMovesThePieceAndRefreshesTheLabels)
{
    // Different shapes are used so that mixing up the current and the next piece would show.
    start(7, 2);
    EXPECT_EQ(CurShape, 7);
    EXPECT_EQ(NextShape, 2);
    EXPECT_EQ(std::make_pair(PieceX, PieceY), std::make_pair(10, 1));
    // Assigning the variable does not touch the label; the tick below writes it.
    Score = 1234;
    Level = 4;
    game->MainTimerTimer();
    EXPECT_EQ(std::make_pair(PieceY, DrawnY), std::make_pair(2, 2));
    EXPECT_EQ(game->LabelScore->text(), QStringLiteral("得分: 1234"));
}

// Pins the border between a game over and a normal landing: anchor row 2 still ends the game, row
// 3 does not. A landing that ends the game adds no points, while a normal one adds 15.
TEST_F(GameTest, LandingRowDecidesGameOver)
{
    struct Case {
        int row;
        bool gameOver;
    };
    const Case cases[] = {{1, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "anchor row " << c.row);
        SetUp();
        start(1, 3);
        game->MainTimerTimer(); // the piece moves down once
        PieceY = DrawnY = c.row;
        // The square covers rows c.row and c.row + 1, so the first row below it is c.row + 2. For
        // anchor row 3 the square fills rows 3 and 4 and the support stands in row 5.
        Board.at(10, c.row + 2).Filled = true; // holds the square at this row
        game->MainTimerTimer();
        EXPECT_TRUE(game->StopTimer.enabled());
        game->StopTimerTimer();
        // Two opposite corners of the square are checked. The piece is written into the grid even
        // when its landing ends the game.
        EXPECT_TRUE(Board.at(10, c.row).Filled && Board.at(11, c.row + 1).Filled) << "placed in the grid";
        EXPECT_EQ(messageBoxes().shown.size(), c.gameOver ? 1u : 0u);
        EXPECT_EQ(Score, c.gameOver ? 0 : 15);
        expectState(*game, c.gameOver ? IdleAfterGameOver : Falling);
        if (!c.gameOver) {
            EXPECT_EQ(CurShape, 3) << "the next piece comes in";
            EXPECT_EQ(std::make_pair(PieceX, PieceY), std::make_pair(10, 1));
        }
        TearDown();
    }
}

// Any key press stops the landing timer, whether or not it moves the piece. Gravity goes on, so
// the next tick finds the piece still blocked and arms the landing again; each round of the loop
// depends on that. The square suits this because it stays on the floor when shifted.
TEST_F(GameTest, AnyKeyCancelsThePendingLanding)
{
    start();
    fallUntilBlocked();
    const int keys[] = {KeyA, game->LeftKey, game->ChangeKey, 0x7B /* F12 */};
    for (int key : keys) {
        SCOPED_TRACE(key);
        game->MainTimerTimer();
        ASSERT_TRUE(game->StopTimer.enabled());
        game->FormKeyDown(key);
        EXPECT_FALSE(game->StopTimer.enabled());
        EXPECT_EQ(Score, 0) << "nothing landed";
    }
    // Armed once more and left alone, the landing timer fires by itself.
    game->MainTimerTimer();
    // waitUntil lets the timers run by themselves, unlike the hand-made ticks above. The 5000 ms
    // is only an upper limit.
    ASSERT_TRUE(testing_support::waitUntil([] { return Score == 15; }, 5000));
    EXPECT_EQ(std::make_pair(PieceX, PieceY), std::make_pair(10, 1));
}

// On a piece that is already resting, both keys land it within the key press itself, without going
// through the landing timer.
TEST_F(GameTest, DropAndDownOnABlockedPieceLandAtOnce)
{
    for (bool drop : {true, false}) {
        SCOPED_TRACE(drop ? "drop key" : "down key");
        SetUp();
        start();
        fallUntilBlocked();
        // Kept because the landing brings in the next piece and sets PieceY back to 1.
        const int restingRow = PieceY;
        game->FormKeyDown(drop ? game->DirectDownKey : game->DownKey);
        EXPECT_EQ(Score, 15);
        EXPECT_TRUE(Board.at(10, restingRow).Filled);
        EXPECT_EQ(std::make_pair(PieceX, PieceY), std::make_pair(10, 1));
        expectState(*game, Falling);
        TearDown();
    }
}

TEST_F(GameTest, DropFallsToTheLowestPlaceAndLands)
{
    // The bar's anchor is column 10, but its cells stand one column to the right, which is why the
    // grid checks and the row-filling calls use column 11.
    start(7, 1); // the upright bar in grid column 11
    game->FormKeyDown(game->DirectDownKey);
    // The four cells end in row 27, the lowest row. The drop earns the same 15 points as any
    // landing; the distance fallen adds nothing.
    for (int row = 24; row <= 27; ++row)
        EXPECT_TRUE(Board.at(11, row).Filled) << row;
    EXPECT_FALSE(Board.at(11, 23).Filled);
    EXPECT_EQ(Score, 15);
}

TEST_F(GameTest, MovesAndTheFirstMatchingBinding)
{
    // The anchor starts in column 10: one step left gives 9, two steps right give 11.
    start(1, 1);
    game->FormKeyDown(game->LeftKey);
    EXPECT_EQ(std::make_pair(PieceX, DrawnX), std::make_pair(9, 9));
    game->FormKeyDown(game->RightKey);
    game->FormKeyDown(game->RightKey);
    EXPECT_EQ(PieceX, 11);
    for (int i = 0; i < 20; ++i)
        game->FormKeyDown(game->RightKey);
    // The square is two columns wide, so with its anchor in 16 it reaches column 17; further
    // presses are ignored.
    EXPECT_EQ(PieceX, 16) << "the square stops at the right wall";

    game->DirectDownKey = game->LeftKey; // the same key bound twice: moving left wins
    game->FormKeyDown(game->LeftKey);
    EXPECT_EQ(PieceX, 15);
    // Had the key been taken as a drop, the piece would have landed and scored 15.
    EXPECT_EQ(Score, 0);

    game->FormKeyDown(game->DownKey);
    EXPECT_EQ(std::make_pair(PieceY, DrawnY), std::make_pair(2, 2));
}

// The level goes up only when LevelScore passes 10000, not when it reaches it, and it then
// restarts from 0 without carrying the surplus. A landing adds 15 plus rows * rows * 100, so four
// rows give 1600: 8400 + 1600 + 15 = 10015 levels up, while 9985 + 15 = 10000 does not.
TEST_F(GameTest, LevelUpBoundaries)
{
    struct Case {
        const char* what;
        std::int32_t levelScore;
        int rows;
        int level;
        bool levelUp;
        std::int32_t levelScoreAfter;
    };
    const Case cases[] = {
        {"9985 + 15 is exactly 10000: no level-up", 9985, 0, 1, false, 10000},
        {"8400 + 1600 + 15 levels up from 1", 8400, 4, 1, true, 0},
        {"levels up from 7 with the last row's text", 9990, 0, 7, true, 0},
        {"9986 + 15 passes 10000", 9986, 0, 4, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the start, which keeps the level. The cases share one window, so they also
        // rely on start() giving an empty board: the bar left by the first case would otherwise
        // block column 11 in the second.
        Level = c.level;
        start(7, 1);
        LevelScore = c.levelScore;
        // The scores are set after the start because starting a game puts Score back to 0.
        Score = 50000;
        if (c.rows > 0)
            fillRowsExcept(24, 27, 11);
        game->FormKeyDown(game->DirectDownKey);
        // With four rows this is 50000 + 1600 + 15 = 51615. Score is kept through a level-up; only
        // LevelScore is reset.
        EXPECT_EQ(Score, 50000 + c.rows * c.rows * 100 + 15);
        EXPECT_EQ(LevelScore, c.levelScoreAfter);
        EXPECT_EQ(Level, c.level + (c.levelUp ? 1 : 0));
        if (c.levelUp) {
            // Both the text and the number belong to the level just finished, c.level, although
            // Level has already moved on by one.
            EXPECT_EQ(message(),
                QString::fromUtf8(texts::LevelUpText(c.level)) + QString::number(c.level)
                    + QStringLiteral("关！"));
        } else {
            EXPECT_EQ(message(), QString::fromUtf8(texts::GameStarted));
        }
        // Back to idle for the next case.
        PieceY = 1;
        // Forces a game over, which enables MenuStart again; without it the next start() would
        // have no effect.
        game->StopTimerTimer();
    }
}

TEST_F(GameTest, FourRowLandingLeavesNoRowNumbersBehind)
{
    start(7, 1);
    // Only column 11 stays open in the bottom four rows, and the upright bar fills it, so one
    // landing completes them all.
    fillRowsExcept(24, 27, 11);
    game->FormKeyDown(game->DirectDownKey);
    // Four rows give 4 * 4 * 100 = 1600, plus 15 for the landing.
    EXPECT_EQ(Score, 1600 + 15);
    // A slot left non-zero would still name a row that has already been cleared.
    for (int slot : FullRows)
        EXPECT_EQ(slot, 0);
}

// At 1 ms gravity the blocked piece is found a thousand times a second; re-arming the landing
// timer must not restart its 50 ms, or the piece would never land.
TEST_F(GameTest, LandingAtOneMillisecondGravityStillComes)
{
    // Levels from 8 up tick at 1 ms. The level alone does not change the timer; the first tick
    // sets the new interval.
    Level = 9;
    start();
    ASSERT_TRUE(testing_support::waitUntil([] { return Score == 15; }, 10000));
    EXPECT_TRUE(Board.at(10, 26).Filled && Board.at(11, 27).Filled) << "the square lies on the floor";
}

// Counts the calls: 1 after the start, 2 after the drop, 3 after the landing by timer handler, 4
// after the landing that ends the game, 5 after the next start. Ticks and moves in between must
// leave the count alone.
TEST_F(GameTest, GeneratorIsReseededAtEveryStartAndLanding)
{
    start();
    EXPECT_EQ(random->reseeds, 1);
    game->MainTimerTimer();
    game->FormKeyDown(game->LeftKey);
    EXPECT_EQ(random->reseeds, 1) << "moves do not reseed";
    game->FormKeyDown(game->DirectDownKey);
    EXPECT_EQ(random->reseeds, 2);
    fallUntilBlocked();
    game->MainTimerTimer();
    game->StopTimerTimer();
    EXPECT_EQ(random->reseeds, 3);
    PieceY = 1;
    game->StopTimerTimer(); // the landing that ends the game
    EXPECT_EQ(random->reseeds, 4);
    start();
    EXPECT_EQ(random->reseeds, 5);
}

// A new piece enters unseen: the back buffer shows it only once it has moved.
TEST_F(GameTest, NewPieceShowsOnlyAtItsFirstMove)
{
    // Let the window's first full repaint happen before the game draws.
    testing_support::waitUntil([] { return false; }, 50);
    // Held by reference so that the samples see what is drawn later.
    const QImage& buffer = game->PaintBox->buffer();
    // Samples a single pixel, 7 to the right and 7 down from the position computed for the cell,
    // and converts it to the same form as BkColor so the two can be compared.
    const auto cellColor = [&buffer](int column, int row) {
        return platform::fromQColor(buffer.pixelColor(CellPixelX(column) + 7, CellPixelY(row) + 7));
    };
    start(1, 1); // the square: cells (10..11, 1..2) at entry
    EXPECT_EQ(cellColor(10, 1), BkColor) << "the first piece is not drawn at the start";
    EXPECT_EQ(cellColor(11, 2), BkColor);
    game->MainTimerTimer();
    // After one tick the square covers rows 2 and 3, so row 3 is newly drawn and row 1 must be
    // blank.
    EXPECT_NE(cellColor(10, 3), BkColor) << "drawn at its first move";
    EXPECT_EQ(cellColor(10, 1), BkColor);

    game->FormKeyDown(game->DirectDownKey);
    EXPECT_EQ(std::make_pair(PieceX, PieceY), std::make_pair(10, 1));
    EXPECT_EQ(cellColor(10, 1), BkColor) << "the next piece is not drawn at the landing";
    EXPECT_EQ(cellColor(11, 2), BkColor);
    // The anchor moves to column 9, so the square covers columns 9 and 10 in rows 1 and 2, and
    // column 11 must stay background.
    game->FormKeyDown(game->LeftKey);
    EXPECT_NE(cellColor(9, 1), BkColor) << "a sideways move draws it in row 1";
    EXPECT_NE(cellColor(10, 2), BkColor);
    EXPECT_EQ(cellColor(11, 1), BkColor);
}

// The label is written by the gravity tick, not when Level changes. The game over sets Level back
// to 1, yet the label goes on showing 2 through the next start until a tick refreshes it.
TEST_F(GameTest, LevelLabelKeepsTheOldLevelUntilTheFirstTick)
{
    Level = 2;
    start();
    game->MainTimerTimer();
    EXPECT_EQ(game->LabelLevel->text(), QStringLiteral("2"));
    game->StopTimerTimer(); // anchor row 2: game over
    EXPECT_EQ(Level, 1);
    EXPECT_EQ(game->LabelLevel->text(), QStringLiteral("2")) << "after the game over";
    start();
    EXPECT_EQ(game->LabelLevel->text(), QStringLiteral("2")) << "after the start";
    game->MainTimerTimer();
    EXPECT_EQ(game->LabelLevel->text(), QStringLiteral("1"));
}

// The roles differ because a text edit paints its area with Base and Text, while a label uses
// Window and WindowText.
TEST_F(GameTest, DefaultColoursOfTheMemoAndTheLabels)
{
    const auto color = [](const QWidget* widget, QPalette::ColorRole role) {
        return platform::fromQColor(widget->palette().color(role));
    };
    EXPECT_EQ(color(game->MemoShow, QPalette::Base), 0x404000u);
    EXPECT_EQ(color(game->MemoShow, QPalette::Text), 0x8080C0u);
    for (const QLabel* label : {game->LabelMess, game->LabelUsage, game->LabelScore}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(color(label, QPalette::Window), 0x000000u);
        EXPECT_EQ(color(label, QPalette::WindowText), 0x00FFFFu);
    }
}

// Which effect is heard: each one cuts off the one before, so the device holds the last file a
// landing played. The files are empty stand-ins in a program folder of the test's own.
TEST_F(GameTest, SoundEffectFiles)
{
    // Each case plays one landing and looks at the last file the device was given. Leaving a file
    // out shows what was played before it, since a missing file does not replace the previous one.
    struct Case {
        const char* what;
        bool soundOn;
        std::vector<const char*> missing; // effect files left out of the folder
        std::function<void(GameTest&)> play;
        const char* heard; // nullptr: nothing played
    };
    const auto plainLanding = [](GameTest& t) {
        t.start(1, 1);
        t.game->FormKeyDown(t.game->DirectDownKey);
    };
    const auto rowClear = [](GameTest& t) {
        t.start(7, 1);
        // Only the bottom row is prepared, so the bar clears one row and leaves the rest of itself
        // standing.
        fillRowsExcept(27, 27, 11);
        t.game->FormKeyDown(t.game->DirectDownKey);
    };
    const auto levelUp = [](GameTest& t) {
        t.start(7, 1);
        fillRowsExcept(24, 27, 11);
        // 8400 + 1600 for four rows + 15 = 10015, just enough for a level-up. The landing also
        // clears rows, so this checks that the level-up sound comes last.
        LevelScore = 8400;
        t.game->FormKeyDown(t.game->DirectDownKey);
        ASSERT_EQ(Level, 2);
    };
    const auto gameOver = [](GameTest& t) {
        t.start(1, 1);
        // The piece has not moved since the start and is still in row 1, so landing it ends the
        // game.
        t.game->StopTimerTimer();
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
        SetUp();
        // Lives inside the loop body and is removed only after TearDown has destroyed the window
        // that used it.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Sound")));
        // The spelling, including the capital in LevelOut.Wav, must match what the game asks for,
        // since file names may be case-sensitive.
        for (const char* name : {"Stop.wav", "Delaline.wav", "LevelOut.Wav", "Lough.wav"}) {
            if (std::find_if(c.missing.begin(), c.missing.end(),
                    [name](const char* m) { return std::string_view(m) == name; })
                != c.missing.end())
                continue;
            QFile file(folder.filePath(QStringLiteral("Sound/") + QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The trailing slash is required, because the sound path is appended directly to
        // ProgramDir.
        game->ProgramDir = folder.path() + QLatin1Char('/');
        game->SoundEffectsOn = c.soundOn;
        c.play(*this);
        EXPECT_EQ(game->Sound->fileName(),
            c.heard ? game->ProgramDir + QStringLiteral("Sound/") + QLatin1String(c.heard) : QString());
        TearDown();
    }
}

TEST(DelayTest, ProcessesMessagesForTheWholeWait)
{
    bool delivered = false;
    // A queued call runs only when events are processed, so the flag can be set only if Delay
    // handles messages while it waits.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&delivered] { delivered = true; }, Qt::QueuedConnection);
    QElapsedTimer elapsed;
    elapsed.start();
    Delay(50);
    EXPECT_GE(elapsed.elapsed(), 50);
    EXPECT_TRUE(delivered);
}

TEST(GameTexts, TablesByLevel)
{
    struct Case {
        int level;
        const char *levelUp, *gameOver, *replay;
    };
    // Levels 1 to 4 have texts of their own. Levels 5 and 7 share the last row, and so does 0,
    // which has no row of its own.
    const Case cases[] = {
        {1, "小伙子(姑娘)，不错嘛！祝贺你过了第", "同志，工夫不到家，回去修炼几年再说吧！",
            "你也太太太……过分了！"},
        {2, "哇噻！有进步！祝贺你过了第", "乖乖，不要灰心慢慢来！", "呵呵，你知道厉害了吧，多加练习吧！"},
        {3, "又拿好成绩了呵呵！快谢谢我的鼓励！祝贺你过了第", "你已经很不错了嘛，祝贺你哟……请客……",
            "打倒日本帝国主义！！！！"},
        {4, "你已经成仙了，可以升天了。祝贺你过了第", "你怎么现在才死呀，你早该死了……（偷着乐，哈哈哈哈~）",
            "呵呵，夹着尾巴逃跑了。。。"},
        {5, "哎，你这个人已经无药可救了。祝贺你过了第", "你已经无药可救了~~！下次不要在来了啦，烦不烦啊！",
            "你已经无药可救了~~！烦不烦啊你！！！！我都被你烦死了"},
        {7, "哎，你这个人已经无药可救了。祝贺你过了第", "你已经无药可救了~~！下次不要在来了啦，烦不烦啊！",
            "你已经无药可救了~~！烦不烦啊你！！！！我都被你烦死了"},
        {0, "哎，你这个人已经无药可救了。祝贺你过了第", "你已经无药可救了~~！下次不要在来了啦，烦不烦啊！",
            "你已经无药可救了~~！烦不烦啊你！！！！我都被你烦死了"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_STREQ(texts::LevelUpText(c.level), c.levelUp);
        EXPECT_STREQ(texts::GameOverText(c.level), c.gameOver);
        EXPECT_STREQ(texts::ReplayText(c.level), c.replay);
    }
    // The full message is the text for the level, then its number, then a fixed ending.
    EXPECT_EQ(texts::LevelUpMessage(1), "小伙子(姑娘)，不错嘛！祝贺你过了第1关！");
    EXPECT_EQ(texts::LevelUpMessage(7), "哎，你这个人已经无药可救了。祝贺你过了第7关！");
}

// One tick takes the piece to row 2, where landing still ends the game. The texts are those for
// level 2, so they have to be chosen before Level is reset to 1.
TEST_F(GameTest, GameOverAtLevelTwo)
{
    Level = 2;
    start();
    Score = 4321;
    game->MainTimerTimer();
    game->StopTimerTimer(); // anchor row 2
    EXPECT_EQ(message(), QStringLiteral("乖乖，不要灰心慢慢来！"));
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    const auto& box = messageBoxes().shown[0];
    EXPECT_EQ(box.caption, QStringLiteral("香蕉你个疤瘌"));
    EXPECT_EQ(box.text, QStringLiteral("失败呀！典型的失败!乖乖，不要灰心慢慢来！"));
    EXPECT_EQ(box.icon, platform::MsgIcon::Information);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(Level, 1);
    // No 15 points are added for the landing that ends the game; the score is cleared only by the
    // next start.
    EXPECT_EQ(Score, 4321) << "the final score stays";
    EXPECT_TRUE(game->MemoShow->isHidden());

    start();
    EXPECT_EQ(Level, 1);
    EXPECT_EQ(Score, 0);
}

// No answer handler is set, so the question counts as Yes. Unlike a game over, a replay keeps the
// level and shows the text that belongs to it.
TEST_F(GameTest, ReplayKeepsTheLevelAndItsText)
{
    Level = 3;
    start();
    game->MainTimerTimer();
    platform::invokeCommand(game->MenuReplay);
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    EXPECT_EQ(messageBoxes().shown[0].caption, QStringLiteral("赖皮"));
    EXPECT_EQ(
        messageBoxes().shown[0].text, QStringLiteral("你好赖皮！~!@#$%^&*……真的要重新开始本次游戏吗？"));
    EXPECT_EQ(messageBoxes().shown[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(Level, 3);
    EXPECT_EQ(message(), QStringLiteral("打倒日本帝国主义！！！！"));
    // The tick had moved the piece to row 2, so row 1 shows that a new piece has come in.
    EXPECT_EQ(std::make_pair(PieceX, PieceY), std::make_pair(10, 1));
    expectState(*game, Falling);
}

TEST_F(GameTest, PauseAndContinueTexts)
{
    start();
    platform::invokeCommand(game->MenuPause);
    EXPECT_EQ(message(), QString::fromUtf8(texts::Paused));
    platform::invokeCommand(game->MenuContinue);
    EXPECT_EQ(message(), QString::fromUtf8(texts::Continued));
}

// The first question is whether to stay, so Yes cancels the close. No leads to a second box, and
// then the window may close. Having started a game once is enough for the question, even after
// that game is over.
TEST_F(GameTest, ClosingAsksOnlyOnceAGameHasStarted)
{
    struct Case {
        const char* what;
        bool started, gameOver;
        MsgResult answer;
        bool closes;
        std::vector<QString> captions;
    };
    const Case cases[] = {
        {"before the first game", false, false, MsgResult::Yes, true, {}},
        {"during a game, Yes stays", true, false, MsgResult::Yes, false, {QStringLiteral("气呼呼的问：")}},
        {"during a game, No leaves", true, false, MsgResult::No, true,
            {QStringLiteral("气呼呼的问："), QStringLiteral("恋恋不舍的")}},
        {"after a game over it still asks", true, true, MsgResult::Yes, false,
            {QStringLiteral("气呼呼的问：")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.started)
            start();
        if (c.gameOver) {
            PieceY = 1;
            game->StopTimerTimer();
        }
        // Drops the box shown by the game over, so that only those raised by closing are counted.
        messageBoxes().clear();
        messageBoxes().answer = [&c](const platform::MessageBoxRequest&) { return c.answer; };
        bool canClose = true;
        game->FormCloseQuery(canClose);
        EXPECT_EQ(canClose, c.closes);
        std::vector<QString> captions;
        for (const auto& box : messageBoxes().shown)
            captions.push_back(box.caption);
        EXPECT_EQ(captions, c.captions);
        // Asking pauses a running game, and it stays paused whichever answer is given.
        if (c.started && !c.gameOver)
            expectState(*game, Paused);
        // The handler refers to this case, so it is removed before the case ends.
        messageBoxes().answer = nullptr;
        TearDown();
    }
}

} // namespace
} // namespace solo
