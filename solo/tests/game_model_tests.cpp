// The game model driven directly: start, gravity ticks, key actions, landings and what each
// reports, pause and resume, saved progress, and the key bindings that choose the actions.
#include "solo/SoloGame.h"
#include "solo/SoloSettings.h"
#include "solo/tests/ScriptedRandom.h"

#include <functional>
#include <gtest/gtest.h>

namespace solo {
namespace {

// Drives SoloGame without a clock or window: the tests call start(), tick(), keyPressed() and
// land() themselves, then check the game's state and the returned PlayStep, whose optional redraw
// and landing tell what moved and what a landing did. A ScriptedRandom supplies the shapes and
// counts the reseeds. The fixture's helpers change the board and scores through saved progress,
// and must run after start(), which clears both. A blocked tick only arms a landing; land(), a
// drop, or a down key on a blocked piece carries it out. Key bindings and default settings are
// tested apart from the game.
constexpr TColor ScriptedColor = 0x323232; // every colour draw is 0: 50 in each channel

// Members are built in declaration order, so random has to stay above game: the game draws its
// first next shape from it while it is being constructed.
class GameModelTest : public ::testing::Test {
protected:
    // Starts a game whose first piece is `first` and next piece `next`.
    void start(int first = SquareShape, int next = SquareShape)
    {
        // start() draws two new shapes, the falling one and then the next one, so both are queued
        // in that order before the call. The next shape the game held until then is not played.
        random.pushShapes({first, next});
        game.start();
    }

    // Reads the progress, lets the test change it and puts it back. The falling piece and its
    // place are not part of the progress, so the board can be filled around a piece already in
    // play.
    void arrange(const std::function<void(SoloProgress&)>& change)
    {
        SoloProgress progress = game.progress();
        change(progress);
        game.restoreProgress(progress);
    }

    // Fills rows completely except the given column.
    void fillRowsExcept(int firstRow, int lastRow, int column)
    {
        // Only the play columns are filled, so the walls stay as start() built them. With column
        // 11 left open, an upright bar dropped from the entry completes the rows.
        arrange([&](SoloProgress& p) {
            for (int row = firstRow; row <= lastRow; ++row)
                for (int c = FirstPlayColumn; c <= LastPlayColumn; ++c)
                    if (c != column)
                        p.board.at(c, row) = Cell {true, 0x101010};
        });
    }

    void block(int column, int row)
    {
        arrange([&](SoloProgress& p) { p.board.at(column, row) = Cell {true, 0x202020}; });
    }

    int fallUntilBlocked()
    {
        // Looks before it ticks, so it ends with the piece resting and the landing not yet armed;
        // one more tick() arms it. The result is the number of rows fallen.
        int moved = 0;
        for (; game.pieceCanFall(); ++moved)
            game.tick();
        return moved;
    }

    testing::ScriptedRandom random;
    SoloGame game {random};
};

TEST(GameModelBeforeStart, NothingMovesAndTheGridIsEmpty)
{
    testing::ScriptedRandom random({5});
    SoloGame game(random);
    EXPECT_EQ(game.nextShape(), 5) << "drawn when the game is made";
    EXPECT_EQ(game.phase(), SoloGame::Phase::Idle);
    EXPECT_EQ(game.level(), 1);
    EXPECT_EQ(game.board(), Board {}) << "no walls before the first start";
    EXPECT_EQ(game.shapes()[std::size_t(BarShape)], PieceMatrix {});

    // An idle game ignores both calls: the steps come back empty and no landing is armed.
    const PlayStep tick = game.tick();
    const PlayStep drop = game.keyPressed(SoloAction::Drop);
    EXPECT_FALSE(tick.redraw || tick.landing || drop.redraw || drop.landing);
    EXPECT_FALSE(game.landingPending());
    EXPECT_FALSE(game.pause());
    EXPECT_FALSE(game.resume());
    EXPECT_EQ(random.reseeds, 0);
}

TEST_F(GameModelTest, StartBuildsAFreshGameAtTheCurrentLevel)
{
    start();
    // Leaves scores and a landed cell behind, so that the second start has something to clear.
    arrange([](SoloProgress& p) {
        p.score = 500;
        p.levelScore = 300;
        p.board.at(10, 20).filled = true;
    });
    game.setLevel(3);
    // Set back to zero so that the count below covers the second start alone.
    random.reseeds = 0;

    start(BarShape, 2);
    EXPECT_EQ(game.phase(), SoloGame::Phase::Running);
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_EQ(game.shape(), BarShape);
    EXPECT_EQ(game.nextShape(), 2);
    // The game colours its own copy of the shape, so the expected matrix is copied from the shape
    // table and coloured the same way.
    PieceMatrix expected = game.shapes()[std::size_t(BarShape)];
    setPieceColor(expected, ScriptedColor);
    EXPECT_EQ(game.piece(), expected);
    EXPECT_EQ(game.position(), (PiecePlace {EntryX, EntryY}));
    EXPECT_EQ(game.drawnAt(), game.position());
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.levelScore(), 0);
    EXPECT_EQ(game.level(), 3) << "a start keeps the level";
    EXPECT_FALSE(game.board().at(10, 20).filled);
    EXPECT_TRUE(game.board().at(1, 1).filled) << "walls built";
}

TEST_F(GameModelTest, TickMovesOneRowOrArmsTheLanding)
{
    start();
    const PlayStep step = game.tick();
    ASSERT_TRUE(step.redraw);
    EXPECT_FALSE(step.landing);
    // A fall changes only the place; the matrices before and after are the same.
    EXPECT_EQ(step.redraw->from, (PiecePlace {10, 1}));
    EXPECT_EQ(step.redraw->to, (PiecePlace {10, 2}));
    EXPECT_EQ(step.redraw->before, game.piece());
    EXPECT_EQ(step.redraw->after, game.piece());
    EXPECT_EQ(game.position(), (PiecePlace {10, 2}));
    EXPECT_EQ(game.drawnAt(), (PiecePlace {10, 2}));

    // From row 2 to row 26 makes 24 rows. The square takes rows 26 and 27, and 27 is the last row.
    EXPECT_EQ(fallUntilBlocked(), 24);
    EXPECT_EQ(game.position(), (PiecePlace {10, 26})) << "the square rests on the floor";
    EXPECT_FALSE(game.landingPending());
    // A second blocked tick must neither land the piece nor disarm the landing.
    for (int i = 0; i < 2; ++i) {
        const PlayStep blocked = game.tick();
        EXPECT_FALSE(blocked.redraw || blocked.landing);
        EXPECT_TRUE(game.landingPending());
    }
    EXPECT_EQ(game.position(), (PiecePlace {10, 26}));
    EXPECT_EQ(game.score(), 0) << "nothing lands before the landing itself";
}

TEST_F(GameModelTest, AnyKeyPressCancelsThePendingLanding)
{
    start();
    fallUntilBlocked();
    // The nullopt is a key without a binding, which cancels the landing too. Sideways moves leave
    // the square on the floor, so the next tick can arm the landing again.
    const std::optional<SoloAction> presses[]
        = {std::nullopt, SoloAction::Left, SoloAction::Turn /* the square: refused */, SoloAction::Right};
    for (const auto& press : presses) {
        game.tick();
        ASSERT_TRUE(game.landingPending());
        game.keyPressed(press);
        EXPECT_FALSE(game.landingPending());
        EXPECT_EQ(game.score(), 0);
    }
}

TEST_F(GameModelTest, KeyActions)
{
    struct Case {
        const char* what;
        int shape;
        SoloAction action;
        bool redraw;
        PiecePlace to;
        bool landing;
    };
    const Case cases[] = {
        {"left", SquareShape, SoloAction::Left, true, {9, 2}, false},
        {"right", SquareShape, SoloAction::Right, true, {11, 2}, false},
        {"down", SquareShape, SoloAction::Down, true, {10, 3}, false},
        {"turn in place", 2, SoloAction::Turn, true, {10, 2}, false},
        {"the square does not turn", SquareShape, SoloAction::Turn, false, {10, 2}, false},
        {"drop to the floor", SquareShape, SoloAction::Drop, true, {10, 26}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.shape, SquareShape);
        // Moves the piece to row 2, so that the place a key starts from differs from the entry
        // place in row 1.
        game.tick();
        const PieceMatrix before = game.piece();
        const PlayStep step = game.keyPressed(c.action);
        // Asserted rather than expected, because the lines below read through redraw.
        ASSERT_EQ(bool(step.redraw), c.redraw);
        EXPECT_EQ(bool(step.landing), c.landing);
        if (c.redraw) {
            EXPECT_EQ(step.redraw->from, (PiecePlace {10, 2}));
            EXPECT_EQ(step.redraw->to, c.to);
            EXPECT_EQ(step.redraw->before, before);
            EXPECT_EQ(
                step.redraw->after, c.action == SoloAction::Turn ? turnedPiece(before, c.shape) : before);
        }
        // After a landing the game already holds the next piece at the entry, so its position and
        // piece no longer describe the one that was moved.
        if (!c.landing) {
            EXPECT_EQ(game.position(), c.to);
            EXPECT_EQ(game.piece(), step.redraw ? step.redraw->after : before);
        }
    }
}

TEST_F(GameModelTest, DropLandsAtOnceAndTheNextPieceEnters)
{
    start(BarShape, 3);
    const PlayStep step = game.keyPressed(SoloAction::Drop);
    ASSERT_TRUE(step.redraw && step.landing);
    // The bar stands in the second column of its matrix, so the anchor (10, 24) fills column 11,
    // rows 24 to 27.
    EXPECT_EQ(step.redraw->to, (PiecePlace {10, 24}));
    EXPECT_FALSE(step.landing->gameOver);
    for (int row = 24; row <= 27; ++row)
        EXPECT_TRUE(game.board().at(11, row).filled) << row;
    EXPECT_FALSE(game.board().at(11, 23).filled);
    EXPECT_EQ(game.score(), LandingPoints);
    EXPECT_EQ(game.shape(), 3) << "the next piece";
    EXPECT_EQ(game.position(), (PiecePlace {EntryX, EntryY}));
    EXPECT_EQ(game.drawnAt(), game.position());
    EXPECT_EQ(game.phase(), SoloGame::Phase::Running);
}

TEST_F(GameModelTest, DownOnABlockedPieceLandsAtOnce)
{
    start();
    fallUntilBlocked();
    const PlayStep step = game.keyPressed(SoloAction::Down);
    // Nothing moved, so there is nothing to redraw; the step carries the landing alone.
    EXPECT_FALSE(step.redraw);
    ASSERT_TRUE(step.landing);
    EXPECT_TRUE(game.board().at(10, 26).filled && game.board().at(11, 27).filled);
    EXPECT_EQ(game.score(), LandingPoints);
}

TEST_F(GameModelTest, LandingRowDecidesGameOver)
{
    struct Case {
        int row;
        bool gameOver;
    };
    const Case cases[] = {{1, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "anchor row " << c.row);
        // Set for each case, because a game over puts the level back to 1 and a start does not
        // change it.
        game.setLevel(4);
        start(SquareShape, 3);
        // The square covers its anchor row and the one below, so for anchor row 3 the cell sits in
        // row 5. It must be placed after start(), which builds a new board.
        block(10, c.row + 2); // holds the square at this row
        fallUntilBlocked();
        const Landing landing = game.land();
        EXPECT_TRUE(game.board().at(10, c.row).filled && game.board().at(11, c.row + 1).filled);
        EXPECT_EQ(landing.gameOver, c.gameOver);
        // The landing keeps the level the piece was played at, even when the game over has already
        // reset the game's own level.
        EXPECT_EQ(landing.level, 4);
        EXPECT_EQ(game.level(), c.gameOver ? 1 : 4);
        EXPECT_EQ(game.score(), c.gameOver ? 0 : LandingPoints);
        EXPECT_EQ(game.phase(), c.gameOver ? SoloGame::Phase::Idle : SoloGame::Phase::Running);
        // No new piece enters after a game over, so the landed square remains the current shape.
        EXPECT_EQ(game.shape(), c.gameOver ? SquareShape : 3);
    }
}

// A drop that ends the game keeps the place the piece was drawn at before the drop: a repaint
// erases there.
TEST_F(GameModelTest, DropIntoAGameOverKeepsWhereThePieceWasDrawn)
{
    start(BarShape);
    block(11, 6); // the bar can fall one row only
    // The bar covers rows 1 to 4 and only row 5 is free below it, so it stops at anchor row 2,
    // which still ends the game.
    const PlayStep step = game.keyPressed(SoloAction::Drop);
    ASSERT_TRUE(step.landing);
    EXPECT_TRUE(step.landing->gameOver);
    EXPECT_EQ(game.position(), (PiecePlace {10, 2}));
    // After a landing that lets the game go on, this would be the entry place of the next piece.
    EXPECT_EQ(game.drawnAt(), (PiecePlace {10, 1}));
}

TEST_F(GameModelTest, LandingReportsItsOwnRowsAndPoints)
{
    start(BarShape, BarShape);
    fillRowsExcept(24, 27, 11);
    arrange([](SoloProgress& p) { p.score = 1000; });
    const PlayStep first = game.keyPressed(SoloAction::Drop);
    ASSERT_TRUE(first.landing);
    EXPECT_EQ(first.landing->fullRows, (FullRows {24, 25, 26, 27}));
    EXPECT_EQ(first.landing->rowsCleared, 4);
    // Four rows at once give 1600 points, and the landing itself adds LandingPoints. The score
    // goes on from 1000, while the level score counts from 0 since the start.
    EXPECT_EQ(game.score(), 1000 + 1600 + LandingPoints);
    EXPECT_EQ(game.levelScore(), 1600 + LandingPoints);
    for (int row = 20; row <= 27; ++row)
        EXPECT_FALSE(game.board().at(11, row).filled) << row;

    // The first landing emptied the board, so the second bar completes nothing. Its report must
    // not repeat the rows of the landing before.
    const PlayStep second = game.keyPressed(SoloAction::Drop);
    ASSERT_TRUE(second.landing);
    EXPECT_EQ(second.landing->fullRows, (FullRows {}));
    EXPECT_EQ(second.landing->rowsCleared, 0);
}

TEST_F(GameModelTest, LevelUpWhenTheLevelScorePassesTheThreshold)
{
    struct Case {
        std::int32_t levelScore;
        int rows; // cleared by the landing
        bool levelUp;
        std::int32_t levelScoreAfter;
    };
    // A landing adds 15 points: 9985 + 15 = 10000 stays on the level, while 9986 + 15 = 10001
    // passes it and the level score begins again at 0.
    const Case cases[] = {
        {9985, 0, false, 10000}, // exactly 10000 is not past it
        {9986, 0, true, 0},
        {8400, 4, true, 0}, // 8400 + 1600 + 15; what lies beyond 10000 is not carried over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelScore);
        // The case before may have left the game at level 8, and a start would keep that.
        game.setLevel(7);
        start(c.rows > 0 ? BarShape : SquareShape);
        if (c.rows > 0)
            fillRowsExcept(24, 27, 11);
        // Has to follow start(), which sets the level score to 0.
        arrange([&c](SoloProgress& p) { p.levelScore = c.levelScore; });
        const Landing landing = *game.keyPressed(SoloAction::Drop).landing;
        EXPECT_EQ(landing.rowsCleared, c.rows);
        EXPECT_EQ(landing.levelUp, c.levelUp);
        EXPECT_EQ(landing.level, 7) << "the level the piece landed at";
        EXPECT_EQ(game.level(), c.levelUp ? 8 : 7);
        EXPECT_EQ(game.levelScore(), c.levelScoreAfter);
    }
}

TEST_F(GameModelTest, PauseAndResumeActOnlyInTheirState)
{
    start();
    EXPECT_FALSE(game.resume()) << "running";
    fallUntilBlocked();
    // The piece already rests, so this tick arms the landing that the pause must drop.
    game.tick();
    ASSERT_TRUE(game.landingPending());
    EXPECT_TRUE(game.pause());
    EXPECT_FALSE(game.landingPending()) << "a pause drops the pending landing";
    EXPECT_FALSE(game.pause()) << "paused";
    EXPECT_FALSE(game.keyPressed(SoloAction::Drop).landing) << "keys do nothing while paused";
    EXPECT_FALSE(game.tick().redraw);
    EXPECT_TRUE(game.resume());
    EXPECT_EQ(game.phase(), SoloGame::Phase::Running);
    // Resuming does not bring the landing back by itself; the piece still rests, so one tick arms
    // it again.
    game.tick();
    EXPECT_TRUE(game.landingPending()) << "found again by the first tick";
}

TEST_F(GameModelTest, RandomIsReseededAtEveryStartAndLandingOnly)
{
    start();
    game.tick();
    game.keyPressed(SoloAction::Left);
    EXPECT_EQ(random.reseeds, 1);
    game.keyPressed(SoloAction::Drop);
    EXPECT_EQ(random.reseeds, 2);
    // land() fixes the piece where it stands, with nothing under it. Row 1 ends the game, and the
    // random source is reseeded all the same.
    game.land(); // at the entry: the game ends
    EXPECT_EQ(random.reseeds, 3);
}

TEST_F(GameModelTest, SavedProgressComesBackAndTheFallingPieceStays)
{
    start(4, 2);
    game.tick();
    const PieceMatrix piece = game.piece();
    SoloProgress saved = game.progress();
    // These values differ from those of the running game, whose next shape is 2, so a restore that
    // changed nothing would fail the test.
    saved.nextShape = 6;
    saved.level = 44;
    saved.score = 123456;
    saved.levelScore = 789;
    saved.board.at(5, 20) = Cell {true, 0xABCDEF};
    game.restoreProgress(saved);
    const SoloProgress back = game.progress();
    EXPECT_EQ(back.nextShape, 6);
    EXPECT_EQ(back.level, 44);
    EXPECT_EQ(back.score, 123456);
    EXPECT_EQ(back.levelScore, 789);
    EXPECT_EQ(back.board, saved.board);
    // Restoring must not disturb the piece in play: its matrix, shape and place are still those
    // from before.
    EXPECT_EQ(game.piece(), piece);
    EXPECT_EQ(game.shape(), 4);
    EXPECT_EQ(game.position(), (PiecePlace {10, 2}));
}

TEST(KeyBindingsTest, FirstBindingOfAKeyActs)
{
    KeyBindings keys;
    struct Case {
        const char* what;
        int key;
        std::optional<SoloAction> action;
    };
    // The last case is 0x10000 + 37 = 65573, whose low 16 bits are 37 again, so it acts as the
    // left arrow.
    const Case defaults[] = {
        {"left arrow", 37, SoloAction::Left},
        {"right arrow", 39, SoloAction::Right},
        {"up arrow turns", 38, SoloAction::Turn},
        {"down arrow", 40, SoloAction::Down},
        {"shift drops", 16, SoloAction::Drop},
        {"an unbound key", 65, std::nullopt},
        {"only the low 16 bits count", 0x10000 + 37, SoloAction::Left},
    };
    for (const Case& c : defaults) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(actionForKey(keys, c.key), c.action);
    }
    // Two actions now share key 37 and two share key 38, so the order in which the bindings are
    // checked decides which one acts.
    keys.drop = keys.left;
    keys.down = keys.turn;
    EXPECT_EQ(actionForKey(keys, keys.left), SoloAction::Left) << "left before drop";
    EXPECT_EQ(actionForKey(keys, keys.turn), SoloAction::Turn) << "turn before down";
    // Drop moved to the left key, and no other action uses 16, so the lookup finds nothing.
    EXPECT_EQ(actionForKey(keys, 16), std::nullopt) << "shift is unbound now";
}

TEST(SettingsTest, DefaultsOfAFirstStart)
{
    // The drawing tests build their BlockLook from these defaults and count on the two colours and
    // on picture blocks being on, so a changed default shows up there as well.
    const SoloSettings settings;
    EXPECT_EQ(settings.musicPath, "game.mid");
    EXPECT_EQ(settings.backgroundPicture, "");
    EXPECT_FALSE(settings.fullScreen);
    EXPECT_TRUE(settings.soundEffects);
    EXPECT_TRUE(settings.showBackground);
    EXPECT_EQ(settings.playfieldColor, 0x404000u);
    EXPECT_EQ(settings.windowColor, 0u);
    EXPECT_EQ(settings.width, 0);
    EXPECT_EQ(settings.height, 0);
    EXPECT_TRUE(settings.useBlockPicture);
}

} // namespace
} // namespace solo
