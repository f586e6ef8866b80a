/*
 * Keeps the grid, the falling piece and the scores in one set of globals and does the
 * falling-block arithmetic on them. InitShapesAndBoard must fill the shapes and walls before a fit
 * test means anything. CanPlace and TurnFits then judge a position, PlacePiece writes a piece into
 * Board, FindFullRows lists the full rows, and RemoveFullRows in the header takes them out through
 * RemoveRow and adds the points.
 */
#include "solo/UBox.h"

#include <initializer_list>

namespace solo {

TPiece Shapes[ShapeCount + 1];
TBoard Board;
TPiece Piece;
int CurShape = 1;
int NextShape = 1;
int PieceX = EntryX, PieceY = EntryY;
int DrawnX = EntryX, DrawnY = EntryY;
TColor PieceColor = 0;
TColor BkColor = 0x404000;
TFullRows FullRows = {0, 0, 0, 0};
std::int32_t Score = 0;
int Level = 1;
std::int32_t LevelScore = 0;

namespace {

// Each string is one matrix column, its characters rows 1..4 from the top.
constexpr const char* ShapeColumns[ShapeCount][4] = {
    {"1100", "1100", "0000", "0000"},
    {"0000", "1110", "0010", "0000"},
    {"0000", "1110", "1000", "0000"},
    {"0100", "1110", "0000", "0000"},
    {"1000", "1100", "0100", "0000"},
    {"0100", "1100", "1000", "0000"},
    {"0000", "1111", "0000", "0000"},
};

} // namespace

// Leaves the shapes empty and the grid without walls, so InitShapesAndBoard has to follow before
// play.
void ResetUnitState()
{
    for (TPiece& shape : Shapes)
        shape = TPiece {};
    Board = TBoard {};
    Piece = TPiece {};
    CurShape = NextShape = 1;
    PieceX = DrawnX = EntryX;
    PieceY = DrawnY = EntryY;
    PieceColor = 0;
    BkColor = 0x404000;
    for (int& slot : FullRows)
        slot = 0;
    Score = LevelScore = 0;
    Level = 1;
}

void InitShapesAndBoard()
{
    // Shape 2, for example, fills column 2 rows 1 to 3 and column 3 row 3.
    for (int shape = 1; shape <= ShapeCount; ++shape)
        for (int column = 1; column <= 4; ++column)
            for (int row = 1; row <= 4; ++row)
                Shapes[shape].at(column, row).Filled = ShapeColumns[shape - 1][column - 1][row - 1] != '0';

    for (auto& column : Board.cells)
        for (TCell& cell : column)
            cell.Filled = false;
    for (int row = 1; row <= LastPlayRow; ++row)
        for (int column : {1, 2, 3, 18, 19, 20})
            Board.at(column, row) = TCell {true, WallColor};
    // The corners below the side walls stay empty, which keeps rows 28 to 30 from counting as full
    // in FindFullRows.
    for (int row = LastPlayRow + 1; row <= BoardRows; ++row)
        for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column)
            Board.at(column, row) = TCell {true, WallColor};
}

// The range test covers the anchor alone; walls and floor stop the piece as filled cells. Empty
// matrix cells may overlap a wall: an upright shape 7 fills only its column 2, so at x = 3 it
// stands in column 4, the first play column.
bool CanPlace(int x, int y, const TPiece& piece)
{
    if (x < 1 || x > BoardColumns || y < 1 || y > BoardRows)
        return false;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            if (piece.at(i, j).Filled && Board.at(x + i - 1, y + j - 1).Filled)
                return false;
    return true;
}

void PlacePiece(int x, int y, const TPiece& piece)
{
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            if (piece.at(i, j).Filled)
                Board.at(x + i - 1, y + j - 1) = piece.at(i, j);
}

void CopyPiece(TPiece& destination, const TPiece& source)
{
    destination = source;
}

void SetPieceColor(TPiece& piece, TColor color)
{
    for (auto& column : piece.cells)
        for (TCell& cell : column)
            cell.Color = color;
}

TPiece TurnedPiece(const TPiece& piece, int shape)
{
    if (shape == 1)
        return piece;
    TPiece turned;
    if (shape == 7) {
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                turned.at(i, j) = piece.at(j, i);
        return turned;
    }
    // A quarter turn anticlockwise within the 3 x 3 corner: (1, 1) goes to (1, 3), and the centre
    // (2, 2) stays.
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r)
            if (piece.at(c, r).Filled)
                turned.at(r, 4 - c) = piece.at(c, r);
    return turned;
}

// The matrix is written even when it does not fit, so use it only on true.
bool TurnFits(const TPiece& piece, int shape, int x, int y, TPiece& turned)
{
    if (shape == 1)
        return false;
    turned = TurnedPiece(piece, shape);
    return CanPlace(x, y, turned);
}

int PieceHeight(const TPiece& piece)
{
    auto filledInColumn = [&piece](int column) {
        int count = 0;
        for (int row = 1; row <= 4; ++row)
            count += piece.at(column, row).Filled ? 1 : 0;
        return count;
    };
    // No column of these two shapes holds more than two cells, so the fullest column would give 2
    // even when they stand three rows high. One cell in column 1 means lying flat. CurShape must
    // therefore match the piece.
    if (CurShape == 5 || CurShape == 6)
        return filledInColumn(1) == 1 ? 2 : 3;
    int highest = 0;
    for (int column = 1; column <= 4; ++column)
        if (filledInColumn(column) > highest)
            highest = filledInColumn(column);
    return highest;
}

void FindFullRows(TFullRows& rows)
{
    int next = 0;
    for (int row = 1; row <= BoardRows && next < 4; ++row) {
        rows[next] = 0;
        bool full = true;
        for (int column = 1; column <= BoardColumns && full; ++column)
            full = Board.at(column, row).Filled;
        if (full)
            rows[next++] = row;
    }
}

// Copies from the removed row upwards, so each row is read before it is overwritten. Rows below
// stay put, which is why several rows go top first: after removing 20, a full row 22 is still 22.
void RemoveRow(int row)
{
    for (int r = row; r >= 2; --r)
        for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column)
            Board.at(column, r) = Board.at(column, r - 1);
}

std::int32_t RowPoints(int rowsCleared)
{
    return rowsCleared * rowsCleared * 100;
}

// Gives 350, 250 and 150 for levels 1 to 3, then 101 down to 1 for levels 4 to 8. The second
// formula would turn negative at level 9, hence the constant.
int GravityInterval(int level)
{
    if (level <= 3)
        return 450 - 100 * level;
    if (level <= 8)
        return 201 - 25 * level;
    return 1;
}

} // namespace solo
