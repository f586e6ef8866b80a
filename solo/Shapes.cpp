/*
 * Builds the seven shapes from a table of characters and works out what a falling piece needs from
 * its matrix alone: colour, quarter turn and height. A game fills its ShapeSet at each start,
 * copies one matrix out of it and colours the copy. Turning returns a new matrix, so a turn that
 * does not fit can be dropped without undoing anything.
 */
#include "solo/Shapes.h"

#include <algorithm>

namespace solo {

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

int filledInColumn(const PieceMatrix& piece, int column)
{
    int count = 0;
    for (int row = 1; row <= 4; ++row)
        count += piece.at(column, row).filled ? 1 : 0;
    return count;
}

} // namespace

void buildShapes(ShapeSet& shapes)
{
    // The matrices count from 1 and the table from 0; shapes[0] is left alone.
    for (int shape = 1; shape <= ShapeCount; ++shape)
        for (int column = 1; column <= 4; ++column)
            for (int row = 1; row <= 4; ++row)
                shapes[shape].at(column, row).filled = ShapeColumns[shape - 1][column - 1][row - 1] != '0';
}

void setPieceColor(PieceMatrix& piece, TColor color)
{
    for (auto& column : piece.cells)
        for (Cell& cell : column)
            cell.color = color;
}

PieceMatrix turnedPiece(const PieceMatrix& piece, int shape)
{
    if (shape == SquareShape)
        return piece;
    PieceMatrix turned;
    if (shape == BarShape) {
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                turned.at(i, j) = piece.at(j, i);
        return turned;
    }
    // Column 3, row 1 goes to column 1, row 1; column 1, row 2 goes to column 2, row 3; the centre
    // stays.
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r)
            if (piece.at(c, r).filled)
                turned.at(r, 4 - c) = piece.at(c, r);
    return turned;
}

// The fullest column gives the height, except for S and Z: lying, they have exactly one cell in
// column 1; upright, two, or none after three turns from the table.
int pieceHeight(const PieceMatrix& piece, int shape)
{
    // Upright, the S and Z span three rows with at most two cells in a column.
    if (shape == ZShape || shape == SShape)
        return filledInColumn(piece, 1) == 1 ? 2 : 3;
    int highest = 0;
    for (int column = 1; column <= 4; ++column)
        highest = std::max(highest, filledInColumn(piece, column));
    return highest;
}

} // namespace solo
