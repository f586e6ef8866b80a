/*
 * Checks painting by drawing on in-memory pictures and reading single pixels back. The pictures
 * are first filled with a marker colour, so a pixel can be told apart as block, erased to black or
 * never touched. This covers the whole board, a falling piece with its surroundings, the preview
 * and the block picture itself, which serves as the reference for the others.
 */
#include "duel/DuelPainting.h"
#include "duel/tests/support/DuelTestSupport.h"
#include "platform/gdi/Canvas.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace duel;
using namespace duel::testing;

namespace {

// Painting on a picture: each cell's top-left pixel tells what was drawn there.
class PaintTest : public ::testing::Test {
protected:
    // Differs from the black of empty cells. The alpha byte is FF because an RGB32 picture reads
    // back as opaque.
    static constexpr QRgb Marker = 0xFF123456;
    // 15 columns by 24 rows of 15-pixel cells. The preview below is larger than the 75 x 75 area
    // painted in it, which leaves an edge that must stay untouched.
    QImage board {225, 360, QImage::Format_RGB32};
    QImage preview {82, 76, QImage::Format_RGB32};
    void SetUp() override
    {
        board.fill(Marker);
        preview.fill(Marker);
    }
    // The canvas lives only inside this call, so painting on the image has ended before a test
    // reads its pixels.
    template<typename F> void paint(QImage& image, F f)
    {
        platform::Canvas canvas(&image);
        DuelSurface s {canvas, blockPicture()};
        f(s);
    }
    QRgb cellPixel(int col, int row, int dx = 7, int dy = 7) const
    {
        // Cell (15,24) starts at (210,345); offset (14,14) is then the picture's last pixel,
        // (224,359).
        return board.pixel(15 * (col - 1) + dx, 15 * (row - 1) + dy);
    }
    static QRgb blockPixel(int dx = 7, int dy = 7) { return blockPicture().pixel(dx, dy); }
};

TEST_F(PaintTest, BoardShowsBlocksAndBlackCells)
{
    DuelBoard b = clearedBoard();
    b.set(1, 1, true);
    b.set(15, 24, true);
    paint(board, [&](DuelSurface& s) { paintBoard(s, b); });
    EXPECT_EQ(cellPixel(1, 1), blockPixel());
    EXPECT_EQ(cellPixel(15, 24, 14, 14), blockPixel(14, 14));
    EXPECT_EQ(cellPixel(2, 1), qRgb(0, 0, 0));
    EXPECT_EQ(cellPixel(8, 12, 0, 0), qRgb(0, 0, 0));
}

// Each place is tried with all seven shapes, including places where the piece lies partly or
// wholly outside the playfield.
TEST_F(PaintTest, PieceNearEveryBorderNeverRepaintsFixedBlocks)
{
    const ShapeTable s = shapes();
    const std::pair<int, int> places[] = {{0, 0}, {1, 1}, {-1, 24}, {14, 1}, {15, 22}, {16, 26}, {8, 12}};
    for (const auto& [col, row] : places) {
        for (const DuelPiece& piece : s) {
            DuelBoard b = clearedBoard();
            // Fixed blocks all around the piece's neighbourhood, every other cell.
            for (int c = 1; c <= 15; ++c)
                for (int r = 1; r <= 24; ++r)
                    b.set(c, r, (c + r) % 2 == 0);
            // Fills the pictures with the marker again; otherwise the previous piece's pixels
            // would be taken for this one's.
            SetUp();
            // Board reads outside the array throw, and around (16,26) the repainted area reaches
            // beyond it, so the painter has to check bounds itself.
            ASSERT_NO_THROW(paint(board, [&](DuelSurface& su) { paintPieceAt(su, b, piece, col, row); }))
                << col << "," << row;
            for (int c = 1; c <= 15; ++c)
                for (int r = 1; r <= 24; ++r) {
                    bool pieceCell = false;
                    for (const auto& cell : piece.cells)
                        pieceCell = pieceCell || (col + cell.col - 1 == c && row + cell.row - 1 == r);
                    const QRgb px = cellPixel(c, r);
                    // Comes before the fixed-block test because the checkerboard also fills cells
                    // under the piece, and there the piece's block is expected. The erased area is
                    // centred on (col + 1, row + 1): for a piece at (8,12) it spans columns 4 to
                    // 14 and rows 8 to 18.
                    if (pieceCell) {
                        EXPECT_EQ(px, blockPixel());
                    } else if (b.filled(c, r)) {
                        EXPECT_EQ(px, Marker) << "fixed block repainted at " << c << "," << r;
                    } else if (std::abs(c - col - 1) <= 5 && std::abs(r - row - 1) <= 5) {
                        EXPECT_EQ(px, qRgb(0, 0, 0)) << "empty cell near the piece erased";
                    } else {
                        EXPECT_EQ(px, Marker) << "beyond the 11 x 11 block";
                    }
                }
        }
    }
}

// A box cell starts at 15 times its column and row, leaving one cell's width of black before the
// first: (4,2) starts at (60,30) and ends at (74,44).
TEST_F(PaintTest, PreviewPixelPositions)
{
    const DuelPiece square = shapes()[6]; // cells (1,1) (2,1) (1,2) (2,2)
    const DuelPiece bar = turnPiece(shapes()[5]); // lying in box row 2, columns 1..4
    paint(preview, [&](DuelSurface& s) { paintPreview(s, square); });
    EXPECT_EQ(preview.pixel(15, 15), blockPixel(0, 0)) << "box cell (1,1) starts at 15";
    EXPECT_EQ(preview.pixel(29, 29), blockPixel(14, 14));
    EXPECT_EQ(preview.pixel(14, 14), qRgb(0, 0, 0));
    EXPECT_EQ(preview.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(preview.pixel(74, 74), qRgb(0, 0, 0));
    for (int x = 75; x < 82; ++x)
        for (int y = 0; y < 76; ++y)
            ASSERT_EQ(preview.pixel(x, y), Marker) << "the strip right of the box is never painted";
    for (int x = 0; x < 75; ++x)
        ASSERT_EQ(preview.pixel(x, 75), Marker) << "nor the row below it";

    // Painted over the square without a refill, so black at (20,20), inside the square's first
    // cell, proves that the preview clears itself.
    paint(preview, [&](DuelSurface& s) { paintPreview(s, bar); });
    EXPECT_EQ(preview.pixel(60, 30), blockPixel(0, 0)) << "box cell (4,2)";
    EXPECT_EQ(preview.pixel(74, 44), blockPixel(14, 14));
    EXPECT_EQ(preview.pixel(20, 20), qRgb(0, 0, 0)) << "the old piece is gone";
}

TEST(BlockPicture, ShadedSquareWithEdges)
{
    const QImage& p = blockPicture();
    // An assertion, because the pixel reads below go up to index 14 in both directions.
    ASSERT_EQ(p.size(), QSize(15, 15));
    const QColor topLeft = p.pixelColor(1, 1), bottomRight = p.pixelColor(13, 13);
    EXPECT_GT(topLeft.lightness(), 200) << "near-white at the top left";
    EXPECT_LT(bottomRight.lightness(), topLeft.lightness());
    EXPECT_GT(bottomRight.blue(), bottomRight.green()) << "blue-violet at the bottom right";
    EXPECT_LT(p.pixelColor(0, 7).lightness(), 100) << "dark left edge";
    EXPECT_LT(p.pixelColor(7, 0).lightness(), 100) << "dark top edge";
    EXPECT_GT(p.pixelColor(14, 7).lightness(), 200) << "light right edge";
    EXPECT_GT(p.pixelColor(7, 14).lightness(), 200) << "light bottom edge";
}

} // namespace
