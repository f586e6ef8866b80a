/*
 * Turns board cells into 15-pixel squares on a surface that carries both the canvas and the block
 * picture. Whole boards and previews are repainted cell by cell, while a moving piece repaints
 * only its surroundings and relies on the rest of the picture being kept. Cells count from 1, and
 * a piece's own cells are offsets from its place.
 */
#include "duel/DuelPainting.h"

#include "platform/gdi/Canvas.h"

#include <QColor>
#include <QImage>

namespace duel {

void paintBlock(DuelSurface& surface, int col, int row)
{
    const int x = CellPixels * (col - 1), y = CellPixels * (row - 1);
    surface.canvas.StretchDraw(x, y, x + CellPixels, y + CellPixels, surface.block);
}

void paintEmpty(DuelSurface& surface, int col, int row, platform::TColor color)
{
    const int x = CellPixels * (col - 1), y = CellPixels * (row - 1);
    surface.canvas.setBrushColor(color);
    // The pen takes the brush's colour, or the rectangle's outline would show as a grid.
    surface.canvas.setPenColor(color);
    surface.canvas.Rectangle(x, y, x + CellPixels, y + CellPixels);
}

void paintBoard(DuelSurface& surface, const DuelBoard& board)
{
    for (int r = 1; r <= FieldRows; ++r)
        for (int c = 1; c <= FieldCols; ++c) {
            if (board.filled(c, r))
                paintBlock(surface, c, r);
            else
                paintEmpty(surface, c, r, BoardBackColor);
        }
}

void paintBoardWithPiece(
    DuelSurface& surface, const DuelBoard& board, const std::optional<PlacedPiece>& piece)
{
    paintBoard(surface, board);
    if (piece)
        paintPieceAt(surface, board, piece->piece, piece->col, piece->row);
}

void paintPieceAt(DuelSurface& surface, const DuelBoard& board, const DuelPiece& piece, int col, int row)
{
    // The old place is not passed in, so a block of 11 by 11 cells around the new one is cleared:
    // at column 8 that is columns 4 to 14. A longer jump needs a full board paint.
    for (int c = col - 4; c <= col + 6; ++c)
        for (int r = row - 4; r <= row + 6; ++r)
            if (DuelBoard::inside(c, r) && !board.filled(c, r))
                paintEmpty(surface, c, r, BoardBackColor);
    // Both counts start at 1, hence the minus 1: cell (1, 1) lands on the piece's own column and
    // row.
    for (const auto& cell : piece.cells)
        paintBlock(surface, col + cell.col - 1, row + cell.row - 1);
}

void paintPreview(DuelSurface& surface, const DuelPiece& piece)
{
    // The preview's cell (c, r) sits one cell further right and down than a board's cell (c, r).
    for (int c = 0; c <= 5; ++c)
        for (int r = 0; r <= 5; ++r)
            paintEmpty(surface, c, r, PreviewBackColor);
    for (const auto& cell : piece.cells)
        paintBlock(surface, cell.col + 1, cell.row + 1);
}

const QImage& blockPicture()
{
    static const QImage picture = [] {
        QImage image(CellPixels, CellPixels, QImage::Format_RGB32);
        const QColor light(238, 232, 255), deep(112, 78, 206);
        const int last = CellPixels - 1;
        for (int y = 0; y < CellPixels; ++y)
            for (int x = 0; x < CellPixels; ++x) {
                // Runs from 0 at the top left to 1 at the bottom right: at (7, 7) it is 14 / 28 =
                // 0.5, which gives red 175.
                const double t = double(x + y) / (2 * last);
                QColor c(int(light.red() + (deep.red() - light.red()) * t),
                    int(light.green() + (deep.green() - light.green()) * t),
                    int(light.blue() + (deep.blue() - light.blue()) * t));
                if (y == last || x == last)
                    c = QColor(226, 222, 240);
                // Tested after the light edge, so the dark one wins where they meet.
                if (y == 0 || x == 0)
                    c = QColor(72, 72, 80);
                image.setPixelColor(x, y, c);
            }
        return image;
    }();
    return picture;
}

} // namespace duel
