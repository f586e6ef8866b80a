#pragma once
// The two-player game's boards and pieces: the walled board, the seven shapes, turning, fitting,
// fixing, full rows, garbage rows, and the painting of boards and previews.
#include "platform/gdi/Color.h"

#include <array>
#include <cstdint>
#include <string_view>

class QImage;
namespace platform {
class Canvas;
}

namespace duel {

constexpr int BoardCols = 19; // column 0 left wall, 1..15 playfield, 16..18 right wall
constexpr int BoardRows = 28; // row 0 top wall, 1..24 playfield, 25..27 floor
constexpr int FieldCols = 15;
constexpr int FieldRows = 24;
constexpr int CellPixels = 15;

constexpr platform::TColor BoardBackColor = 0;
constexpr platform::TColor PreviewBackColor = 0; // the header panels' black

// One player's board of filled flags, [column][row]. A default board is all empty, walls included:
// the state before the first match.
class TDuelBoard {
public:
    static bool inside(int col, int row)
    {
        return col >= 0 && col < BoardCols && row >= 0 && row < BoardRows;
    }
    // Reading or writing outside the array is a programming fault, not a wall.
    bool filled(int col, int row) const { return cells_.at(index(col, row)); }
    void set(int col, int row, bool filled) { cells_.at(index(col, row)) = filled; }
    bool operator==(const TDuelBoard&) const = default;

private:
    static std::size_t index(int col, int row)
    {
        return inside(col, row) ? std::size_t(col * BoardRows + row) : std::size_t(-1);
    }
    std::array<bool, BoardCols * BoardRows> cells_ {};
};

struct TPieceCell {
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    bool operator==(const TPieceCell&) const = default;
};

// A piece in one orientation: the four occupied cells of its 4 x 4 box (1-based) and its shape.
struct TDuelPiece {
    std::array<TPieceCell, 4> Cells {};
    std::int32_t Kind = 0;
    bool operator==(const TDuelPiece&) const = default;
};

// The seven shapes in their starting orientation; entry kind - 1 holds kind `kind`.
using TDuelShapes = std::array<TDuelPiece, 7>;

enum TStepDir { sdDown, sdLeft, sdRight };

// The pseudo-random source of pieces and scrambled rows. Re-seeded before every use, as the game
// draws it, so two uses within one clock reading repeat themselves.
class TPieceRandom {
public:
    virtual ~TPieceRandom() = default;
    virtual void Reseed() = 0;
    // Uniform in 0..n-1.
    virtual int Uniform(int n) = 0;
};

// Seeds from the high-resolution clock and mixes the seed, so close readings give unrelated draws.
class TClockRandom : public TPieceRandom {
public:
    void Reseed() override;
    int Uniform(int n) override;

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// Where StepPiece draws the piece's new place: a board's paint box, or a recorder in tests.
class TPieceDrawer {
public:
    virtual ~TPieceDrawer() = default;
    virtual void DrawPieceAt(const TDuelBoard& board, const TDuelPiece& piece, int col, int row) = 0;
};

// A drawing surface together with the block picture every block is drawn with.
struct TDuelSurface {
    platform::Canvas& Canvas;
    const QImage& Block;
};

void ClearDuelBoard(TDuelBoard& board);
void BuildDuelShapes(TDuelShapes& shapes);
std::array<TPieceCell, 4> ParseShapeString(std::string_view pattern);
TDuelPiece NewRandomPiece(const TDuelShapes& shapes, TPieceRandom& random);
TDuelPiece TurnPiece(const TDuelPiece& piece);
bool PieceFits(const TDuelBoard& board, const TDuelPiece& piece, int col, int row);
bool StepPiece(const TDuelBoard& board, const TDuelPiece& piece, int& col, int& row, TStepDir direction,
    TPieceDrawer& surface);
void FixPiece(TDuelBoard& board, const TDuelPiece& piece, int col, int row);

// Full rows in ascending order, the rest 0.
using TFullRows = std::array<int, FieldRows>;
TFullRows ListFullRows(const TDuelBoard& board);
int RemoveListedRows(TDuelBoard& board, const TFullRows& rows);
bool RaiseBoard(TDuelBoard& board, int n);
void ScrambleRows(TDuelBoard& board, int n, TPieceRandom& random);

void PaintBlock(TDuelSurface& surface, int col, int row);
void PaintEmpty(TDuelSurface& surface, int col, int row, platform::TColor color);
void PaintDuelBoard(TDuelSurface& surface, const TDuelBoard& board);
void PaintPieceAt(TDuelSurface& surface, const TDuelBoard& board, const TDuelPiece& piece, int col, int row);
void PaintPreview(TDuelSurface& surface, const TDuelPiece& piece);

// The block picture: a 15 x 15 shaded square, drawn once by code.
const QImage& BlockPicture();

} // namespace duel
