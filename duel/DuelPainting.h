#pragma once
// Painting the two-player game's boards, falling pieces and next-piece previews, cell by cell,
// with the one block picture.
#include "duel/DuelBoard.h"
#include "platform/gdi/Color.h"

#include <optional>

class QImage;
namespace platform {
class Canvas;
}

namespace duel {

constexpr int CellPixels = 15;
constexpr platform::TColor BoardBackColor = 0;
constexpr platform::TColor PreviewBackColor = 0; // the header panels' black

// A drawing surface together with the block picture every block is drawn with.
struct DuelSurface {
    platform::Canvas& canvas;
    const QImage& block;
};

void paintBlock(DuelSurface& surface, int col, int row);
void paintEmpty(DuelSurface& surface, int col, int row, platform::TColor color);
void paintBoard(DuelSurface& surface, const DuelBoard& board);
// The board, then the piece over it when one is shown.
void paintBoardWithPiece(
    DuelSurface& surface, const DuelBoard& board, const std::optional<PlacedPiece>& piece);
// Erases the piece's old image around its place, never touching fixed blocks, then draws it.
void paintPieceAt(DuelSurface& surface, const DuelBoard& board, const DuelPiece& piece, int col, int row);
void paintPreview(DuelSurface& surface, const DuelPiece& piece);

// The block picture: a 15 x 15 shaded square, drawn once by code.
const QImage& blockPicture();

} // namespace duel
