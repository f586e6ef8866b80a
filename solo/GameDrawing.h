#pragma once
// Painting of a game onto the paint box's picture, in its pixel coordinates. Pure functions of
// the game and the look: drawing never changes either.
#include "platform/gdi/Canvas.h"
#include "solo/BlockLook.h"
#include "solo/SoloGame.h"

namespace solo {

constexpr int BlockSize = 15;
constexpr int cellPixelX(int column)
{
    return BlockSize * column - 45;
}
constexpr int cellPixelY(int row)
{
    return BlockSize * row - 5;
}

// Pixel rectangles the drawing touches, for showing only what changed.
struct PixelRect {
    int left, top, right, bottom; // right and bottom exclusive
};
constexpr PixelRect PlayfieldFrame {14, 9, 226, 416};
constexpr PixelRect PreviewBox {260, 60, 320, 120};
// The 4 x 4 matrix area of a piece anchored at `place`.
constexpr PixelRect pieceArea(PiecePlace place)
{
    return {cellPixelX(place.x), cellPixelY(place.y), cellPixelX(place.x) + 4 * BlockSize,
        cellPixelY(place.y) + 4 * BlockSize};
}

void drawBlock(platform::Canvas& canvas, const BlockLook& look, int x1, int y1, int x2, int y2, TColor color);
void drawPiece(
    platform::Canvas& canvas, const BlockLook& look, int originX, int originY, const PieceMatrix& piece);
// Paints the piece's whole squares in `color`, also in block-picture mode.
void erasePiece(platform::Canvas& canvas, int originX, int originY, const PieceMatrix& piece, TColor color);
// A move or turn of the falling piece: the old cells erased, the new ones drawn.
void drawPieceRedraw(platform::Canvas& canvas, const BlockLook& look, const PieceRedraw& redraw);
// The playfield's frame and background and the landed blocks; walls, floor and the falling
// piece are not drawn.
void drawBoard(platform::Canvas& canvas, const BlockLook& look, const Board& board);
// The preview box with the next shape, in the window colour with the top bit of green flipped.
void drawNextShape(platform::Canvas& canvas, const BlockLook& look, const SoloGame& game);
// The whole picture: grid, preview and the falling piece, erased where it was drawn and drawn
// in its place.
void drawGame(platform::Canvas& canvas, const BlockLook& look, const SoloGame& game);

} // namespace solo
