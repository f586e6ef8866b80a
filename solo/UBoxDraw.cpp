/*
 * Paints blocks, pieces, the playfield and the preview box onto a canvas. Pieces and the board
 * both end in DrawBlock, which copies a picture or draws a bevelled square as the shared Look
 * says. Moving or turning a piece erases it where the model's DrawnX and DrawnY say it was last
 * painted, then draws it at the new place. Those two are read here but not set, so the caller
 * brings them up to date afterwards.
 */
#include "solo/UBoxDraw.h"

namespace solo {

BlockLook Look;

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr TColor Grey = 0x808080;
constexpr TColor InvertRedGreen = 0x00FFFF;
constexpr TColor FlipGreenTopBit = 0x008000;

// Pen and brush of one colour: the outline falls on pixels the fill covers anyway.
void SolidRectangle(platform::Canvas& canvas, int x1, int y1, int x2, int y2, TColor color)
{
    canvas.setBrushColor(color);
    canvas.setPenColor(color);
    canvas.FillRect(x1, y1, x2, y2);
}

// The block picture stretched to 14 x 14 once, by the same stretch a block would do, so that
// each block is a plain copy.
const QImage& StretchedBlockPicture()
{
    // Kept between calls and rebuilt when the source's cache key changes, so assigning a new
    // Look.ImgBlock is enough to refresh it.
    static QImage stretched;
    static qint64 sourceKey = -1;
    if (sourceKey != Look.ImgBlock.cacheKey() || stretched.isNull()) {
        sourceKey = Look.ImgBlock.cacheKey();
        stretched = QImage(14, 14, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so it is cleared before the stretch.
        stretched.fill(Qt::transparent);
        platform::Canvas canvas(&stretched);
        canvas.StretchDraw(0, 0, 14, 14, Look.ImgBlock);
    }
    return stretched;
}

} // namespace

void DrawBlock(platform::Canvas& canvas, int x1, int y1, int x2, int y2, TColor color)
{
    // Picture mode ignores x2, y2 and color: the copy is 14 x 14 whatever the caller passes.
    if (Look.UseImageBlock) {
        canvas.Draw(x1, y1, StretchedBlockPicture());
        return;
    }
    SolidRectangle(canvas, x1, y1, x2, y2, color);
    canvas.setPenColor(White);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x1, y2);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y1);
    canvas.setPenColor(Black);
    canvas.MoveTo(x2, y1);
    canvas.LineTo(x2, y2);
    canvas.MoveTo(x1, y2);
    canvas.LineTo(x2, y2);
    // The grey shadow runs one pixel inside the black edges: with x2 = 43 its upright stands at
    // 42.
    canvas.setPenColor(Grey);
    canvas.MoveTo(x1 + 1, y2 - 1);
    canvas.LineTo(x2 - 1, y2 - 1);
    canvas.LineTo(x2 - 1, y1 + 1);
}

void DrawPiece(platform::Canvas& canvas, int originX, int originY, const TPiece& piece)
{
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            const TCell& cell = piece.at(i, j);
            if (!cell.Filled)
                continue;
            // Matrix indices start at 1, i across and j down: cell (2, 3) lands one block right of
            // the origin and two below.
            const int x1 = originX + BlockSize * (i - 1);
            const int y1 = originY + BlockSize * (j - 1);
            DrawBlock(canvas, x1, y1, x1 + 14, y1 + 14, cell.Color);
        }
}

void ErasePiece(platform::Canvas& canvas, int originX, int originY, const TPiece& piece, TColor color)
{
    // Empty cells are skipped, so landed blocks inside the 4 x 4 area survive.
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            if (piece.at(i, j).Filled)
                SolidRectangle(canvas, originX + BlockSize * (i - 1), originY + BlockSize * (j - 1),
                    originX + BlockSize * i, originY + BlockSize * j, color);
}

void MovePiece(platform::Canvas& canvas, int x, int y, const TPiece& piece)
{
    // Erasing comes first because the old and new squares overlap on a one-cell move.
    ErasePiece(canvas, CellPixelX(DrawnX), CellPixelY(DrawnY), piece, BkColor);
    DrawPiece(canvas, CellPixelX(x), CellPixelY(y), piece);
}

void RotatePiece(platform::Canvas& canvas, TPiece& piece, int x, int y)
{
    TPiece turned;
    if (!TurnFits(piece, CurShape, x, y, turned))
        return;
    // The erase needs the shape still on screen, so it precedes the copy of the turned one.
    ErasePiece(canvas, CellPixelX(DrawnX), CellPixelY(DrawnY), piece, BkColor);
    CopyPiece(piece, turned);
    DrawPiece(canvas, CellPixelX(x), CellPixelY(y), piece);
}

void ClearFullRows(platform::Canvas& canvas, TFullRows& rows)
{
    RemoveFullRows(rows, [&canvas] { DrawBoard(canvas); });
}

void DrawBoard(platform::Canvas& canvas)
{
    canvas.setPenColor(BkColor ^ InvertRedGreen);
    canvas.setBrushColor(BkColor);
    // The filled rectangle wipes the field, a falling piece included; callers draw that again.
    canvas.Rectangle(PlayfieldFrame.left, PlayfieldFrame.top, PlayfieldFrame.right, PlayfieldFrame.bottom);
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column)
        for (int row = 1; row <= LastPlayRow; ++row) {
            const TCell& cell = Board.at(column, row);
            if (!cell.Filled)
                continue;
            const int x1 = CellPixelX(column), y1 = CellPixelY(row);
            DrawBlock(canvas, x1, y1, x1 + 14, y1 + 14, cell.Color);
        }
}

void DrawNextShape(platform::Canvas& canvas)
{
    canvas.setBrushColor(Look.WindowColor);
    canvas.setPenColor(Look.WindowColor);
    canvas.Rectangle(PreviewBox.left, PreviewBox.top, PreviewBox.right, PreviewBox.bottom);
    TPiece preview;
    // An index outside 1 to ShapeCount shows shape 1. The copy keeps the recolouring out of
    // Shapes.
    CopyPiece(preview, Shapes[NextShape >= 1 && NextShape <= ShapeCount ? NextShape : 1]);
    SetPieceColor(preview, Look.WindowColor ^ FlipGreenTopBit);
    DrawPiece(canvas, PreviewBox.left, PreviewBox.top, preview);
}

} // namespace solo
