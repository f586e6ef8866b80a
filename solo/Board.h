#pragma once
// The walled grid the pieces fall in: the fit test, fixing a landed piece, full rows and their
// points.
#include "solo/Shapes.h"

#include <array>
#include <cstdint>

namespace solo {

constexpr int BoardColumns = 20;
constexpr int BoardRows = 30;
constexpr int FirstPlayColumn = 4;
constexpr int LastPlayColumn = 17;
constexpr int LastPlayRow = 27;
constexpr TColor WallColor = 0x008000;

// Column-major like the saved-game record: column 1 rows 1..30, then column 2, and so on. Walls
// and floor are three cells thick, so a piece's matrix tested one step beyond any place a piece
// can reach still lies inside the grid.
struct Board {
    Cell cells[BoardColumns][BoardRows] {};
    Cell& at(int column, int row) { return cells[column - 1][row - 1]; }
    const Cell& at(int column, int row) const { return cells[column - 1][row - 1]; }
    bool operator==(const Board&) const = default;
};
static_assert(sizeof(Board) == BoardColumns * BoardRows * sizeof(Cell));

// Numbers of up to four full rows, top first; 0 marks an empty slot.
using FullRows = std::array<int, 4>;

// Walls and floor around an empty playfield. Emptied cells keep their colours (saved games
// store them).
void buildWalledBoard(Board& board);

// Fills the walls and the floor and empties the corners below the walls, leaving colours and
// the playfield as they are: a grid from outside then keeps every piece inside it.
void restoreFrame(Board& board);

bool canPlace(const Board& board, int x, int y, const PieceMatrix& piece);
// Copies the filled cells of the piece into the grid; the caller has tested the place.
void placePiece(Board& board, int x, int y, const PieceMatrix& piece);
// The turn's fit test: writes the turned matrix and tells whether it fits at (x, y). False for
// the square, which never turns.
bool turnFits(const Board& board, const PieceMatrix& piece, int shape, int x, int y, PieceMatrix& turned);

// The first four rows whose twenty cells, walls included, are all filled.
FullRows findFullRows(const Board& board);
// Removes the full rows among the first `height` slots (the landed piece's height), top first,
// so the numbers of the lower ones stay valid; returns how many were removed.
int removeFullRows(Board& board, const FullRows& rows, int height);
// Moves the playfield above `row` down by one; row 1 keeps its content.
void removeRow(Board& board, int row);
// n * n * 100 for n rows cleared at once.
std::int32_t rowPoints(int rowsCleared);

} // namespace solo
