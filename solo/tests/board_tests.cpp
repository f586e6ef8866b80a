// The shapes and the grid: fit test, turns, heights, landing, full rows and their points.
#include "solo/Board.h"
#include "solo/SoloGame.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace solo {
namespace {

// Starts each test with the unturned shapes and an empty walled grid. Shapes are looked up by
// their number, from 1, and piece and board cells are addressed as (column, row), both from 1.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        buildShapes(shapes);
        buildWalledBoard(board);
    }

    PieceMatrix shapeTurned(int shape, int turns) const
    {
        PieceMatrix piece = shapes[std::size_t(shape)];
        for (int i = 0; i < turns; ++i)
            piece = turnedPiece(piece, shape);
        return piece;
    }

    static std::set<std::pair<int, int>> filledCells(const PieceMatrix& piece)
    {
        std::set<std::pair<int, int>> cells;
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                if (piece.at(i, j).filled)
                    cells.insert({i, j});
        return cells;
    }

    // With the default 0 the row comes out full, since no playfield column has that number; a
    // playfield column leaves a gap there. The colour carries the row number, so row 27 gives
    // 0x101B.
    void fillRow(int row, int exceptColumn = 0)
    {
        for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column)
            if (column != exceptColumn)
                board.at(column, row) = Cell {true, 0x1000u + TColor(row)};
    }

    ShapeSet shapes {};
    Board board {};
};

TEST_F(BoardTest, InitialGridHasWallsFloorAndEmptyCorners)
{
    struct Case {
        int column, row;
        bool filled;
    };
    // The filled samples are corners of the three solid areas: columns 1..3 and 18..20 down to row
    // 27, and the floor under columns 4..17 in rows 28..30. The corners below the walls, such as
    // cell (1, 28), belong to none of them and stay empty.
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
        EXPECT_EQ(board.at(c.column, c.row).filled, c.filled);
        if (c.filled) {
            EXPECT_EQ(board.at(c.column, c.row).color, WallColor);
        }
    }
}

// Saved games keep the colours of empty cells too: rebuilding clears flags only.
TEST_F(BoardTest, RebuildingEmptiesThePlayfieldButKeepsColours)
{
    board.at(10, 5) = Cell {true, 0x123456};
    buildWalledBoard(board);
    EXPECT_FALSE(board.at(10, 5).filled);
    EXPECT_EQ(board.at(10, 5).color, 0x123456u);
}

TEST_F(BoardTest, BoardIsStoredColumnByColumn)
{
    // A column takes 30 cells, so cell (c, r) lies at (c - 1) * 30 + r - 1: for (20, 30) that is
    // 19 * 30 + 29 = 599.
    const Cell* base = &board.cells[0][0];
    EXPECT_EQ(&board.at(1, 2) - base, 1);
    EXPECT_EQ(&board.at(2, 1) - base, 30);
    EXPECT_EQ(&board.at(20, 30) - base, 599);
}

TEST_F(BoardTest, ShapesAreBuiltFromColumnStrings)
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
                EXPECT_EQ(shapes[std::size_t(shape)].at(column, row).filled,
                    pictures[shape - 1][row - 1][column - 1] == '#');
            }
}

TEST_F(BoardTest, FitNextToWallsAndFloor)
{
    struct Case {
        const char* what;
        int shape, turns, x, y;
        bool fits;
    };
    // x and y are the board cell under the piece's cell (1, 1), even when that cell is empty. The
    // L fills its columns 2 and 3, so at x = 3 it stands in 4 and 5; the lying bar fills its row
    // 2, so at y = 26 it lies in row 27. Anchors outside the grid must be refused too.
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
        EXPECT_EQ(canPlace(board, c.x, c.y, shapeTurned(c.shape, c.turns)), c.fits);
    }
}

TEST_F(BoardTest, LandedBlocksCountAsOccupied)
{
    // The square covers two by two cells from its anchor: (10, 4) and (11, 5) both take in this
    // block, while (12, 4) starts one column to the right of it and (10, 6) one row below.
    board.at(11, 5).filled = true;
    const PieceMatrix square = shapes[SquareShape]; // cells [1..2][1..2]
    EXPECT_FALSE(canPlace(board, 10, 4, square));
    EXPECT_FALSE(canPlace(board, 11, 5, square));
    EXPECT_TRUE(canPlace(board, 12, 4, square));
    EXPECT_TRUE(canPlace(board, 10, 6, square));
}

TEST_F(BoardTest, TurnsNextToWallsAreRefusedNeverShifted)
{
    struct Case {
        const char* what;
        int shape, turns, x, y;
        bool turns_;
    };
    // A turn keeps the anchor, so the bar from column 17 (x = 16) would lie in 16..19 and meet the
    // wall at 18. The L at x = 3 would turn into columns 3..5 and is refused; at x = 4 it has
    // room.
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
        PieceMatrix turned;
        EXPECT_EQ(turnFits(board, shapeTurned(c.shape, c.turns), c.shape, c.x, c.y, turned), c.turns_);
    }
}

TEST_F(BoardTest, FullTurnsRestoreEveryShapeWithColours)
{
    struct Case {
        int shape, period;
    };
    // The square is left out, because it never changes and the check for a difference between
    // turns would fail. The bar only switches between upright and lying, so it is back after two
    // turns.
    const Case cases[] = {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shape " << c.shape);
        PieceMatrix start = shapes[std::size_t(c.shape)];
        // Every cell its own colour, so a turn that drops or mixes colours shows.
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                start.at(i, j).color = TColor(i * 16 + j);
        PieceMatrix piece = start;
        for (int turn = 1; turn <= c.period; ++turn) {
            piece = turnedPiece(piece, c.shape);
            EXPECT_EQ(filledCells(piece).size(), 4u);
            if (turn < c.period) {
                EXPECT_NE(filledCells(piece), filledCells(start)) << "after " << turn << " turns";
            }
        }
        EXPECT_EQ(filledCells(piece), filledCells(start));
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                if (start.at(i, j).filled) {
                    EXPECT_EQ(piece.at(i, j).color, start.at(i, j).color) << i << "," << j;
                }
    }
}

// The T's stem at (1, 2) goes below the centre to (2, 3), and its top (2, 1) goes left to (1, 2).
// The bar is longer than the three by three block and is laid into row 2 instead; the square stays
// as it is.
TEST_F(BoardTest, TurnIsCounterClockwiseInsideTheThreeByThreeBlock)
{
    // The T with its stem to the left: the cell right of the centre moves above it.
    EXPECT_EQ(filledCells(turnedPiece(shapes[4], 4)),
        (std::set<std::pair<int, int>> {{1, 2}, {2, 2}, {3, 2}, {2, 3}}));
    EXPECT_EQ(filledCells(turnedPiece(shapes[BarShape], BarShape)),
        (std::set<std::pair<int, int>> {{1, 2}, {2, 2}, {3, 2}, {4, 2}}));
    EXPECT_EQ(filledCells(turnedPiece(shapes[SquareShape], SquareShape)), filledCells(shapes[SquareShape]));
}

TEST_F(BoardTest, PieceHeightForEveryOrientation)
{
    struct Case {
        int shape, turns, height;
    };
    // The height is the number of rows the piece takes up, not the size of its matrix: the bar has
    // 4 upright and 1 lying, though it then sits in row 2.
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
        EXPECT_EQ(pieceHeight(shapeTurned(c.shape, c.turns), c.shape), c.height);
    }
}

TEST_F(BoardTest, PlacePieceCopiesOnlyFilledCells)
{
    // Piece cell (1, 1) goes to (10, 20), so the L's filled cell (2, 1) lands on this one and
    // replaces the colour, and its foot (3, 3) lands on (12, 22).
    board.at(11, 20) = Cell {false, 0x123456};
    PieceMatrix piece = shapes[2];
    setPieceColor(piece, 0xABCDEF);
    placePiece(board, 10, 20, piece);
    EXPECT_TRUE(board.at(11, 20).filled);
    EXPECT_EQ(board.at(11, 20).color, 0xABCDEFu);
    EXPECT_TRUE(board.at(12, 22).filled);
    EXPECT_FALSE(board.at(10, 20).filled);
    EXPECT_FALSE(board.at(12, 20).filled);
}

TEST_F(BoardTest, FullRowsFoundAndClearedWithinThePieceHeight)
{
    struct Case {
        const char* what;
        std::vector<int> fullRows; // rows completely filled
        std::vector<int> almostRows; // rows missing one cell
        int shape, turns; // the piece that landed, for the height limit
        // Row numbers from the top down; unused slots are 0.
        FullRows found;
        int removed;
        std::int32_t points;
    };
    // Clearing 1, 2 and 4 rows at once gives 100, 400 and 1600 points. In the last case three rows
    // are found, but the square is 2 high, so only 24 and 25 go and the block above drops from row
    // 10 to 12.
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
        buildWalledBoard(board);
        for (int row : c.fullRows)
            fillRow(row);
        for (int row : c.almostRows)
            fillRow(row, 9);
        board.at(7, 10) = Cell {true, 0x777777}; // a block above, which must move down

        const FullRows found = findFullRows(board);
        EXPECT_EQ(found, c.found);
        const int removed = removeFullRows(board, found, pieceHeight(shapeTurned(c.shape, c.turns), c.shape));
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(rowPoints(removed), c.points);
        EXPECT_TRUE(board.at(7, 10 + c.removed).filled);
        EXPECT_EQ(board.at(7, 10 + c.removed).color, 0x777777u);
        if (c.removed > 0) {
            EXPECT_FALSE(board.at(7, 10).filled);
        }
    }
}

TEST_F(BoardTest, FourRowsMoveEverythingAboveDownByFour)
{
    for (int row = 24; row <= 27; ++row)
        fillRow(row);
    // One block per row, so none of these rows is full: row 3 has it in column 7 and row 23 in
    // column 13. After the clearing they stand in rows 7 to 27, and rows 1..6 are empty.
    for (int row = 3; row <= 23; ++row) // rows 1 and 2 are empty while a game runs
        board.at(4 + row % 14, row) = Cell {true, TColor(row)};
    removeFullRows(board, findFullRows(board), pieceHeight(shapes[BarShape], BarShape));
    for (int row = 3; row <= 23; ++row) {
        EXPECT_TRUE(board.at(4 + row % 14, row + 4).filled) << row;
        EXPECT_EQ(board.at(4 + row % 14, row + 4).color, TColor(row)) << row;
    }
    for (int row = 1; row <= 6; ++row)
        for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column)
            EXPECT_FALSE(board.at(column, row).filled) << column << "," << row;
}

TEST_F(BoardTest, RemoveRowKeepsRowOneAndWalls)
{
    // Row 2 moves to row 3 and row 1 to row 2, but nothing comes in above row 1, which keeps its
    // own cells.
    board.at(5, 1) = Cell {true, 0x11};
    board.at(5, 2) = Cell {true, 0x22};
    removeRow(board, 3);
    EXPECT_TRUE(board.at(5, 1).filled) << "row 1 keeps its content";
    EXPECT_EQ(board.at(5, 2).color, 0x11u);
    EXPECT_EQ(board.at(5, 3).color, 0x22u);
    EXPECT_TRUE(board.at(3, 3).filled);
    EXPECT_EQ(board.at(3, 3).color, WallColor);

    const Board before = board;
    // Neither call has a row above to move, so the whole grid stays the same; 0 is also what an
    // unused FullRows slot holds.
    removeRow(board, 1);
    removeRow(board, 0);
    EXPECT_EQ(board, before);
}

TEST(GravityTest, IntervalFollowsTheLevel)
{
    // The interval loses 100 a level up to level 3, then 49, then 25 a level down to 1 at level 8,
    // and stays at 1 beyond it.
    const std::pair<int, int> cases[]
        = {{1, 350}, {2, 250}, {3, 150}, {4, 101}, {5, 76}, {6, 51}, {7, 26}, {8, 1}, {9, 1}, {20, 1}};
    for (auto [level, interval] : cases)
        EXPECT_EQ(gravityInterval(level), interval) << "level " << level;
}

} // namespace
} // namespace solo
