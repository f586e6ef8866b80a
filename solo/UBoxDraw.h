#pragma once
// Painting of the board model onto the game's paint box, in its pixel coordinates.
#include "platform/gdi/Canvas.h"
#include "solo/UBox.h"

#include <QImage>

namespace solo {

// The look the drawing follows; owned by the main window's options.
struct BlockLook {
    bool UseImageBlock = true;
    QImage ImgBlock; // the block picture, stretched to 14 x 14 in picture mode
    TColor WindowColor = 0; // the preview box is painted in it
};
extern BlockLook Look;

void DrawBlock(platform::Canvas& canvas, int x1, int y1, int x2, int y2, TColor color);
void DrawPiece(platform::Canvas& canvas, int originX, int originY, const TPiece& piece);
void ErasePiece(platform::Canvas& canvas, int originX, int originY, const TPiece& piece, TColor color);
void MovePiece(platform::Canvas& canvas, int x, int y, const TPiece& piece);
void RotatePiece(platform::Canvas& canvas, TPiece& piece, int x, int y);
void ClearFullRows(platform::Canvas& canvas, TFullRows& rows);
void DrawBoard(platform::Canvas& canvas);
void DrawNextShape(platform::Canvas& canvas);

// Pixel rectangles the drawing touches, for repainting only what changed.
struct PixelRect {
    int left, top, right, bottom; // right and bottom exclusive
};
constexpr PixelRect PlayfieldFrame {14, 9, 226, 416};
constexpr PixelRect PreviewBox {260, 60, 320, 120};
// The 4 x 4 matrix area of a piece anchored at (x, y).
constexpr PixelRect PieceArea(int x, int y)
{
    return {CellPixelX(x), CellPixelY(y), CellPixelX(x) + 4 * BlockSize, CellPixelY(y) + 4 * BlockSize};
}

} // namespace solo
