/*
 * Paints the playfield, the falling piece and the next-shape preview onto whatever canvas the
 * caller passes, and keeps no state between calls. A whole picture goes through drawGame; a moved
 * or turned piece needs only drawPieceRedraw, which relies on the rest of the picture being there
 * already. Both end in drawBlock, where a cell becomes either the block picture or a bevelled
 * square. Pen and brush stay as the last call left them, so each step sets the colours it needs.
 */
#include "solo/GameDrawing.h"

#include "platform/gdi/RatioPicture.h"

namespace solo {

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr TColor Grey = 0x808080;
// Red is the low byte of a TColor and green the next: XOR with this turns black 0x000000 into
// yellow 0x00FFFF.
constexpr TColor InvertRedGreen = 0x00FFFF;
constexpr TColor FlipGreenTopBit = 0x008000;

// Pen and brush of one colour: the outline falls on pixels the fill covers anyway.
void solidRectangle(platform::Canvas& canvas, int x1, int y1, int x2, int y2, TColor color)
{
    canvas.setBrushColor(color);
    canvas.setPenColor(color);
    canvas.FillRect(x1, y1, x2, y2);
}

void erasePieceAt(platform::Canvas& canvas, const BlockLook& look, const PieceMatrix& piece, PiecePlace place)
{
    erasePiece(canvas, cellPixelX(place.x), cellPixelY(place.y), piece, look.playfieldColor);
}

void drawPieceAt(platform::Canvas& canvas, const BlockLook& look, const PieceMatrix& piece, PiecePlace place)
{
    drawPiece(canvas, look, cellPixelX(place.x), cellPixelY(place.y), piece);
}

} // namespace

void drawBlock(platform::Canvas& canvas, const BlockLook& look, int x1, int y1, int x2, int y2, TColor color)
{
    // The picture is placed by its top left corner alone; x2, y2 and the colour count only for the
    // drawn block.
    if (look.useBlockPicture) {
        canvas.Draw(x1, y1, look.stretchedBlock(platform::ratioOf(canvas.painter())));
        return;
    }
    solidRectangle(canvas, x1, y1, x2, y2, color);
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
    // The grey shade runs one pixel inside the black bottom and right edges.
    canvas.setPenColor(Grey);
    canvas.MoveTo(x1 + 1, y2 - 1);
    canvas.LineTo(x2 - 1, y2 - 1);
    canvas.LineTo(x2 - 1, y1 + 1);
}

void drawPiece(
    platform::Canvas& canvas, const BlockLook& look, int originX, int originY, const PieceMatrix& piece)
{
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            const Cell& cell = piece.at(i, j);
            if (!cell.filled)
                continue;
            // Matrix indices start at 1, so cell (3, 2) lies two blocks right of the origin and
            // one down.
            const int x1 = originX + BlockSize * (i - 1);
            const int y1 = originY + BlockSize * (j - 1);
            drawBlock(canvas, look, x1, y1, x1 + 14, y1 + 14, cell.color);
        }
}

// Paints only the filled cells, each up to where the next begins, with one flat colour; board
// blocks under them are not brought back.
void erasePiece(platform::Canvas& canvas, int originX, int originY, const PieceMatrix& piece, TColor color)
{
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            if (piece.at(i, j).filled)
                solidRectangle(canvas, originX + BlockSize * (i - 1), originY + BlockSize * (j - 1),
                    originX + BlockSize * i, originY + BlockSize * j, color);
}

void drawPieceRedraw(platform::Canvas& canvas, const BlockLook& look, const PieceRedraw& redraw)
{
    // Erasing comes first because the two places may overlap: the other way round, it would wipe
    // cells of the new piece.
    erasePieceAt(canvas, look, redraw.before, redraw.from);
    drawPieceAt(canvas, look, redraw.after, redraw.to);
}

void drawBoard(platform::Canvas& canvas, const BlockLook& look, const Board& board)
{
    canvas.setPenColor(look.playfieldColor ^ InvertRedGreen);
    canvas.setBrushColor(look.playfieldColor);
    canvas.Rectangle(PlayfieldFrame.left, PlayfieldFrame.top, PlayfieldFrame.right, PlayfieldFrame.bottom);
    for (int column = FirstPlayColumn; column <= LastPlayColumn; ++column)
        for (int row = 1; row <= LastPlayRow; ++row) {
            const Cell& cell = board.at(column, row);
            if (!cell.filled)
                continue;
            const int x1 = cellPixelX(column), y1 = cellPixelY(row);
            drawBlock(canvas, look, x1, y1, x1 + 14, y1 + 14, cell.color);
        }
}

void drawNextShape(platform::Canvas& canvas, const BlockLook& look, const SoloGame& game)
{
    canvas.setBrushColor(look.windowColor);
    canvas.setPenColor(look.windowColor);
    canvas.Rectangle(PreviewBox.left, PreviewBox.top, PreviewBox.right, PreviewBox.bottom);
    const int next = game.nextShape();
    // A shape number outside 1 to ShapeCount shows shape 1 instead of indexing by it. The preview
    // is a copy, so recolouring it leaves the game's shapes alone.
    PieceMatrix preview = game.shapes()[std::size_t(next >= 1 && next <= ShapeCount ? next : 1)];
    // Flipping one bit keeps the blocks distinct from any window colour: 0xC0C0C0 gives 0xC040C0.
    setPieceColor(preview, look.windowColor ^ FlipGreenTopBit);
    drawPiece(canvas, look, PreviewBox.left, PreviewBox.top, preview);
}

void drawGame(platform::Canvas& canvas, const BlockLook& look, const SoloGame& game)
{
    // The board goes first, since its filled rectangle would cover a piece drawn earlier.
    drawBoard(canvas, look, game.board());
    drawNextShape(canvas, look, game);
    erasePieceAt(canvas, look, game.piece(), game.drawnAt());
    drawPieceAt(canvas, look, game.piece(), game.position());
}

} // namespace solo
