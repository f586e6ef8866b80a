// The board model: grid, fit test, turns, heights, full rows and their points.
#include "solo/UBox.h"
#include "solo/WindowLayout.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace solo {
namespace {

// Exercises the board model through state its functions share: Shapes as templates, Board as the
// grid, and Piece, CurShape, FullRows, Score and LevelScore for a landed piece. Cells are
// addressed column first and from 1; columns 4 to 17 and rows 1 to 27 are the playfield, with
// walls beside it and a floor below. A piece is copied from Shapes, turned, tested for fit and
// placed; FindFullRows then fills the list that RemoveFullRows works through. The gravity and
// window layout tests need none of this state and compare plain results with tables.
class BoxTest : public ::testing::Test {
protected:
    // The board and the scores live outside the fixture, so without this a test would start with
    // what the one before it left.
    void SetUp() override
    {
        ResetUnitState();
        InitShapesAndBoard();
    }

    // Works on a copy, so the template in Shapes stays as built. The turns are applied one after
    // another: 3 means three successive quarter turns.
    static TPiece shapeTurned(int shape, int turns)
    {
        TPiece piece = Shapes[shape];
        for (int i = 0; i < turns; ++i)
            piece = TurnedPiece(piece, shape);
        return piece;
    }

    // Reduces a piece to its (column, row) pairs, so that comparing two pieces ignores their
    // colours.
    static std::set<std::pair<int, int>> filledCells(const TPiece& piece)
    {
        std::set<std::pair<int, int>> cells;
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                if (piece.at(i, j).Filled)
                    cells.insert({i, j});
        return cells;
    }

    // The default 0 lies outside columns 4 to 17 and so leaves no gap. The colour depends on the
    // row, 0x101B for row 27.
    static void fillRow(int row, int exceptColumn = 0)
    {
        for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column)
            if (column != exceptColumn)
                Board.at(column, row) = TCell {true, 0x1000u + TColor(row)};
    }
};

TEST_F(BoxTest, InitialGridHasWallsFloorAndEmptyCorners)
{
    struct Case {
        int column, row;
        bool filled;
    };
    // The walls end with row 27 and the floor spans only columns 4 to 17, so the corners below the
    // walls, such as [1][28], stay empty.
    const Case cases[] = {
        {1, 1, true},
        {3, 27, true},
        {18, 1, true},
        {20, 27, true},
        {4, 28, true},
        {17, 30, true},
        {4, 1, false},
        {17, 27, false},
        {10, 14, false},
        {1, 28, false},
        {3, 30, false},
        {18, 28, false},
        {20, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell [" << c.column << "][" << c.row << "]");
        EXPECT_EQ(Board.at(c.column, c.row).Filled, c.filled);
        if (c.filled) {
            EXPECT_EQ(Board.at(c.column, c.row).Color, WallColor);
        }
    }
}

TEST_F(BoxTest, BoardIsStoredColumnByColumn)
{
    // A cell's offset is (column - 1) * 30 + (row - 1): for [20][30] that is 570 + 29 = 599.
    const TCell* base = &Board.cells[0][0];
    EXPECT_EQ(&Board.at(1, 2) - base, 1);
    EXPECT_EQ(&Board.at(2, 1) - base, 30);
    EXPECT_EQ(&Board.at(20, 30) - base, 599);
}

TEST_F(BoxTest, ShapesAreBuiltFromColumnStrings)
{
    // Rows of each shape as drawn: "#" filled, columns 1..4 from the left.
    const char* pictures[ShapeCount][4] = {
        {"##..", "##..", "....", "...."},
        {".#..", ".#..", ".##.", "...."},
        {".##.", ".#..", ".#..", "...."},
        {".#..", "##..", ".#..", "...."},
        {"##..", ".##.", "....", "...."},
        {".##.", "##..", "....", "...."},
        {".#..", ".#..", ".#..", ".#.."},
    };
    for (int shape = 1; shape <= ShapeCount; ++shape)
        for (int row = 1; row <= 4; ++row)
            for (int column = 1; column <= 4; ++column) {
                SCOPED_TRACE(
                    ::testing::Message() << "shape " << shape << " [" << column << "][" << row << "]");
                // The pictures are indexed row first and from 0, the piece column first and from
                // 1, hence the swapped and shifted indices.
                EXPECT_EQ(
                    Shapes[shape].at(column, row).Filled, pictures[shape - 1][row - 1][column - 1] == '#');
            }
}

TEST_F(BoxTest, FitNextToWallsAndFloor)
{
    struct Case {
        const char* what;
        int shape, turns, x, y;
        bool fits;
    };
    // Cell [i][j] of a piece lands on board cell [x + i - 1][y + j - 1]. The lying bar fills row 2
    // of its block, so y = 26 puts it on row 27 and y = 27 into the floor. Anchors outside the 20
    // by 30 grid must be refused as well.
    const Case cases[] = {
        {"L with empty first column beside the left wall", 2, 0, 3, 1, true},
        {"L one further left hits the wall", 2, 0, 2, 1, false},
        {"lying bar against the right wall", 7, 1, 14, 25, true},
        {"lying bar one further right", 7, 1, 15, 25, false},
        {"lying bar on the last playfield row", 7, 1, 14, 26, true},
        {"lying bar in the floor", 7, 1, 14, 27, false},
        {"upright bar in column 17", 7, 0, 16, 1, true},
        {"upright bar in column 18", 7, 0, 17, 1, false},
        {"square at the entry", 1, 0, 10, 1, true},
        {"anchor column 0", 1, 0, 0, 5, false},
        {"anchor column 21", 1, 0, 21, 5, false},
        {"anchor row 31", 1, 0, 5, 31, false},
        {"anchor row 0", 1, 0, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CanPlace(c.x, c.y, shapeTurned(c.shape, c.turns)), c.fits);
    }
}

TEST_F(BoxTest, LandedBlocksCountAsOccupied)
{
    // Only the flag is set, so the fit test has to go by Filled and not by the colour. The square
    // at (10, 4) covers columns 10 to 11 and rows 4 to 5 and meets this block with its last cell,
    // the one at (11, 5) with its first.
    Board.at(11, 5).Filled = true;
    const TPiece square = Shapes[1]; // cells [1..2][1..2]
    EXPECT_FALSE(CanPlace(10, 4, square));
    EXPECT_FALSE(CanPlace(11, 5, square));
    EXPECT_TRUE(CanPlace(12, 4, square));
    EXPECT_TRUE(CanPlace(10, 6, square));
}

TEST_F(BoxTest, TurnsNextToWallsAreRefusedNeverShifted)
{
    struct Case {
        const char* what;
        int shape, turns, x, y;
        bool turns_;
    };
    // The turned shape is tested at the same anchor. The L at x = 3 stands in columns 4 and 5, but
    // turned it fills three columns from 3 on and meets the wall; at x = 4 it needs columns 4 to 6
    // and fits. The square is refused even in the open.
    const Case cases[] = {
        {"upright bar in column 17 would need columns 16..19", 7, 0, 16, 5, false},
        {"upright bar in column 4 would need column 3", 7, 0, 3, 5, false},
        {"upright bar in the open", 7, 0, 8, 5, true},
        {"lying bar sitting on the floor would need rows 27..30", 7, 1, 8, 26, false},
        {"square never turns", 1, 0, 8, 5, false},
        {"L beside the left wall turns into column 3", 2, 0, 3, 5, false},
        {"L one step in", 2, 0, 4, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPiece turned;
        EXPECT_EQ(TurnFits(shapeTurned(c.shape, c.turns), c.shape, c.x, c.y, turned), c.turns_);
    }
}

TEST_F(BoxTest, FullTurnsRestoreEveryShapeWithColours)
{
    struct Case {
        int shape, period;
    };
    // The period is the number of turns until the same cells are filled again. Shapes 5 and 6 look
    // alike after two turns but lie one row lower in their block, so they need four as well. The
    // square is left out because a turn does not change it.
    const Case cases[] = {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shape " << c.shape);
        TPiece start = Shapes[c.shape];
        // Every cell its own colour, so a turn that drops or mixes colours shows.
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                start.at(i, j).Color = TColor(i * 16 + j);
        TPiece piece = start;
        for (int turn = 1; turn <= c.period; ++turn) {
            piece = TurnedPiece(piece, c.shape);
            // No cell may be lost at the edge of the block on the way round.
            EXPECT_EQ(filledCells(piece).size(), 4u);
            if (turn < c.period) {
                EXPECT_NE(filledCells(piece), filledCells(start)) << "after " << turn << " turns";
            }
        }
        EXPECT_EQ(filledCells(piece), filledCells(start));
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                if (start.at(i, j).Filled) {
                    EXPECT_EQ(piece.at(i, j).Color, start.at(i, j).Color) << i << "," << j;
                }
    }
}

TEST_F(BoxTest, TurnIsCounterClockwiseInsideTheThreeByThreeBlock)
{
    // The T with its stem to the left: the cell right of the centre moves above it.
    TPiece t = Shapes[4];
    // Traced cell by cell: the top [2][1] goes to [1][2], the left [1][2] to [2][3], the bottom
    // [2][3] to [3][2], and the centre stays.
    EXPECT_EQ(
        filledCells(TurnedPiece(t, 4)), (std::set<std::pair<int, int>> {{1, 2}, {2, 2}, {3, 2}, {2, 3}}));
    // The bar is four long and turns within the whole block, from column 2 to row 2.
    EXPECT_EQ(filledCells(TurnedPiece(Shapes[7], 7)),
        (std::set<std::pair<int, int>> {{1, 2}, {2, 2}, {3, 2}, {4, 2}}));
    EXPECT_EQ(filledCells(TurnedPiece(Shapes[1], 1)), filledCells(Shapes[1]));
}

TEST_F(BoxTest, PieceHeightForEveryOrientation)
{
    struct Case {
        int shape, turns, height;
    };
    // Height counts the rows a piece occupies, not how far down its block it reaches: the lying
    // bar is in row 2 and counts 1, shape 5 turned twice is in rows 2 and 3 and counts 2.
    const Case cases[] = {
        {5, 0, 2},
        {5, 1, 3},
        {5, 2, 2},
        {5, 3, 3},
        {6, 0, 2},
        {6, 1, 3},
        {6, 2, 2},
        {6, 3, 3},
        {7, 0, 4},
        {7, 1, 1},
        {1, 0, 2},
        {2, 0, 3},
        {2, 1, 2},
        {4, 0, 3},
        {4, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shape " << c.shape << " turned " << c.turns);
        // PieceHeight is given no shape number, so the shared CurShape is kept in step with the
        // piece passed.
        CurShape = c.shape;
        EXPECT_EQ(PieceHeight(shapeTurned(c.shape, c.turns)), c.height);
    }
}

TEST_F(BoxTest, PlacePieceCopiesOnlyFilledCells)
{
    // An empty cell with a colour of its own shows that placing overwrites both members. Empty
    // cells of the piece must not be copied, or its block would erase walls and landed blocks it
    // overlaps.
    Board.at(11, 20) = TCell {false, 0x123456};
    TPiece piece = Shapes[2];
    SetPieceColor(piece, 0xABCDEF);
    PlacePiece(10, 20, piece);
    EXPECT_TRUE(Board.at(11, 20).Filled);
    EXPECT_EQ(Board.at(11, 20).Color, 0xABCDEFu);
    EXPECT_TRUE(Board.at(12, 22).Filled);
    EXPECT_FALSE(Board.at(10, 20).Filled);
    EXPECT_FALSE(Board.at(12, 20).Filled);
}

TEST_F(BoxTest, FullRowsFoundAndClearedWithPoints)
{
    struct Case {
        const char* what;
        std::vector<int> fullRows; // rows completely filled
        std::vector<int> almostRows; // rows missing one cell
        int shape, turns; // the piece that landed, for the height limit
        std::vector<int> found; // FullRows, zero-padded to four
        int removed;
        std::int32_t points;
    };
    // Points go by the rows removed, not by those found: 1, 2 and 4 rows give 100, 400 and 1600,
    // which is 100 times the square. In the last case three rows are found, but the square is two
    // high, so two are cleared for 400.
    const Case cases[] = {
        {"four adjacent rows completed by an upright bar", {24, 25, 26, 27}, {}, 7, 0, {24, 25, 26, 27}, 4,
            1600},
        {"two rows split by an incomplete one", {25, 27}, {26}, 6, 1, {25, 27, 0, 0}, 2, 400},
        {"one row", {27}, {26}, 2, 0, {27, 0, 0, 0}, 1, 100},
        {"a row missing one cell is not full", {}, {27}, 1, 0, {0, 0, 0, 0}, 0, 0},
        {"only the first rows within the piece's height are cleared", {24, 25, 26}, {}, 1, 0, {24, 25, 26, 0},
            2, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so each case has to rebuild the board itself.
        ResetUnitState();
        InitShapesAndBoard();
        for (int row : c.fullRows)
            fillRow(row);
        for (int row : c.almostRows)
            fillRow(row, 9);
        Board.at(7, 10) = TCell {true, 0x777777}; // a block above, which must move down
        // Starting above zero shows that the points are added and do not replace the score.
        Score = 1000;
        LevelScore = 50;
        CurShape = c.shape;
        // The landed piece is not placed on the board; it only supplies the height that limits the
        // clearing.
        Piece = shapeTurned(c.shape, c.turns);

        FindFullRows(FullRows);
        EXPECT_EQ(std::vector<int>(FullRows, FullRows + 4), c.found);
        int redraws = 0;
        // The callback must run once for each row removed, which the counter checks.
        EXPECT_EQ(RemoveFullRows(FullRows, [&redraws] { ++redraws; }), c.removed);
        EXPECT_EQ(redraws, c.removed);
        EXPECT_EQ(Score, 1000 + c.points);
        EXPECT_EQ(LevelScore, 50 + c.points);
        EXPECT_TRUE(Board.at(7, 10 + c.removed).Filled);
        EXPECT_EQ(Board.at(7, 10 + c.removed).Color, 0x777777u);
        // With nothing removed the block is still at row 10, so the old place is empty only after
        // a removal.
        if (c.removed > 0) {
            EXPECT_FALSE(Board.at(7, 10).Filled);
        }
    }
}

TEST_F(BoxTest, FourRowsMoveEverythingAboveDownByFour)
{
    for (int row = 24; row <= 27; ++row)
        fillRow(row);
    // One block per row in a shifting column, coloured by its row: row 3 uses column 7, row 13
    // column 17 and row 14 column 4. Rows swapped or lost in the move would show.
    for (int row = 3; row <= 23; ++row) // rows 1 and 2 are empty while a game runs
        Board.at(4 + row % 14, row) = TCell {true, TColor(row)};
    CurShape = 7;
    Piece = Shapes[7];
    FindFullRows(FullRows);
    RemoveFullRows(FullRows, [] {});
    for (int row = 3; row <= 23; ++row) {
        EXPECT_TRUE(Board.at(4 + row % 14, row + 4).Filled) << row;
        EXPECT_EQ(Board.at(4 + row % 14, row + 4).Color, TColor(row)) << row;
    }
    // Rows 1 and 2 were empty and row 3 is now row 7, so six empty rows remain on top.
    for (int row = 1; row <= 6; ++row)
        for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column)
            EXPECT_FALSE(Board.at(column, row).Filled) << column << "," << row;
}

TEST_F(BoxTest, RemoveRowKeepsRowOneAndWalls)
{
    Board.at(5, 1) = TCell {true, 0x11};
    Board.at(5, 2) = TCell {true, 0x22};
    // Row 2 moves to row 3 and row 1 to row 2, while row 1 itself is not emptied.
    RemoveRow(3);
    EXPECT_TRUE(Board.at(5, 1).Filled) << "row 1 keeps its content";
    EXPECT_EQ(Board.at(5, 2).Color, 0x11u);
    EXPECT_EQ(Board.at(5, 3).Color, 0x22u);
    EXPECT_TRUE(Board.at(3, 3).Filled);
    EXPECT_EQ(Board.at(3, 3).Color, WallColor);

    // Row 1 has no row above it and row 0 does not exist, so both calls must change nothing. The
    // comparison covers walls, floor and colours too.
    const TBoard before = Board;
    RemoveRow(1);
    RemoveRow(0);
    EXPECT_EQ(std::memcmp(&before, &Board, sizeof(TBoard)), 0);
}

TEST(GravityTest, IntervalFollowsTheLevel)
{
    // The interval falls by 100 up to level 3 and by 25 from level 4 to 8. Another step of 25
    // would give -24 at level 9, so it stays at 1.
    const std::pair<int, int> cases[]
        = {{1, 350}, {2, 250}, {3, 150}, {4, 101}, {5, 76}, {6, 51}, {7, 26}, {8, 1}, {9, 1}, {20, 1}};
    for (auto [level, interval] : cases)
        EXPECT_EQ(GravityInterval(level), interval) << "level " << level;
}

} // namespace
} // namespace solo

namespace solo {
namespace {

TEST(WindowLayoutTest, SizeRuleAndPanelPlacement)
{
    struct Case {
        int width, height;
        WindowFit fit;
    };
    // A side below 386 or 475 is raised to it and its panel offset becomes 15 or 0. Otherwise the
    // listed offsets equal (width - 356) / 2 and (height - 425) / 2 - 30, rounded before the 30 is
    // taken off: height 768 gives 171.5, then 172, then 142.
    const Case cases[] = {
        {357, 471, {386, 475, 15, 0}}, // the windowed layout snaps to the minimum
        {386, 475, {386, 475, 15, -5}}, // the resize the snap causes
        {600, 600, {600, 600, 122, 58}}, // round(175 / 2) - 30, halves to even
        {387, 476, {387, 476, 16, -4}}, // round(15.5) = 16, round(25.5) = 26
        {1024, 768, {1024, 768, 334, 142}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        const WindowFit fit = FitWindow(c.width, c.height);
        EXPECT_EQ(fit.width, c.fit.width);
        EXPECT_EQ(fit.height, c.fit.height);
        EXPECT_EQ(fit.panelLeft, c.fit.panelLeft);
        EXPECT_EQ(fit.panelTop, c.fit.panelTop);
    }
}

// The rule works on outer sizes while Qt sizes the client area: the frame must be taken off,
// whether it is known yet or not.
TEST(WindowLayoutTest, ClientSizeForTheRuledOuterSize)
{
    struct Case {
        const char* what;
        int clientWidth, clientHeight, frameWidth, frameHeight;
        ClientFit fit;
    };
    // The frame is added, the outer rule applied and the frame taken off again. For 300 x 700 with
    // a frame of 8 x 31 the outer size is 308 x 731; the width rises to 386, which leaves 378 for
    // the client, while the height stays 700.
    const Case cases[] = {
        {"before the first show the frame is unknown", 357, 471, 0, 0, {386, 475, 386, 475, 15, 0}},
        {"the windowed layout once framed", 355, 446, 2, 25, {384, 450, 384, 450, 15, 0}},
        {"a frameless guess stays too large once framed", 386, 475, 2, 25, {386, 475, 384, 450, 16, 8}},
        {"600 x 600 outer", 598, 575, 2, 25, {598, 575, 384, 450, 122, 58}},
        {"only too narrow", 300, 700, 8, 31, {378, 700, 378, 444, 15, 123}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClientFit fit = FitClient(c.clientWidth, c.clientHeight, c.frameWidth, c.frameHeight);
        EXPECT_EQ(fit.width, c.fit.width);
        EXPECT_EQ(fit.height, c.fit.height);
        EXPECT_EQ(fit.minWidth, c.fit.minWidth);
        EXPECT_EQ(fit.minHeight, c.fit.minHeight);
        EXPECT_EQ(fit.panelLeft, c.fit.panelLeft);
        EXPECT_EQ(fit.panelTop, c.fit.panelTop);
    }
}

} // namespace
} // namespace solo
