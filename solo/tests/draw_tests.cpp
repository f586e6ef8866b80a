// The game's pictures, pixel by pixel on an offscreen image.
#include "solo/GameDrawing.h"
#include "solo/Pictures.h"
#include "solo/SoloSettings.h"
#include "solo/tests/ScriptedRandom.h"

#include <QImage>
#include <gtest/gtest.h>

namespace solo {
namespace {

// Draws blocks, pieces, the board and the next-shape box through a platform::Canvas onto a QImage
// and compares single pixels with expected colours. The fixture first fills the image with the
// colour below, so a pixel that still holds it shows that the drawing stayed out of that place.
// BlockLook carries the colours and the block picture from the test into the drawing calls. The
// tests keep the canvas in an inner scope, so that it is destroyed before the pixels are read.
constexpr TColor Untouched = 0x00ABCDEF;

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        buildShapes(shapes);
        buildWalledBoard(board);
        // Default settings turn picture blocks on, so tests of bevelled blocks must switch them
        // off themselves.
        look.applySettings(SoloSettings {});
        look.setBlockPicture(blockPictureStyle1());
        image = QImage(345, 423, QImage::Format_RGB32);
        image.fill(platform::toQColor(Untouched));
    }

    TColor pixel(int x, int y) const { return platform::fromQColor(image.pixelColor(x, y)); }

    struct Expected {
        int x, y;
        TColor color;
    };
    void expectPixels(std::initializer_list<Expected> cases) const
    {
        for (const Expected& e : cases)
            EXPECT_EQ(pixel(e.x, e.y), e.color) << "pixel (" << e.x << ", " << e.y << ")";
    }

    ShapeSet shapes {};
    Board board {};
    BlockLook look;
    QImage image;
};

TEST_F(DrawTest, BevelledBlockEdges)
{
    look.useBlockPicture = false;
    constexpr TColor C = 0x3060A0;
    {
        platform::Canvas canvas(&image);
        drawBlock(canvas, look, 5, 5, 19, 19, C);
    }
    // The light lines end at 18 and the dark ones lie on 19, so a bevelled block spans 15 pixels,
    // 5 to 19. The corner (19, 19) belongs to neither dark line and stays untouched. The inner
    // shadow in column 18 starts at row 7, which leaves (18, 6) in the block's colour.
    expectPixels({
        {5, 5, 0xFFFFFF},
        {5, 18, 0xFFFFFF},
        {18, 5, 0xFFFFFF}, // light top and left
        {19, 5, 0x000000},
        {19, 18, 0x000000},
        {5, 19, 0x000000},
        {18, 19, 0x000000}, // dark right and bottom
        {6, 18, 0x808080},
        {17, 18, 0x808080},
        {18, 18, 0x808080},
        {18, 7, 0x808080}, // inner shadow
        {18, 6, C},
        {6, 6, C},
        {12, 12, C},
        {17, 17, C},
        {19, 19, Untouched},
        {4, 4, Untouched},
        {20, 10, Untouched},
        {10, 20, Untouched},
    });
}

TEST_F(DrawTest, PictureBlockIsStretchedToFourteenPixels)
{
    constexpr TColor P = 0x2040E0;
    QImage plain(15, 15, QImage::Format_RGB32);
    plain.fill(platform::toQColor(P));
    look.setBlockPicture(plain);
    {
        platform::Canvas canvas(&image);
        drawBlock(canvas, look, 5, 5, 19, 19, 0x3060A0);
    }
    // Right and bottom are exclusive for a picture: 19 - 5 = 14, so it fills 5 to 18. The block
    // colour passed in must not show, since the picture replaces it.
    expectPixels({
        {5, 5, P},
        {18, 18, P},
        {5, 18, P},
        {18, 5, P},
        {19, 19, Untouched},
        {19, 10, Untouched},
        {10, 19, Untouched},
        {4, 5, Untouched},
    });
}

TEST_F(DrawTest, PictureBlockMatchesAStretchOfTheBlockPicture)
{
    for (const QImage& picture :
        {blockPictureStyle1(), duckPicture().convertToFormat(QImage::Format_RGB32)}) {
        look.setBlockPicture(picture);
        // Copied inside the loop because the second picture is drawn over the first. Both images
        // then start equal, and comparing them whole also catches a stray pixel outside the block.
        QImage expected = image.copy();
        {
            platform::Canvas canvas(&expected);
            canvas.StretchDraw(20, 30, 34, 44, picture);
        }
        {
            platform::Canvas canvas(&image);
            drawBlock(canvas, look, 20, 30, 34, 44, 0x3060A0);
        }
        EXPECT_EQ(image, expected);
    }
}

TEST_F(DrawTest, ErasingCoversWholeSquaresEvenInPictureMode)
{
    PieceMatrix square = shapes[SquareShape];
    setPieceColor(square, 0x0000FF);
    {
        platform::Canvas canvas(&image);
        drawPiece(canvas, look, 30, 40, square);
    }
    // The second cell starts at 30 + 15 = 45 and its picture fills 45 to 58, so column 59 is left
    // over.
    EXPECT_EQ(pixel(30 + 29, 40 + 29), Untouched) << "picture blocks leave the 15th row and column";
    {
        platform::Canvas canvas(&image);
        erasePiece(canvas, 30, 40, square, 0x404000);
    }
    // Two by two full cells from (30, 40) reach (59, 69). Pixel (44, 54) lies in the gap between
    // picture blocks, where an erase of only 14 pixels would leave a line.
    expectPixels({
        {30, 40, 0x404000},
        {59, 69, 0x404000},
        {44, 54, 0x404000},
        {45, 55, 0x404000},
        {60, 40, Untouched},
        {30, 70, Untouched},
        {29, 40, Untouched},
    });
}

TEST_F(DrawTest, BoardFrameAndLandedBlocks)
{
    struct Case {
        TColor background, outline;
    };
    // The outline is the playfield colour with its two low bytes inverted and the high byte kept:
    // in 0x404000 the 00 becomes FF, the middle 40 becomes BF and the top 40 stays, giving
    // 0x40BFFF.
    const Case cases[] = {{0x404000, 0x40BFFF}, {0x000000, 0x00FFFF}, {0x00FFFF, 0x000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "playfield 0x" << c.background);
        image.fill(platform::toQColor(Untouched));
        look.playfieldColor = c.background;
        look.useBlockPicture = false;
        // These two cells are opposite corners of the playfield. Its 14 by 27 cells of 15 pixels
        // fill x 15 to 224 and y 10 to 414, just inside the frame.
        board.at(4, 1) = Cell {true, 0x0000FF};
        board.at(17, 27) = Cell {true, 0x00FF00};
        {
            platform::Canvas canvas(&image);
            drawBoard(canvas, look, board);
        }
        expectPixels({
            {14, 9, c.outline},
            {225, 9, c.outline},
            {14, 415, c.outline},
            {225, 415, c.outline},
            {120, 9, c.outline},
            {14, 200, c.outline},
            {16, 200, c.background},
            {223, 300, c.background},
            {13, 9, Untouched},
            {226, 100, Untouched},
            {100, 416, Untouched},
            {14, 8, Untouched},
            {15, 10, 0xFFFFFF},
            {20, 15, 0x0000FF},
            {215, 410, 0x00FF00},
            {210, 405, 0xFFFFFF},
        });
    }
}

TEST_F(DrawTest, GameBeforeTheFirstStartIsAnEmptyFrameAndBox)
{
    testing::ScriptedRandom random({BarShape});
    const SoloGame game(random);
    {
        platform::Canvas canvas(&image);
        drawGame(canvas, look, game);
    }
    // A next shape is already chosen, but the shape matrices stay empty until start(), so neither
    // the box nor the entry cell in column 11 shows a block.
    expectPixels({{14, 9, 0x40BFFF}, {100, 100, 0x404000}, {265, 65, 0x000000}, {300, 100, 0x000000},
        {cellPixelX(11) + 5, cellPixelY(1) + 5, 0x404000}});
}

TEST_F(DrawTest, PreviewUsesTheWindowColourWithGreenFlipped)
{
    struct Case {
        TColor window, piece;
    };
    // The piece colour is the window colour with bit 0x008000 flipped: in 0x123456, 0x34 becomes
    // 0xB4.
    const Case cases[] = {{0x000000, 0x008000}, {0x00FFFF, 0x007FFF}, {0x123456, 0x12B456}};
    // Making the game takes one shape and start() takes two more, so the third entry is the next
    // shape.
    testing::ScriptedRandom random({BarShape, BarShape, SquareShape});
    SoloGame game(random);
    game.start(); // the next shape is the square: matrix cells [1..2][1..2]
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "window 0x" << c.window);
        look.useBlockPicture = false;
        look.windowColor = c.window;
        {
            platform::Canvas canvas(&image);
            drawNextShape(canvas, look, game);
        }
        // The image is not refilled between cases, so the box must repaint its whole 60 by 60
        // area, (260, 60) to (319, 119).
        expectPixels({
            {260, 60, 0xFFFFFF},
            {266, 66, c.piece},
            {281, 81, c.piece},
            {290, 60, c.window},
            {319, 119, c.window},
            {300, 80, c.window},
            {320, 60, Untouched},
            {259, 60, Untouched},
        });
    }
}

TEST_F(DrawTest, TurnErasesTheOldCellsAndDrawsTheNew)
{
    look.useBlockPicture = false;
    PieceMatrix upright = shapes[BarShape];
    setPieceColor(upright, 0x0000FF);
    const PiecePlace place {8, 5};
    {
        platform::Canvas canvas(&image);
        // With the same matrix and place before and after, this just puts the bar on the image for
        // the turn to erase.
        drawPieceRedraw(canvas, look, {upright, upright, place, place});
        // Cell (9, 6) belongs to both positions, so erasing has to come before drawing or the
        // lying bar would lose it.
        drawPieceRedraw(canvas, look, {upright, turnedPiece(upright, BarShape), place, place});
    }
    // Upright in grid column 9 rows 5..8; lying in row 6 columns 8..11.
    expectPixels({
        {cellPixelX(9) + 5, cellPixelY(5) + 5, look.playfieldColor},
        {cellPixelX(9) + 5, cellPixelY(8) + 5, look.playfieldColor},
        {cellPixelX(8) + 5, cellPixelY(6) + 5, 0x0000FF},
        {cellPixelX(11) + 5, cellPixelY(6) + 5, 0x0000FF},
    });
}

TEST_F(DrawTest, MoveErasesAtItsStartAndDrawsAtItsEnd)
{
    look.useBlockPicture = false;
    PieceMatrix square = shapes[SquareShape];
    setPieceColor(square, 0x0000FF);
    {
        platform::Canvas canvas(&image);
        drawPiece(canvas, look, cellPixelX(10), cellPixelY(3), square);
        drawPieceRedraw(canvas, look, {square, square, {10, 3}, {10, 20}});
    }
    // Row 10 lies between the two places: a jump over many rows touches only its ends. Adding 5 to
    // a cell's origin steps past the bevel onto the flat face.
    expectPixels({
        {cellPixelX(10) + 5, cellPixelY(3) + 5, look.playfieldColor},
        {cellPixelX(11) + 5, cellPixelY(4) + 5, look.playfieldColor},
        {cellPixelX(10) + 5, cellPixelY(20) + 5, 0x0000FF},
        {cellPixelX(11) + 5, cellPixelY(21) + 5, 0x0000FF},
        {cellPixelX(10) + 5, cellPixelY(10) + 5, Untouched},
    });
}

} // namespace
} // namespace solo
