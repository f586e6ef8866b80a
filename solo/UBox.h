#pragma once
// The board and pieces of the one-player game: the model, with no window behind it.
// The state is module-level (one game at a time), as the game loop, saved games and the
// appearance options all reach the same grid.
#include <cstdint>

namespace solo {

using TColor = std::uint32_t; // 0x00BBGGRR

// Saved games store a cell as: flag byte, three zero bytes, little-endian colour.
struct TCell {
    bool Filled = false;
    TColor Color = 0;
};
static_assert(sizeof(TCell) == 8 && alignof(TCell) == 4);

// A 4 x 4 matrix indexed [column 1..4][row 1..4]; cell [1][1] is the anchor.
struct TPiece {
    TCell cells[4][4] {};
    TCell& at(int column, int row) { return cells[column - 1][row - 1]; }
    const TCell& at(int column, int row) const { return cells[column - 1][row - 1]; }
};

constexpr int BoardColumns = 20;
constexpr int BoardRows = 30;
constexpr int FirstPlayColumn = 4;
constexpr int LastPlayColumn = 17;
constexpr int LastPlayRow = 27;
constexpr int ShapeCount = 7;
constexpr int EntryX = 10;
constexpr int EntryY = 1;
constexpr TColor WallColor = 0x008000;

// Column-major like the saved-game record: column 1 rows 1..30, then column 2, and so on.
struct TBoard {
    TCell cells[BoardColumns][BoardRows] {};
    TCell& at(int column, int row) { return cells[column - 1][row - 1]; }
    const TCell& at(int column, int row) const { return cells[column - 1][row - 1]; }
};
static_assert(sizeof(TBoard) == BoardColumns * BoardRows * sizeof(TCell));

using TFullRows = int[4];

// Shapes 1..7 (index 0 unused).
extern TPiece Shapes[ShapeCount + 1];
extern TBoard Board;
extern TPiece Piece;
extern int CurShape;
extern int NextShape;
extern int PieceX, PieceY;
extern int DrawnX, DrawnY;
extern TColor PieceColor;
extern TColor BkColor;
extern TFullRows FullRows;
extern std::int32_t Score;
extern int Level;
extern std::int32_t LevelScore;

// Back to the state of a freshly started program: no shapes, an empty grid, default values.
void ResetUnitState();

void InitShapesAndBoard();
bool CanPlace(int x, int y, const TPiece& piece);
void PlacePiece(int x, int y, const TPiece& piece);
void CopyPiece(TPiece& destination, const TPiece& source);
void SetPieceColor(TPiece& piece, TColor color);
// The quarter turn of `piece` as shape `shape` turns (the square returns itself).
TPiece TurnedPiece(const TPiece& piece, int shape);
// The turn's fit test: writes the turned matrix and tells whether it fits at (x, y). False for
// the square, which never turns.
bool TurnFits(const TPiece& piece, int shape, int x, int y, TPiece& turned);
int PieceHeight(const TPiece& piece);
void FindFullRows(TFullRows& rows);
// Removes the full rows among the first PieceHeight(Piece) slots, top first, calling
// `afterEach` after each removal; adds the points and returns the number of rows removed.
template<class AfterEach> int RemoveFullRows(const TFullRows& rows, AfterEach afterEach);
void RemoveRow(int row);
// n * n * 100 for n rows cleared at once.
std::int32_t RowPoints(int rowsCleared);

// Milliseconds between gravity ticks at a level.
int GravityInterval(int level);

// Pixel geometry of the paint box.
constexpr int BlockSize = 15;
constexpr int CellPixelX(int column)
{
    return BlockSize * column - 45;
}
constexpr int CellPixelY(int row)
{
    return BlockSize * row - 5;
}

template<class AfterEach> int RemoveFullRows(const TFullRows& rows, AfterEach afterEach)
{
    const int height = PieceHeight(Piece);
    int removed = 0;
    for (int slot = 0; slot < height && slot < 4; ++slot) {
        if (rows[slot] == 0)
            continue;
        RemoveRow(rows[slot]);
        afterEach();
        ++removed;
    }
    const std::int32_t points = RowPoints(removed);
    Score += points;
    LevelScore += points;
    return removed;
}

} // namespace solo
