#pragma once
// The seven piece shapes as 4 x 4 matrices of cells, and what a matrix does by itself: take a
// colour, turn, tell how many rows it spans.
#include "platform/color/WinColor.h"

#include <array>
#include <cstdint>

namespace solo {

using platform::TColor;

// Saved games store a cell as: flag byte, three reserved bytes, little-endian colour.
struct Cell {
    bool filled = false;
    // Zero in every cell the game makes; a loaded grid keeps what its file held, and moves and
    // saves it with the cell.
    std::array<std::uint8_t, 3> reserved {};
    TColor color = 0;

    constexpr Cell() = default;
    constexpr Cell(bool isFilled, TColor blockColor)
        : filled(isFilled)
        , color(blockColor)
    {
    }
    bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 8 && alignof(Cell) == 4);

// A 4 x 4 matrix indexed [column 1..4][row 1..4]; cell [1][1] is the anchor.
struct PieceMatrix {
    Cell cells[4][4] {};
    Cell& at(int column, int row) { return cells[column - 1][row - 1]; }
    const Cell& at(int column, int row) const { return cells[column - 1][row - 1]; }
    bool operator==(const PieceMatrix&) const = default;
};

constexpr int ShapeCount = 7;
constexpr int SquareShape = 1;
constexpr int SShape = 6;
constexpr int ZShape = 5;
constexpr int BarShape = 7;

// Shapes 1..7; index 0 is unused.
using ShapeSet = std::array<PieceMatrix, ShapeCount + 1>;

// Sets the filled flags of the seven shapes. Their colours are never shown (a piece is always
// recoloured) and are left as they are.
void buildShapes(ShapeSet& shapes);

// Colours all sixteen cells, filled or not.
void setPieceColor(PieceMatrix& piece, TColor color);

// The quarter turn of `piece` as shape `shape` turns: the bar swaps rows and columns, shapes 2..6
// turn counter-clockwise inside their top-left 3 x 3 block, the square returns itself.
PieceMatrix turnedPiece(const PieceMatrix& piece, int shape);

// The rows the piece spans in the orientations turning produces.
int pieceHeight(const PieceMatrix& piece, int shape);

} // namespace solo
