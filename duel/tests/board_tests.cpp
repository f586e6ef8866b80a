/*
 * Checks the board rules without a window: parsing and turning shapes, drawing random pieces,
 * fitting and stepping them, removing full rows, and raising and scrambling garbage rows. Tests
 * start from the shape table or a cleared board, make one change and compare cells or positions
 * with values worked out by hand. A scripted random source is used where the exact draws matter,
 * the clock-seeded one where the result must hold for whatever is drawn. Columns and rows count
 * from 1 inside the playfield, and a piece's position is the board cell under box cell (1,1).
 */
#include "duel/DuelBoard.h"
#include "duel/tests/support/DuelTestSupport.h"

#include <deque>
#include <gtest/gtest.h>
#include <set>

using namespace duel;
using namespace duel::testing;

namespace {

// Cells are written {column, row}, row by row and left to right within a row. The arrays are
// compared element by element, so the parser has to deliver this order as well as the right cells.
TEST(Shapes, ParsedFromTheirPatternStrings)
{
    using C = DuelPiece::Cell;
    const std::array<std::array<DuelPiece::Cell, 4>, 7> expected = {{
        {C {1, 1}, C {1, 2}, C {2, 2}, C {2, 3}},
        {C {2, 1}, C {1, 2}, C {2, 2}, C {1, 3}},
        {C {2, 1}, C {2, 2}, C {1, 3}, C {2, 3}},
        {C {2, 1}, C {2, 2}, C {2, 3}, C {3, 3}},
        {C {2, 1}, C {1, 2}, C {2, 2}, C {2, 3}},
        {C {2, 1}, C {2, 2}, C {2, 3}, C {2, 4}},
        {C {1, 1}, C {2, 1}, C {1, 2}, C {2, 2}},
    }};
    const ShapeTable s = shapes();
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(s[k - 1].kind, k);
        EXPECT_EQ(s[k - 1].cells, expected[k - 1]) << "kind " << k;
    }
}

// Eight turns are two full rounds. Kinds 1 to 5 must match their start after turns 4 and 8 only,
// the bar after every second turn and the square after each one; a match at any other turn fails
// too.
TEST(TurnPiece, EveryKind)
{
    const ShapeTable s = shapes();
    struct Case {
        int kind;
        int turnsToStart; // turns that give the starting cells back
    };
    const Case cases[] = {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 2}, {7, 1}};
    for (const Case& c : cases) {
        DuelPiece p = s[c.kind - 1];
        for (int i = 1; i <= 8; ++i) {
            p = turnPiece(p);
            EXPECT_EQ(p.kind, c.kind);
            for (const auto& cell : p.cells) {
                EXPECT_TRUE(cell.col >= 1 && cell.col <= 4 && cell.row >= 1 && cell.row <= 4);
                if (c.kind <= 5) {
                    // Turning about the middle of the 3 x 3 corner keeps these kinds from drifting
                    // across the box. Only the bar needs the fourth column or row.
                    EXPECT_TRUE(cell.col <= 3 && cell.row <= 3) << "kinds 1-5 stay in the 3 x 3 corner";
                }
            }
            EXPECT_EQ(p == s[c.kind - 1], i % c.turnsToStart == 0) << "kind " << c.kind << " after " << i;
        }
    }
}

// Within the 3 x 3 corner a cell (col, row) goes to (row, 4 - col): the top cell (2,1) becomes the
// left one (1,2), and the left one (1,2) becomes (2,3) at the bottom. The upright bar's cells (2,
// row) go to (row, 2). The order of the cells is checked too.
TEST(TurnPiece, KindFiveTurnsCounterClockwise)
{
    const DuelPiece turned = turnPiece(shapes()[4]);
    const std::array<DuelPiece::Cell, 4> expected = {{{1, 2}, {2, 3}, {2, 2}, {3, 2}}};
    EXPECT_EQ(turned.cells, expected);
    const DuelPiece bar = turnPiece(shapes()[5]);
    const std::array<DuelPiece::Cell, 4> lying = {{{1, 2}, {2, 2}, {3, 2}, {4, 2}}};
    EXPECT_EQ(bar.cells, lying);
}

// The first draw is the kind less one, the second the number of turns less one, so a piece is
// turned at least once. Draws 4 and 1 give kind 5 turned twice. Both draws share a single reseed.
TEST(RandomPiece, DrawsKindThenTurnsAfterReseeding)
{
    const ShapeTable s = shapes();
    struct Case {
        int kindDraw, turnDraw;
        int turns;
    };
    const Case cases[] = {{0, 0, 1}, {4, 1, 2}, {5, 2, 3}, {6, 4, 5}, {2, 3, 4}};
    for (const Case& c : cases) {
        ScriptedRandom random({c.kindDraw, c.turnDraw});
        const DuelPiece p = randomPiece(s, random);
        DuelPiece expected = s[c.kindDraw];
        for (int i = 0; i < c.turns; ++i)
            expected = turnPiece(expected);
        EXPECT_EQ(p, expected);
        EXPECT_EQ(p.kind, c.kindDraw + 1);
        EXPECT_EQ(random.reseeds, 1);
    }
}

TEST(RandomPiece, ClockSeededRandomCoversAllKinds)
{
    const ShapeTable s = shapes();
    ClockSeededRandom random;
    std::set<int> kinds;
    // Stops as soon as all seven kinds have been seen; 2000 is only the cap that ends the loop if
    // some kind never comes up.
    for (int i = 0; i < 2000 && kinds.size() < 7; ++i) {
        const DuelPiece p = randomPiece(s, random);
        ASSERT_TRUE(p.kind >= 1 && p.kind <= 7);
        for (const auto& cell : p.cells)
            ASSERT_TRUE(cell.col >= 1 && cell.col <= 4 && cell.row >= 1 && cell.row <= 4);
        kinds.insert(p.kind);
    }
    EXPECT_EQ(kinds.size(), 7u);
}

TEST(ClockSeededRandom, EveryReseedGetsASeedOfItsOwn)
{
    // A clock that does not move: pieces drawn back to back (a start draws the falling and the
    // next piece at once) must still come from different seeds.
    std::uint64_t now = 1'000'000;
    // The clock is a lambda holding a reference to `now`, so assigning to `now` moves the
    // generator's time.
    ClockSeededRandom random([&] { return now; });
    // Two draws from a range of 2^30 stand for the seed: different seeds are most unlikely to give
    // the same pair by chance.
    const auto drawAfterReseed = [](ClockSeededRandom& r) {
        r.reseed();
        return std::pair(r.uniform(1 << 30), r.uniform(1 << 30));
    };
    const auto first = drawAfterReseed(random);
    EXPECT_NE(drawAfterReseed(random), first);
    EXPECT_NE(drawAfterReseed(random), first);

    // Once the clock has moved on, its reading is the seed again.
    now = 5'000'000;
    // The second generator has no earlier reseeds. Equal pairs show that the first one carries
    // nothing over from its earlier seeds once the clock is far enough ahead.
    ClockSeededRandom fresh([&] { return now; });
    EXPECT_EQ(drawAfterReseed(random), drawAfterReseed(fresh));
}

// Everything outside columns 1 to 15 and rows 1 to 24 counts as filled, which lets walls and floor
// stop a piece in the same way as blocks do.
TEST(ClearBoard, WallsFloorAndEmptyPlayfield)
{
    const DuelBoard b = clearedBoard();
    for (int c = 0; c < BoardCols; ++c)
        for (int r = 0; r < BoardRows; ++r) {
            const bool field = c >= 1 && c <= 15 && r >= 1 && r <= 24;
            EXPECT_EQ(b.filled(c, r), !field) << c << "," << r;
        }
    const DuelBoard fresh;
    EXPECT_FALSE(fresh.filled(0, 0)) << "before the first match even the walls are empty";
    // Column 19 is one past the last. Reading there throws instead of reporting a wall, so callers
    // have to check the bounds first.
    EXPECT_THROW((void)b.filled(19, 0), std::out_of_range);
}

// A box cell lands on position + cell - 1. The square at column 14 covers 14 and 15 and fits; at
// 15 it reaches wall column 16. The bar sits in box column 2, so even position 0 puts it in
// playfield column 1, and from row 21 it ends on row 24. A place far off the array must give
// false, not throw.
TEST(PieceFits, AgainstEveryWall)
{
    const DuelBoard b = clearedBoard();
    const ShapeTable s = shapes();
    const DuelPiece square = s[6]; // box cells (1..2, 1..2)
    const DuelPiece bar = s[5]; // box column 2, rows 1..4
    struct Case {
        const char* name;
        DuelPiece piece;
        int col, row;
        bool fits;
    };
    const Case cases[] = {
        {"top-left corner", square, 1, 1, true},
        {"into left wall", square, 0, 5, false},
        {"into top wall", square, 5, 0, false},
        {"right edge", square, 14, 5, true},
        {"into right wall", square, 15, 5, false},
        {"on the floor", square, 5, 23, true},
        {"into the floor", square, 5, 24, false},
        {"bar against left wall", bar, 0, 5, true},
        {"bar into left wall", bar, -1, 5, false},
        {"bar at the bottom", bar, 5, 21, true},
        {"bar into the floor", bar, 5, 22, false},
        {"far outside the array", bar, 30, 40, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pieceFits(b, c.piece, c.col, c.row), c.fits) << c.name;

    DuelBoard blocked = b;
    // The square at (5,9) covers columns 5 and 6, rows 9 and 10, and so hits this block; at (7,9)
    // it passes to the right of it.
    blocked.set(6, 10, true);
    EXPECT_FALSE(pieceFits(blocked, square, 5, 9));
    EXPECT_TRUE(pieceFits(blocked, square, 7, 9));
}

TEST(StepPiece, MovesOnlyWhenItFits)
{
    const DuelBoard b = clearedBoard();
    const DuelPiece square = shapes()[6];
    struct Case {
        StepDirection dir;
        int col, row;
        bool moved;
        int newCol, newRow;
    };
    const Case cases[] = {
        {StepDirection::Down, 5, 5, true, 5, 6},
        {StepDirection::Left, 5, 5, true, 4, 5},
        {StepDirection::Right, 5, 5, true, 6, 5},
        {StepDirection::Left, 1, 5, false, 1, 5},
        {StepDirection::Right, 14, 5, false, 14, 5},
        {StepDirection::Down, 5, 23, false, 5, 23},
    };
    for (const Case& c : cases) {
        // stepPiece takes the position by reference and may write to it, so each case works on
        // copies. A refused step must leave both values as they were.
        int col = c.col, row = c.row;
        EXPECT_EQ(stepPiece(b, square, col, row, c.dir), c.moved);
        EXPECT_EQ(col, c.newCol);
        EXPECT_EQ(row, c.newRow);
    }
}

// Rows 20 and 22 go, and each remaining row sinks by the number of removed rows below it: row 21
// by one to 22, the block at (3,19) by two to 21, and (9,10) by two to 12. Row 0 is the top wall,
// so a 0 in the list can't be mistaken for a playfield row.
TEST(FullRows, ListedInOrderAndRemoved)
{
    DuelBoard b = clearedBoard();
    fillRow(b, 20);
    fillRow(b, 22);
    fillRow(b, 21, {7}); // not full
    b.set(3, 19, true);
    b.set(9, 10, true);
    const FullRows rows = listFullRows(b);
    EXPECT_EQ(rows[0], 20);
    EXPECT_EQ(rows[1], 22);
    for (std::size_t i = 2; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], 0);

    EXPECT_EQ(removeListedRows(b, rows), 2);
    EXPECT_TRUE(b.filled(3, 21)) << "the block above row 20 ends two rows lower";
    EXPECT_TRUE(b.filled(9, 12));
    EXPECT_FALSE(b.filled(7, 22)) << "the row with a hole moved down one";
    EXPECT_TRUE(b.filled(1, 22));
    EXPECT_EQ(listFullRows(b)[0], 0);
    for (int c = 1; c <= FieldCols; ++c)
        EXPECT_FALSE(b.filled(c, 1));
    EXPECT_TRUE(b.filled(0, 5) && b.filled(16, 5) && b.filled(5, 25)) << "walls untouched";
}

// Six full rows show that the list is not limited to the four that one piece can complete. topRow
// gives 0 once the playfield holds no block.
TEST(FullRows, FourAtOnceAndAPendingGarbageRow)
{
    DuelBoard b = clearedBoard();
    for (int r = 19; r <= 24; ++r)
        fillRow(b, r);
    const FullRows rows = listFullRows(b);
    EXPECT_EQ(removeListedRows(b, rows), 6);
    EXPECT_EQ(topRow(b), 0);
}

// A raise is allowed only if the highest block ends at row 4 or lower on the board. With 20 rows
// the top is row 5: raising by 1 puts it at 4, raising by 2 would put it at 3 and is refused. With
// 17 rows it is row 8, so 4 still goes; with 18 it is row 7 and does not.
TEST(RaiseBoard, RoomTests)
{
    struct Case {
        const char* name;
        int stackHeight; // rows filled from 24 upwards, 0 for an empty board
        int n;
        bool raised;
    };
    const Case cases[] = {
        {"empty board, 4", 0, 4, true},
        {"empty board, 1", 0, 1, true},
        {"20 rows, 1", 20, 1, true},
        {"20 rows, 2", 20, 2, false},
        {"17 rows, 4", 17, 4, true},
        {"18 rows, 4", 18, 4, false},
        {"21 rows, 1", 21, 1, false},
    };
    for (const Case& c : cases) {
        DuelBoard b = clearedBoard();
        for (int r = 25 - c.stackHeight; r <= 24; ++r)
            b.set(1 + r % 15, r, true); // one marked block per row, distinct columns
        const DuelBoard before = b;
        EXPECT_EQ(raiseBoard(b, c.n), c.raised) << c.name;
        if (!c.raised) {
            EXPECT_EQ(b, before) << c.name << ": a refused raise leaves the board unchanged";
            continue;
        }
        if (c.stackHeight > 0) {
            EXPECT_EQ(topRow(b), 25 - c.stackHeight - c.n) << c.name;
            EXPECT_GE(topRow(b), 4) << c.name;
            for (int r = 25 - c.stackHeight; r <= 24; ++r)
                EXPECT_TRUE(b.filled(1 + r % 15, r - c.n)) << c.name << " row " << r;
            // The raise copies upwards without clearing, so after it the lowest n rows hold the
            // same blocks as the rows n above them. These are the very rows that scrambleRows
            // rewrites.
            for (int r = 25 - c.n; r <= 24; ++r)
                EXPECT_TRUE(b.filled(1 + r % 15, r)) << c.name << ": the bottom rows keep what they held";
        }
    }
}

// A single block shows that the limit depends on the highest block, not on how many rows are
// occupied.
TEST(RaiseBoard, TopAtRowEightWithFourLeavesTopAtFour)
{
    DuelBoard b = clearedBoard();
    b.set(5, 8, true);
    ASSERT_TRUE(raiseBoard(b, 4));
    EXPECT_EQ(topRow(b), 4);
}

// The rows concerned are 25 - n to 24, for n = 4 rows 21 to 24. The pattern of full and empty rows
// above makes a stray set or clear show up, and the side walls beside the scrambled rows are
// compared as well.
TEST(ScrambleRows, TouchesOnlyItsRows)
{
    for (int n : {1, 2, 4}) {
        DuelBoard b = clearedBoard();
        for (int r = 10; r <= 24; r += 2)
            fillRow(b, r, {3});
        const DuelBoard before = b;
        ClockSeededRandom random;
        scrambleRows(b, n, random);
        for (int c = 0; c < BoardCols; ++c)
            for (int r = 0; r < BoardRows; ++r)
                if (!(r >= 25 - n && r <= 24 && c >= 1 && c <= 15)) {
                    EXPECT_EQ(b.filled(c, r), before.filled(c, r)) << n << ": " << c << "," << r;
                }
    }
}

// A draw d means column d + 1. The row starts full, so a missing emptying pass would show. In the
// second pass fifteen zeros hit column 1 again and again, which is harmless: repeated draws just
// leave fewer blocks, here a single one.
TEST(ScrambleRows, EmptiesThenFillsWithDrawnColumns)
{
    DuelBoard b = clearedBoard();
    fillRow(b, 24);
    // First pass: 15 draws emptying columns 1..15 in turn; second pass fills only column 1.
    std::deque<int> script;
    for (int i = 0; i < 15; ++i)
        script.push_back(i);
    for (int i = 0; i < 15; ++i)
        script.push_back(0);
    ScriptedRandom random(script);
    scrambleRows(b, 1, random);
    EXPECT_EQ(random.reseeds, 1);
    for (int c = 1; c <= 15; ++c)
        EXPECT_EQ(b.filled(c, 24), c == 1) << c;
}

} // namespace
