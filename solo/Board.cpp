/*
 * Works on the walled grid through free functions with coordinates counted from 1, where (x, y) is
 * the place of a piece matrix's top-left cell. A piece is tested with canPlace or turnFits and
 * fixed with placePiece; findFullRows then lists the rows that removeFullRows takes out one by one
 * through removeRow.
 */
#include "solo/Board.h"

namespace solo {

namespace {

bool isWallColumn(int column)
{
    return column < FirstPlayColumn || column > LastPlayColumn;
}

} // namespace

void buildWalledBoard(Board& board)
{
    for (auto& column : board.cells)
        for (Cell& cell : column)
            cell.filled = false;
    for (int column = 1; column <= BoardColumns; ++column)
        for (int row = 1; row <= BoardRows; ++row) {
            Cell& cell = board.at(column, row);
            // Exactly one of the two may hold: (1, 27) is wall and (4, 28) is floor, but in the
            // corner (1, 28) both hold and the cell stays empty.
            if (isWallColumn(column) != (row > LastPlayRow)) {
                cell.filled = true;
                cell.color = WallColor;
            }
        }
}

void restoreFrame(Board& board)
{
    for (int column = 1; column <= BoardColumns; ++column)
        for (int row = 1; row <= BoardRows; ++row)
            if (isWallColumn(column) || row > LastPlayRow)
                board.at(column, row).filled = isWallColumn(column) != (row > LastPlayRow);
}

bool canPlace(const Board& board, int x, int y, const PieceMatrix& piece)
{
    if (x < 1 || x > BoardColumns || y < 1 || y > BoardRows)
        return false;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            if (piece.at(i, j).filled && board.at(x + i - 1, y + j - 1).filled)
                return false;
    return true;
}

void placePiece(Board& board, int x, int y, const PieceMatrix& piece)
{
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            if (piece.at(i, j).filled)
                board.at(x + i - 1, y + j - 1) = piece.at(i, j);
}

bool turnFits(const Board& board, const PieceMatrix& piece, int shape, int x, int y, PieceMatrix& turned)
{
    if (shape == SquareShape)
        return false;
    // Written even when the answer is false, so the caller may use the matrix only after true.
    turned = turnedPiece(piece, shape);
    return canPlace(board, x, y, turned);
}

FullRows findFullRows(const Board& board)
{
    FullRows rows {};
    int next = 0;
    // The floor rows 28 to 30 do not count as full, because the frame leaves their corner cells
    // empty.
    for (int row = 1; row <= BoardRows && next < 4; ++row) {
        bool full = true;
        for (int column = 1; column <= BoardColumns && full; ++column)
            full = board.at(column, row).filled;
        if (full)
            rows[std::size_t(next++)] = row;
    }
    return rows;
}

int removeFullRows(Board& board, const FullRows& rows, int height)
{
    int removed = 0;
    for (int slot = 0; slot < height && slot < 4; ++slot) {
        if (rows[std::size_t(slot)] == 0)
            continue;
        removeRow(board, rows[std::size_t(slot)]);
        ++removed;
    }
    return removed;
}

void removeRow(Board& board, int row)
{
    // Goes upwards so that each row is copied before it is overwritten; the wall columns stay
    // untouched.
    for (int r = row; r >= 2; --r)
        for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column)
            board.at(column, r) = board.at(column, r - 1);
}

std::int32_t rowPoints(int rowsCleared)
{
    // Two rows at once give 400, twice as much as two single ones.
    return rowsCleared * rowsCleared * 100;
}

} // namespace solo
