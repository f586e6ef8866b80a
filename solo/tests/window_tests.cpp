// The window driven through its commands, its key handler and its timers' handlers: menus and
// timers follow the game, the labels, messages, boxes and sounds it shows.
#include "platform/media/MediaDevice.h"
#include "platform/menus/MenuCommands.h"
#include "platform/testing/TestSupport.h"
#include "solo/BufferedPaintBox.h"
#include "solo/Delay.h"
#include "solo/GameDrawing.h"
#include "solo/GameTexts.h"
#include "solo/LevelLabel.h"
#include "solo/SoloWindow.h"
#include "solo/tests/DialogScript.h"
#include "solo/tests/SoloWindowFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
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

// 65 is the code of the letter A, in the same key numbering as the 0x7B used for F12 below.
constexpr int KeyA = 65;

// The fixture gives each test a fresh window, and a test that runs several cases can replace it
// through makeWindow(). The helpers set up a position directly in the game, so a test can reach a
// boundary without playing up to it.
class WindowTest : public testing::SoloWindowFixture {
public:
    // Some tests call makeWindow() again for each case; this first window is then simply replaced.
    void SetUp() override { makeWindow(); }

    // The window goes first, so that whatever its destruction shows has happened before the dialog
    // counts are read. The box recorder lives outside the fixture and would otherwise carry its
    // records into the next test.
    void TearDown() override
    {
        window.reset();
        messageBoxes().clear();
        EXPECT_EQ(dialogs.unexpected + dialogs.leftOpen, 0)
            << "dialogs: " << dialogs.titles.join(u',').toStdString();
    }

    // The program folder is the fixture's (no game.ini: the defaults hold) unless one is given.
    // The start-up's note that the default music is missing is not part of these tests.
    void makeWindow(const QString& programFolder = QString())
    {
        // The old window is destroyed before its successor is built, so two windows do not exist
        // at the same time. Pointers and references taken from the old one, such as controls, the
        // picture buffer or keys(), end here.
        window.reset();
        messageBoxes().clear();
        SoloWindowOptions options;
        options.programFolder = programFolder;
        SoloWindowFixture::makeWindow(std::move(options));
        // With the record empty again, a test can count the boxes it causes from zero.
        messageBoxes().clear();
    }

    QLabel* label(const char* name) const { return control<QLabel>(name); }
    QString message() const { return label("LabelMess")->text(); }

    // Ticks gravity until the falling piece is blocked; returns the ticks that moved it.
    int fallUntilBlocked()
    {
        int moved = 0;
        // The ticks are direct calls, so no real time passes. The game must be running: a tick
        // that leaves a free piece where it is would keep this loop going for ever.
        for (; game().pieceCanFall(); ++moved)
            window->gravityTick();
        // The piece now rests, but no landing is pending yet. It takes one more gravityTick(),
        // which finds the piece blocked, to start StopTimer.
        return moved;
    }

    // Changes the running game by way of its saved form: takes a copy of the progress, lets the
    // caller edit it and restores the result. Nothing reaches the game until the edit is complete,
    // and what the caller leaves alone goes back as it was.
    void arrange(const std::function<void(SoloProgress&)>& change)
    {
        SoloProgress progress = game().progress();
        change(progress);
        game().restoreProgress(progress);
    }

    // Fills rows completely except the given column.
    void fillRowsExcept(int firstRow, int lastRow, int column)
    {
        // Both row bounds are inclusive. With (24, 27, 11), the four bottom rows are full but for
        // a shaft in column 11, which an upright bar completes in one landing.
        arrange([&](SoloProgress& p) {
            for (int row = firstRow; row <= lastRow; ++row)
                for (int c = FirstPlayColumn; c <= LastPlayColumn; ++c)
                    if (c != column)
                        p.board.at(c, row) = Cell {true, 0x101010};
        });
    }

    // Sets the total score and the points counted towards the next level independently, so a
    // level-up can be placed exactly at its limit. Labels are not touched here; a later gravity
    // tick shows the new score.
    void setScores(std::int32_t score, std::int32_t levelScore)
    {
        arrange([=](SoloProgress& p) {
            p.score = score;
            p.levelScore = levelScore;
        });
    }

    // Read from the window's settings at each call, so after setKeyBindings() it gives the new
    // bindings.
    const KeyBindings& keys() const { return window->settings().keys; }

    testing::DialogScript dialogs; // a dialog no step expects fails the test instead of waiting
};

// What the window should look like in one phase of the game: the two timers, the four menu items
// and whether the memo is shown. The constants below fill the fields by position, so a changed
// order here silently changes their meaning.
struct MenuState {
    bool mainTimer, stopTimer, start, pause, cont, replay, memo;
};

// Compares the window with a whole phase at once, so a command that updates one item and forgets
// another is noticed wherever a phase is checked.
void expectState(const WindowTest& t, const MenuState& e)
{
    const auto timerOn = [&t](const char* name) { return t.control<platform::Timer>(name)->enabled(); };
    EXPECT_EQ(timerOn("MainTimer"), e.mainTimer) << "MainTimer";
    EXPECT_EQ(timerOn("StopTimer"), e.stopTimer) << "StopTimer";
    EXPECT_EQ(t.action("MenuStart")->isEnabled(), e.start) << "MenuStart";
    EXPECT_EQ(t.action("MenuPause")->isEnabled(), e.pause) << "MenuPause";
    EXPECT_EQ(t.action("MenuContinue")->isEnabled(), e.cont) << "MenuContinue";
    EXPECT_EQ(t.action("MenuReplay")->isEnabled(), e.replay) << "MenuReplay";
    // isHidden() reports the memo's own hidden state, whereas isVisible() would also depend on its
    // parents being on screen.
    EXPECT_EQ(!t.control<QPlainTextEdit>("MemoShow")->isHidden(), e.memo) << "MemoShow";
    // Running needs no field of its own: Pause is enabled exactly while a game runs, including
    // while a landing is pending.
    EXPECT_EQ(t.game().isRunning(), e.pause);
}

// The two idle phases differ only in the memo, which is shown before the first game and stays
// hidden after a game over.
constexpr MenuState IdleBeforeFirstGame {false, false, true, false, false, false, true};
constexpr MenuState IdleAfterGameOver {false, false, true, false, false, false, false};
constexpr MenuState Falling {true, false, false, true, false, true, false};
// Gravity keeps ticking while the landing timer runs, so this differs from Falling only in
// StopTimer.
constexpr MenuState LandingPending {true, true, false, true, false, true, false};
// Both timers stand still and the memo is back. Replay stays available, but Start does not: a
// paused game is continued or replayed.
constexpr MenuState Paused {false, false, false, false, true, true, true};

TEST_F(WindowTest, StartUpShowsTheWelcome)
{
    expectState(*this, IdleBeforeFirstGame);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Stackora"));
    EXPECT_EQ(message(), QString::fromUtf8(texts::Welcome));
    EXPECT_EQ(game().level(), 1);
    EXPECT_TRUE(window->closesWithoutAsking());
    // The newlines separate the lines, so 19 of them make 20 lines of text.
    EXPECT_EQ(control<QPlainTextEdit>("MemoShow")->toPlainText().count(QLatin1Char('\n')) + 1, 20);
}

// Plays one window through a chain of steps and checks the whole phase after each. A step starts
// from the state the one before it left, so steps cannot be reordered or removed on their own.
TEST_F(WindowTest, MenuStatesThroughAWholeGame)
{
    struct Step {
        const char* what;
        std::function<void(WindowTest&)> act;
        MenuState expected;
    };
    const Step steps[] = {
        {"start", [](WindowTest& t) { t.start(); }, Falling},
        {"F3 again does nothing", [](WindowTest& t) { platform::invokeCommand(t.action("MenuStart")); },
            Falling},
        {"a blocked tick arms the landing",
            [](WindowTest& t) {
                // Falling alone leaves the piece resting with StopTimer off; the tick after it
                // finds the piece blocked and arms the landing.
                t.fallUntilBlocked();
                t.window->gravityTick();
            },
            LandingPending},
        {"pause drops the pending landing",
            [](WindowTest& t) { platform::invokeCommand(t.action("MenuPause")); }, Paused},
        {"keys are ignored while paused", [](WindowTest& t) { t.window->handleGameKey(t.keys().drop); },
            Paused},
        {"F1 again does nothing", [](WindowTest& t) { platform::invokeCommand(t.action("MenuPause")); },
            Paused},
        {"continue", [](WindowTest& t) { platform::invokeCommand(t.action("MenuContinue")); }, Falling},
        {"the first tick after continuing arms it again", [](WindowTest& t) { t.window->gravityTick(); },
            LandingPending},
        {"replay answered No stays paused",
            [](WindowTest& t) {
                // The answer applies to the boxes that follow until it is replaced. It is taken
                // back at once, because the later replay and close steps rely on the default
                // reply, which counts as Yes.
                messageBoxes().answer = [](const platform::MessageBoxRequest&) { return MsgResult::No; };
                platform::invokeCommand(t.action("MenuReplay"));
                messageBoxes().answer = nullptr;
            },
            Paused},
        {"replay answered Yes starts afresh",
            [](WindowTest& t) { platform::invokeCommand(t.action("MenuReplay")); }, Falling},
        {"a piece landing in row 1 ends the game", [](WindowTest& t) { t.window->landPiece(); },
            IdleAfterGameOver},
        {"F1 and F2 do nothing after a game over",
            [](WindowTest& t) {
                platform::invokeCommand(t.action("MenuPause"));
                platform::invokeCommand(t.action("MenuContinue"));
            },
            IdleAfterGameOver},
        {"F3 starts a new game", [](WindowTest& t) { t.start(); }, Falling},
        {"a close answered Yes keeps the window, paused",
            [](WindowTest& t) { EXPECT_FALSE(t.window->close()); }, Paused},
    };
    // The trace adds the step's name to a failure, which would otherwise point only into
    // expectState().
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        expectState(*this, step.expected);
    }
}

// The commands are also requested directly (dialogs, the tray), not only through their menu
// items: each acts only in its own state.
TEST_F(WindowTest, DirectRequestsActOnlyInTheirState)
{
    enum class Request { Start, Pause, Continue, Replay };
    // One request made in one phase: how to get there, what to ask for, and the phase and message
    // expected afterwards.
    struct Case {
        const char* what;
        std::function<void(WindowTest&)> reach;
        Request request;
        MenuState expected;
        const char* message; // nullptr: the message stays
    };
    const auto idle = [](WindowTest&) {};
    // The new piece is landed where it enters, in row 1, which ends the game. The score is still
    // 0, so no high-score dialog opens.
    const auto afterGameOver = [](WindowTest& t) {
        t.start();
        t.window->landPiece();
    };
    const auto running = [](WindowTest& t) { t.start(); };
    const auto paused = [](WindowTest& t) {
        t.start();
        t.window->pauseGame();
    };
    const Case cases[] = {
        {"continue before the first game", idle, Request::Continue, IdleBeforeFirstGame, nullptr},
        {"pause before the first game", idle, Request::Pause, IdleBeforeFirstGame, nullptr},
        {"replay before the first game", idle, Request::Replay, IdleBeforeFirstGame, nullptr},
        {"continue after a game over", afterGameOver, Request::Continue, IdleAfterGameOver, nullptr},
        {"pause after a game over", afterGameOver, Request::Pause, IdleAfterGameOver, nullptr},
        {"continue while running", running, Request::Continue, Falling, nullptr},
        {"start while running", running, Request::Start, Falling, nullptr},
        {"pause while running", running, Request::Pause, Paused, texts::Paused},
        {"continue while paused", paused, Request::Continue, Falling, texts::Continued},
        {"pause while paused", paused, Request::Pause, Paused, nullptr},
        {"start while paused", paused, Request::Start, Paused, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases are independent, and a fresh window is also the only way back to the phase
        // before the first game.
        makeWindow();
        c.reach(*this);
        // Taken after the phase is reached, since starting, pausing and losing a game change the
        // message themselves.
        const QString before = message();
        // After a game over one box has already been recorded, so the count is compared with this
        // value and not with zero.
        const int boxes = int(messageBoxes().shown.size());
        switch (c.request) {
        case Request::Start:
            window->startGame();
            break;
        case Request::Pause:
            window->pauseGame();
            break;
        case Request::Continue:
            window->continueGame();
            break;
        case Request::Replay:
            window->replayGame();
            break;
        }
        expectState(*this, c.expected);
        // A request that is ignored must not even rewrite the message line, hence the comparison
        // with the text from before.
        EXPECT_EQ(message(), c.message ? QString::fromUtf8(c.message) : before);
        EXPECT_EQ(int(messageBoxes().shown.size()), boxes) << "no question asked";
    }
}

TEST_F(WindowTest, GravityIntervalIsSetFromTheLevelAtEachTick)
{
    // Levels 1 and 3 fit 450 - 100 * level, and levels 4 to 8 fit 201 - 25 * level: level 7 gives
    // 201 - 175 = 26 ms and level 8 gives 1 ms. Levels 9 and 20 stay at 1, so the interval does
    // not reach 0 or turn negative.
    const std::pair<int, int> cases[] = {{1, 350}, {3, 150}, {4, 101}, {7, 26}, {8, 1}, {9, 1}, {20, 1}};
    start();
    for (auto [level, interval] : cases) {
        game().setLevel(level);
        // Changing the level does not have to touch the timer; the tick reads the level and sets
        // the interval. The seven ticks also lower the piece, from row 1 to row 8, well clear of
        // the floor.
        window->gravityTick();
        EXPECT_EQ(control<platform::Timer>("MainTimer")->interval(), interval) << "level " << level;
    }
}

TEST_F(WindowTest, FirstTickMovesThePieceAndRefreshesTheLabels)
{
    // The first argument is the shape that falls now, the second the one announced as next.
    start(BarShape, 2);
    EXPECT_EQ(game().shape(), BarShape);
    EXPECT_EQ(game().nextShape(), 2);
    EXPECT_EQ(game().position(), (PiecePlace {10, 1}));
    // Score and level are changed behind the window's back, so the labels can show 1234 and 4 only
    // if the tick refreshes them.
    setScores(1234, 0);
    game().setLevel(4);
    window->gravityTick();
    EXPECT_EQ(game().position(), (PiecePlace {10, 2}));
    EXPECT_EQ(label("LabelScore")->text(), QStringLiteral("得分: 1234"));
    EXPECT_EQ(control<LevelLabel>("LabelLevel")->text(), QStringLiteral("4"));
}

// Brings a square to rest with its anchor in a chosen row and lands it there. Anchor rows 1 and 2
// end the game; from row 3 on, as the last case shows, play goes on.
TEST_F(WindowTest, LandingRowDecidesGameOver)
{
    struct Case {
        int row;
        bool gameOver;
    };
    const Case cases[] = {{1, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "anchor row " << c.row);
        makeWindow();
        start(SquareShape, 3);
        // The square covers its anchor row and the one below, so a filled cell two rows under the
        // anchor stops it. For row 1 the cell is in row 3 and the piece cannot fall at all; for
        // row 3 it is in row 5 and the piece falls two rows first.
        arrange([&c](SoloProgress& p) { p.board.at(10, c.row + 2).filled = true; }); // holds the square
        fallUntilBlocked();
        window->gravityTick();
        EXPECT_TRUE(control<platform::Timer>("StopTimer")->enabled());
        window->landPiece();
        // Opposite corners of the square are checked. They are in the grid in the game-over cases
        // too, so the deciding piece is placed before the game ends.
        EXPECT_TRUE(game().board().at(10, c.row).filled && game().board().at(11, c.row + 1).filled)
            << "placed in the grid";
        EXPECT_EQ(messageBoxes().shown.size(), c.gameOver ? 1u : 0u);
        // A landing is worth 15 points, but one that ends the game adds nothing.
        EXPECT_EQ(game().score(), c.gameOver ? 0 : 15);
        expectState(*this, c.gameOver ? IdleAfterGameOver : Falling);
        if (!c.gameOver) {
            EXPECT_EQ(game().shape(), 3) << "the next piece comes in";
            EXPECT_EQ(game().position(), (PiecePlace {10, 1}));
        }
    }
}

TEST_F(WindowTest, AnyKeyCancelsThePendingLanding)
{
    start();
    fallUntilBlocked();
    // Two of these keys act on the piece and two are an ordinary letter and a function key: it is
    // the key press that cancels, not a successful move. The array hides the keys() method, hence
    // the explicit this.
    const int keys[] = {KeyA, this->keys().left, this->keys().turn, 0x7B /* F12 */};
    for (int key : keys) {
        SCOPED_TRACE(key);
        // The piece still rests on the floor after the previous key, a step to the left included,
        // so one tick is enough to arm the landing again.
        window->gravityTick();
        ASSERT_TRUE(control<platform::Timer>("StopTimer")->enabled());
        window->handleGameKey(key);
        EXPECT_FALSE(control<platform::Timer>("StopTimer")->enabled());
        EXPECT_EQ(game().score(), 0) << "nothing landed";
    }
    // Armed once more and left alone, the landing timer fires by itself.
    window->gravityTick();
    // This wait lets the real timers run, unlike the direct calls above. The 5 seconds are only an
    // upper limit for a slow machine; the wait ends as soon as the 15 points are there.
    ASSERT_TRUE(testing_support::waitUntil([this] { return game().score() == 15; }, 5000));
    EXPECT_EQ(game().position(), (PiecePlace {10, 1}));
}

// On a resting piece, both keys skip the landing delay: the score, the grid and the new piece are
// already right when handleGameKey() returns, without a tick or a wait.
TEST_F(WindowTest, DropAndDownOnABlockedPieceLandAtOnce)
{
    for (bool drop : {true, false}) {
        SCOPED_TRACE(drop ? "drop key" : "down key");
        makeWindow();
        start();
        fallUntilBlocked();
        // Noted before the key, because the landing puts the next piece at the entry place and the
        // old row is then gone from position().
        const int restingRow = game().position().y;
        window->handleGameKey(drop ? keys().drop : keys().down);
        EXPECT_EQ(game().score(), 15);
        EXPECT_TRUE(game().board().at(10, restingRow).filled);
        EXPECT_EQ(game().position(), (PiecePlace {10, 1}));
        expectState(*this, Falling);
    }
}

TEST_F(WindowTest, DropFallsToTheLowestPlaceAndLands)
{
    start(BarShape, SquareShape); // the upright bar in grid column 11
    window->handleGameKey(keys().drop);
    // Row 27 is the floor, so the four cells of the upright bar fill rows 24 to 27. Row 23 checked
    // empty shows that the bar did not stop higher up or leave a trace.
    for (int row = 24; row <= 27; ++row)
        EXPECT_TRUE(game().board().at(11, row).filled) << row;
    EXPECT_FALSE(game().board().at(11, 23).filled);
    EXPECT_EQ(game().score(), 15);
}

TEST_F(WindowTest, MovesAndTheFirstMatchingBinding)
{
    start(SquareShape, SquareShape);
    window->handleGameKey(keys().left);
    EXPECT_EQ(game().position().x, 9);
    // drawnAt() is the place the picture shows. It has to follow position() on each move, or the
    // old cells would not be erased where the piece really was drawn.
    EXPECT_EQ(game().drawnAt().x, 9);
    window->handleGameKey(keys().right);
    window->handleGameKey(keys().right);
    EXPECT_EQ(game().position().x, 11);
    // Five presses are enough to get from column 11 to 16; the rest must be refused. The square
    // covers columns 16 and 17 there, and 17 is the last column of the playfield.
    for (int i = 0; i < 20; ++i)
        window->handleGameKey(keys().right);
    EXPECT_EQ(game().position().x, 16) << "the square stops at the right wall";

    KeyBindings bound = keys();
    bound.drop = bound.left; // the same key bound twice: moving left wins
    window->setKeyBindings(bound);
    window->handleGameKey(keys().left);
    EXPECT_EQ(game().position().x, 15);
    // A drop would have landed the piece and scored 15, so a score of 0 proves that the shared key
    // only moved it left.
    EXPECT_EQ(game().score(), 0);

    // The piece is free here, so the down key moves it by a single row. Only on a blocked piece
    // does the same key land it.
    window->handleGameKey(keys().down);
    EXPECT_EQ(game().position(), (PiecePlace {15, 2}));
    EXPECT_EQ(game().drawnAt(), (PiecePlace {15, 2}));
}

// Real key events reach the game through the window's own key mapping.
TEST_F(WindowTest, KeyEventsMoveThePiece)
{
    start(SquareShape, SquareShape);
    const auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // sendEvent() handles the event before it returns and does not take ownership, so an event
        // on the stack is enough and the position can be checked straight away.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(window.get(), &event);
    };
    press(Qt::Key_Left);
    press(Qt::Key_Down);
    EXPECT_EQ(game().position(), (PiecePlace {9, 2}));
    // Shift arrives as a key of its own with its modifier set, and it drops the piece. The square,
    // moved to column 9, comes to rest in rows 26 and 27.
    press(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(game().score(), 15);
    EXPECT_TRUE(game().board().at(9, 26).filled);
}

// A level-up needs more than 10000 level points, not exactly 10000. The points of the cleared rows
// and of the landing count together, and after a level-up the level score starts again from 0
// without keeping the excess.
TEST_F(WindowTest, LevelUpBoundaries)
{
    struct Case {
        const char* what;
        std::int32_t levelScore;
        int rows;
        int level;
        bool levelUp;
        std::int32_t levelScoreAfter;
    };
    // 9985 + 15 = 10000 is not enough, while 9986 + 15 = 10001 is. With four rows, 8400 + 1600 +
    // 15 = 10015, so neither the rows nor the landing alone would pass the limit.
    const Case cases[] = {
        {"9985 + 15 is exactly 10000: no level-up", 9985, 0, 1, false, 10000},
        {"8400 + 1600 + 15 levels up from 1", 8400, 4, 1, true, 0},
        {"levels up from 7 with the last row's text", 9990, 0, 7, true, 0},
        {"9986 + 15 passes 10000", 9986, 0, 4, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for each case, because the game over that ends the previous one puts the level back
        // to 1. Starting a game keeps the level set here.
        game().setLevel(c.level);
        start(BarShape, SquareShape);
        setScores(50000, c.levelScore);
        if (c.rows > 0)
            fillRowsExcept(24, 27, 11);
        window->handleGameKey(keys().drop);
        // Clearing n rows at once pays n * n * 100: four rows give 1600, and the landing adds its
        // 15. With no rows, only the 15 remain.
        EXPECT_EQ(game().score(), 50000 + c.rows * c.rows * 100 + 15);
        EXPECT_EQ(game().levelScore(), c.levelScoreAfter);
        EXPECT_EQ(game().level(), c.level + (c.levelUp ? 1 : 0));
        if (c.levelUp) {
            // Text and number both name the level just completed, not the one now reached.
            EXPECT_EQ(message(),
                QString::fromUtf8(texts::LevelUpText(c.level)) + QString::number(c.level)
                    + QStringLiteral("关！"));
        } else {
            EXPECT_EQ(message(), QString::fromUtf8(texts::GameStarted));
        }
        // Back to idle for the next case: the new piece lands in row 1, with a score the
        // high-score table does not take.
        setScores(0, 0);
        window->landPiece();
    }
}

// Cleared rows, the landed piece among them, leave the picture at once.
TEST_F(WindowTest, ClearedRowsAreRedrawnInThePicture)
{
    // The condition is never true, so this just processes events for 50 ms.
    testing_support::waitUntil([] { return false; }, 50); // the window's first full repaint
    const QImage& buffer = control<BufferedPaintBox>("PaintBox")->buffer();
    const TColor playfield = window->settings().playfieldColor;
    const auto cellColor = [&buffer](int column, int row) {
        // Reads a point 7 pixels in from the cell's pixel position in both directions, which keeps
        // clear of that corner and its edges.
        return platform::fromQColor(buffer.pixelColor(cellPixelX(column) + 7, cellPixelY(row) + 7));
    };
    start(BarShape, SquareShape);
    fillRowsExcept(24, 27, 11);
    window->gravityTick(); // shows the bar
    window->handleGameKey(keys().drop);
    EXPECT_EQ(game().score(), 1600 + 15);
    // Column 5 belongs to the prepared rows and column 11 to the bar, so both the old stack and
    // the piece that completed it must be gone.
    for (int row = 24; row <= 27; ++row) {
        EXPECT_EQ(cellColor(5, row), playfield) << row;
        EXPECT_EQ(cellColor(11, row), playfield) << row;
    }
}

// At 1 ms gravity the blocked piece is found a thousand times a second; re-arming the landing
// timer must not restart its 50 ms, or the piece would never land.
TEST_F(WindowTest, LandingAtOneMillisecondGravityStillComes)
{
    // Level 9 gives an interval of 1 ms once a tick has set it, so ticks arrive much faster than
    // the landing timer can run out.
    game().setLevel(9);
    start();
    ASSERT_TRUE(testing_support::waitUntil([this] { return game().score() == 15; }, 10000));
    // The upper left and the lower right cell of a square with its anchor in row 26, the lowest
    // place it can take.
    EXPECT_TRUE(game().board().at(10, 26).filled && game().board().at(11, 27).filled)
        << "the square lies on the floor";
}

// Follows the generator's reseed counter through the game: it goes up by one at a start and at a
// landing, whether the landing comes from a drop or from landPiece(), and even when it ends the
// game.
TEST_F(WindowTest, GeneratorIsReseededAtEveryStartAndLanding)
{
    start();
    EXPECT_EQ(random->reseeds, 1);
    window->gravityTick();
    window->handleGameKey(keys().left);
    EXPECT_EQ(random->reseeds, 1) << "moves do not reseed";
    window->handleGameKey(keys().drop);
    EXPECT_EQ(random->reseeds, 2);
    fallUntilBlocked();
    window->gravityTick();
    window->landPiece();
    EXPECT_EQ(random->reseeds, 3);
    setScores(0, 0); // the high-score table takes no 0
    window->landPiece(); // the new piece lands in row 1: the game ends
    EXPECT_EQ(random->reseeds, 4);
    start();
    EXPECT_EQ(random->reseeds, 5);
}

// A new piece enters unseen: the back buffer shows it only once it has moved.
TEST_F(WindowTest, NewPieceShowsOnlyAtItsFirstMove)
{
    // Let the window's first full repaint happen before the game draws.
    testing_support::waitUntil([] { return false; }, 50);
    const QImage& buffer = control<BufferedPaintBox>("PaintBox")->buffer();
    const TColor playfield = window->settings().playfieldColor;
    const auto cellColor = [&buffer](int column, int row) {
        return platform::fromQColor(buffer.pixelColor(cellPixelX(column) + 7, cellPixelY(row) + 7));
    };
    start(SquareShape, SquareShape); // cells (10..11, 1..2) at entry
    EXPECT_EQ(cellColor(10, 1), playfield) << "the first piece is not drawn at the start";
    EXPECT_EQ(cellColor(11, 2), playfield);
    // The square now covers rows 2 and 3: row 3 must be painted, and row 1, which the piece has
    // left, must show the playfield.
    window->gravityTick();
    EXPECT_NE(cellColor(10, 3), playfield) << "drawn at its first move";
    EXPECT_EQ(cellColor(10, 1), playfield);

    // The drop lands the first square and brings in the second at the same place, which must stay
    // as invisible as the first one was.
    window->handleGameKey(keys().drop);
    EXPECT_EQ(game().position(), (PiecePlace {10, 1}));
    EXPECT_EQ(cellColor(10, 1), playfield) << "the next piece is not drawn at the landing";
    EXPECT_EQ(cellColor(11, 2), playfield);
    // The square now covers columns 9 and 10 in rows 1 and 2, so column 11 has to be empty.
    window->handleGameKey(keys().left);
    EXPECT_NE(cellColor(9, 1), playfield) << "a sideways move draws it in row 1";
    EXPECT_NE(cellColor(10, 2), playfield);
    EXPECT_EQ(cellColor(11, 1), playfield);
}

// The piece that ends the game stays on screen with the stack, also when it never moved: it is
// in the picture before the game-over box opens.
TEST_F(WindowTest, DecidingPieceIsDrawnBeforeTheGameOverBox)
{
    struct Case {
        const char* what;
        int shape;
        std::vector<std::pair<int, int>> cells; // grid cells the piece covers at the entry
    };
    const Case cases[] = {
        {"a square that never moved", SquareShape, {{10, 1}, {11, 1}, {10, 2}, {11, 2}}},
        {"an upright bar", BarShape, {{11, 1}, {11, 2}, {11, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeWindow();
        testing_support::waitUntil([] { return false; }, 50); // the window's first full repaint
        const QImage& buffer = control<BufferedPaintBox>("PaintBox")->buffer();
        const TColor playfield = window->settings().playfieldColor;
        start(c.shape, SquareShape);
        arrange([](SoloProgress& p) { p.board.at(11, 5).filled = true; }); // holds both pieces up
        std::vector<TColor> atTheBox;
        // The colours are read while the box is being answered, the moment a player would see it.
        // Read after landPiece(), they could not tell whether the piece was drawn before the box
        // or after it.
        messageBoxes().answer = [&](const platform::MessageBoxRequest&) {
            for (auto [column, row] : c.cells)
                atTheBox.push_back(
                    platform::fromQColor(buffer.pixelColor(cellPixelX(column) + 7, cellPixelY(row) + 7)));
            return MsgResult::Ok;
        };
        window->landPiece();
        // Stops here if the box did not open exactly once; the loop below indexes atTheBox by the
        // cells of the case and needs equal sizes.
        ASSERT_EQ(atTheBox.size(), c.cells.size()) << "the game-over box was shown";
        for (std::size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_NE(atTheBox[i], playfield) << "cell " << c.cells[i].first << ", " << c.cells[i].second;
        // The answer refers to variables of this round of the loop, so it must be gone before they
        // are.
        messageBoxes().answer = nullptr;
    }
}

// A refused turn changes neither the piece nor the picture.
TEST_F(WindowTest, RefusedTurnLeavesThePictureAlone)
{
    struct Case {
        const char* what;
        int shape;
        // 0 means that the piece stays in its column. The square then has free space around it,
        // and its turn must be refused all the same.
        int key; // moves the piece to the place where it cannot turn
    };
    const Case cases[] = {
        {"upright bar in column 17", BarShape, platform::vk::Right},
        {"upright bar in column 4", BarShape, platform::vk::Left},
        {"the square, with room to turn", SquareShape, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeWindow();
        start(c.shape, SquareShape);
        // The tick draws the piece, so an unwanted erase or redraw would show up in the
        // comparison.
        window->gravityTick();
        // Ten presses reach either wall from column 11: column 17 is six steps away and column 4
        // is seven. Further presses are refused.
        for (int i = 0; i < 10 && c.key != 0; ++i)
            window->handleGameKey(c.key);
        // The buffer goes on being painted, so the comparison needs pixels of its own.
        const QImage before = control<BufferedPaintBox>("PaintBox")->buffer().copy();
        const PieceMatrix pieceBefore = game().piece();
        window->handleGameKey(keys().turn);
        EXPECT_EQ(control<BufferedPaintBox>("PaintBox")->buffer(), before);
        EXPECT_EQ(game().piece(), pieceBefore);
    }
}

// The label is written by the gravity tick alone, not by the game over or the next start. It
// therefore goes on showing 2 while the game is already back at level 1.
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

TEST_F(WindowTest, DefaultColoursOfTheMemoAndTheLabels)
{
    const auto color = [](const QWidget* widget, QPalette::ColorRole role) {
        return platform::fromQColor(widget->palette().color(role));
    };
    const QPlainTextEdit* memo = control<QPlainTextEdit>("MemoShow");
    // A text edit paints its background with Base and its letters with Text, while a label uses
    // Window and WindowText; each is checked by the roles it paints with.
    EXPECT_EQ(color(memo, QPalette::Base), 0x404000u);
    EXPECT_EQ(color(memo, QPalette::Text), 0x8080C0u);
    // The list is evaluated before the loop variable comes into scope, so label(...) inside it is
    // still the fixture's method.
    for (const QLabel* label : {label("LabelMess"), label("LabelUsage"), label("LabelScore")}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(color(label, QPalette::Window), 0x000000u);
        EXPECT_EQ(color(label, QPalette::WindowText), 0x00FFFFu);
    }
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
    // Only the bottom row is prepared. The foot of the bar completes it, which clears one row
    // without reaching a level-up.
    const auto rowClear = [](WindowTest& t) {
        t.start(BarShape, SquareShape);
        t.fillRowsExcept(27, 27, 11);
        t.window->handleGameKey(t.keys().drop);
    };
    // Four rows and the landing bring 8400 to 10015, past the limit. Such a landing has three
    // sounds to play, and the level-up must be the last.
    const auto levelUp = [](WindowTest& t) {
        t.start(BarShape, SquareShape);
        t.fillRowsExcept(24, 27, 11);
        t.setScores(0, 8400);
        t.window->handleGameKey(t.keys().drop);
        // A failed ASSERT leaves only this lambda, not the test; the file check in the loop still
        // runs.
        ASSERT_EQ(t.game().level(), 2);
    };
    const auto gameOver = [](WindowTest& t) {
        t.start(SquareShape, SquareShape);
        t.window->landPiece();
        ASSERT_EQ(messageBoxes().shown.size(), 1u);
    };
    // The cases with a missing file reveal the order. With the later effect absent, the device
    // still holds Stop.wav, so the landing sound was played before it.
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
        // The spelling counts, down to the capital in LevelOut.Wav, since on a case-sensitive file
        // system another spelling is another file.
        for (const char* name : {"Stop.wav", "Delaline.wav", "LevelOut.Wav", "Lough.wav"}) {
            // Compared as string_view, because comparing the char pointers would test addresses
            // and not names.
            if (std::find_if(c.missing.begin(), c.missing.end(),
                    [name](const char* m) { return std::string_view(m) == name; })
                != c.missing.end())
                continue;
            QFile file(folder.filePath(QStringLiteral("Sound/") + QLatin1String(name)));
            // Opening for writing creates the empty file, and it is closed when the QFile goes out
            // of scope.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The slash at the end belongs to the folder: the window's file names are the folder
        // followed directly by Sound/ and the name.
        const QString programFolder = folder.path() + QLatin1Char('/');
        makeWindow(programFolder);
        window->setSoundEffects(c.soundOn);
        c.play(*this);
        EXPECT_EQ(control<platform::MediaDevice>("Sound")->fileName(),
            c.heard ? programFolder + QStringLiteral("Sound/") + QLatin1String(c.heard) : QString());
    }
}

TEST(DelayTest, ProcessesMessagesForTheWholeWait)
{
    bool delivered = false;
    // A queued call runs only when the event loop gets its turn, so the flag can be set only if
    // delayWithEvents() processes events while it waits.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&delivered] { delivered = true; }, Qt::QueuedConnection);
    QElapsedTimer elapsed;
    elapsed.start();
    delayWithEvents(50);
    EXPECT_GE(elapsed.elapsed(), 50);
    EXPECT_TRUE(delivered);
}

// Levels 1 to 4 have texts of their own. Levels 5, 7 and 0 stand for the rest and share one set,
// so a level outside the table still gets a text.
TEST(GameTexts, TablesByLevel)
{
    struct Case {
        int level;
        const char *levelUp, *gameOver, *replay;
    };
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
        // Compares the characters; the functions are free to return pointers other than the
        // literals used here.
        EXPECT_STREQ(texts::LevelUpText(c.level), c.levelUp);
        EXPECT_STREQ(texts::GameOverText(c.level), c.gameOver);
        EXPECT_STREQ(texts::ReplayText(c.level), c.replay);
    }
    EXPECT_EQ(texts::LevelUpMessage(1), "小伙子(姑娘)，不错嘛！祝贺你过了第1关！");
    EXPECT_EQ(texts::LevelUpMessage(7), "哎，你这个人已经无药可救了。祝贺你过了第7关！");
}

TEST_F(WindowTest, GameOverAtLevelTwo)
{
    // The level is set before the start, and the single tick below moves the piece to anchor row
    // 2, which still ends the game. The tick also writes the score of 4321 to its label.
    game().setLevel(2);
    start();
    setScores(4321, 0);
    window->gravityTick();
    // After the box, with the level back at 1, the score is offered to the high-score table.
    int levelAtTheName = 0;
    // Registered before the landing, because the dialog opens inside landPiece() and that call
    // comes back only after the dialog is closed. The initial 0 in levelAtTheName would fail the
    // check below if the dialog did not appear.
    dialogs.then([&](QDialog& name) {
        levelAtTheName = game().level();
        EXPECT_EQ(messageBoxes().shown.size(), 1u) << "after the game-over box";
        name.findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
    });
    window->landPiece(); // anchor row 2
    EXPECT_EQ(dialogs.titles, QStringList {QStringLiteral("恭喜！恭喜！")});
    EXPECT_EQ(levelAtTheName, 1);
    // The text is the one for level 2, the level the game was lost at, although the level is back
    // at 1 by then. The box shows the same text after its fixed opening words.
    EXPECT_EQ(message(), QStringLiteral("乖乖，不要灰心慢慢来！"));
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    const auto& box = messageBoxes().shown[0];
    EXPECT_EQ(box.caption, QStringLiteral("香蕉你个疤瘌"));
    EXPECT_EQ(box.text, QStringLiteral("失败呀！典型的失败!乖乖，不要灰心慢慢来！"));
    EXPECT_EQ(box.icon, platform::MsgIcon::Information);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(game().level(), 1);
    EXPECT_EQ(game().score(), 4321) << "the final score stays";
    EXPECT_EQ(label("LabelScore")->text(), QStringLiteral("得分: 4321"));
    EXPECT_TRUE(control<QPlainTextEdit>("MemoShow")->isHidden());

    // Only a new start clears the score; until then the final one stays readable.
    start();
    EXPECT_EQ(game().level(), 1);
    EXPECT_EQ(game().score(), 0);
}

TEST_F(WindowTest, ReplayKeepsTheLevelAndItsText)
{
    game().setLevel(3);
    start();
    // Moves the piece to row 2, so finding it at (10, 1) afterwards proves that the replay brought
    // in a new one.
    window->gravityTick();
    platform::invokeCommand(action("MenuReplay"));
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    EXPECT_EQ(messageBoxes().shown[0].caption, QStringLiteral("赖皮"));
    EXPECT_EQ(
        messageBoxes().shown[0].text, QStringLiteral("你好赖皮！~!@#$%^&*……真的要重新开始本次游戏吗？"));
    EXPECT_EQ(messageBoxes().shown[0].icon, platform::MsgIcon::Question);
    // Unlike a game over, a replay does not send the player back to level 1, and its message is
    // the one for the level being replayed.
    EXPECT_EQ(game().level(), 3);
    EXPECT_EQ(message(), QStringLiteral("打倒日本帝国主义！！！！"));
    EXPECT_EQ(game().position(), (PiecePlace {10, 1}));
    expectState(*this, Falling);
}

TEST_F(WindowTest, PauseAndContinueTexts)
{
    start();
    platform::invokeCommand(action("MenuPause"));
    EXPECT_EQ(message(), QString::fromUtf8(texts::Paused));
    platform::invokeCommand(action("MenuContinue"));
    EXPECT_EQ(message(), QString::fromUtf8(texts::Continued));
}

// Yes means staying and No means leaving, so closing succeeds only with No, and a farewell box
// follows. Before the first game there is no question at all; after a game over there still is.
TEST_F(WindowTest, ClosingAsksOnlyOnceAGameHasStarted)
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
        makeWindow();
        if (c.started)
            start();
        if (c.gameOver)
            window->landPiece();
        // Drops the game-over box from the record, so that the captions below come from the
        // closing alone.
        messageBoxes().clear();
        // The same answer goes to the farewell box as well when there is one.
        messageBoxes().answer = [&c](const platform::MessageBoxRequest&) { return c.answer; };
        EXPECT_EQ(window->confirmClose(), c.closes);
        std::vector<QString> captions;
        for (const auto& box : messageBoxes().shown)
            captions.push_back(box.caption);
        EXPECT_EQ(captions, c.captions);
        // Asking pauses a running game, and it stays paused whichever answer is given.
        if (c.started && !c.gameOver)
            expectState(*this, Paused);
        // Taken back so that the answer of this case does not reach the boxes of the next window.
        messageBoxes().answer = nullptr;
    }
}

} // namespace
} // namespace solo
