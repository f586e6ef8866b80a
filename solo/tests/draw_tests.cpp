// The board's pictures, pixel by pixel on an offscreen image.
#include "solo/Pictures.h"
#include "solo/UBoxDraw.h"

#include <QImage>
#include <cstring>
#include <gtest/gtest.h>

namespace solo {
namespace {

constexpr TColor Untouched = 0x00ABCDEF;

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetUnitState();
        InitShapesAndBoard();
        Look = BlockLook {};
        Look.ImgBlock = BlockPictureStyle1();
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

    QImage image;
};

TEST_F(DrawTest, BevelledBlockEdges)
{
    Look.UseImageBlock = false;
    constexpr TColor C = 0x3060A0;
    {
        platform::Canvas canvas(&image);
        DrawBlock(canvas, 5, 5, 19, 19, C);
    }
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
    Look.UseImageBlock = true;
    constexpr TColor P = 0x2040E0;
    Look.ImgBlock = QImage(15, 15, QImage::Format_RGB32);
    Look.ImgBlock.fill(platform::toQColor(P));
    {
        platform::Canvas canvas(&image);
        DrawBlock(canvas, 5, 5, 19, 19, 0x3060A0);
    }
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
    Look.UseImageBlock = true;
    for (const QImage& picture :
        {BlockPictureStyle1(), DuckPicture().convertToFormat(QImage::Format_RGB32)}) {
        Look.ImgBlock = picture;
        QImage expected = image.copy();
        {
            platform::Canvas canvas(&expected);
            canvas.StretchDraw(20, 30, 34, 44, picture);
        }
        {
            platform::Canvas canvas(&image);
            DrawBlock(canvas, 20, 30, 34, 44, 0x3060A0);
        }
        EXPECT_EQ(image, expected);
    }
}

TEST_F(DrawTest, ErasingCoversWholeSquaresEvenInPictureMode)
{
    Look.UseImageBlock = true;
    TPiece square = Shapes[1];
    SetPieceColor(square, 0x0000FF);
    {
        platform::Canvas canvas(&image);
        DrawPiece(canvas, 30, 40, square);
    }
    EXPECT_EQ(pixel(30 + 29, 40 + 29), Untouched) << "picture blocks leave the 15th row and column";
    {
        platform::Canvas canvas(&image);
        ErasePiece(canvas, 30, 40, square, 0x404000);
    }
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
    const Case cases[] = {{0x404000, 0x40BFFF}, {0x000000, 0x00FFFF}, {0x00FFFF, 0x000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "BkColor 0x" << c.background);
        image.fill(platform::toQColor(Untouched));
        BkColor = c.background;
        Look.UseImageBlock = false;
        Board.at(4, 1) = TCell {true, 0x0000FF};
        Board.at(17, 27) = TCell {true, 0x00FF00};
        {
            platform::Canvas canvas(&image);
            DrawBoard(canvas);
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

TEST_F(DrawTest, BoardBeforeTheFirstGameIsAnEmptyFrame)
{
    ResetUnitState();
    {
        platform::Canvas canvas(&image);
        DrawBoard(canvas);
        DrawNextShape(canvas);
    }
    expectPixels({{14, 9, 0x40BFFF}, {100, 100, 0x404000}, {265, 65, 0x000000}, {300, 100, 0x000000}});
}

TEST_F(DrawTest, PreviewUsesTheWindowColourWithGreenFlipped)
{
    struct Case {
        TColor window, piece;
    };
    const Case cases[] = {{0x000000, 0x008000}, {0x00FFFF, 0x007FFF}, {0x123456, 0x12B456}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "window 0x" << c.window);
        Look.UseImageBlock = false;
        Look.WindowColor = c.window;
        NextShape = 1; // the square: matrix cells [1..2][1..2]
        {
            platform::Canvas canvas(&image);
            DrawNextShape(canvas);
        }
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

TEST_F(DrawTest, RefusedTurnLeavesThePictureAlone)
{
    struct Case {
        const char* what;
        int shape, x;
    };
    const Case cases[] = {
        {"upright bar in column 17", 7, 16},
        {"upright bar in column 4", 7, 3},
        {"the square, with room to turn", 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Look.UseImageBlock = false;
        CurShape = c.shape;
        Piece = Shapes[c.shape];
        SetPieceColor(Piece, 0x0000FF);
        PieceX = DrawnX = c.x;
        PieceY = DrawnY = 5;
        {
            platform::Canvas canvas(&image);
            MovePiece(canvas, c.x, 5, Piece);
        }
        const QImage before = image.copy();
        const TPiece pieceBefore = Piece;
        {
            platform::Canvas canvas(&image);
            RotatePiece(canvas, Piece, c.x, 5);
        }
        EXPECT_EQ(image, before);
        EXPECT_EQ(std::memcmp(&Piece, &pieceBefore, sizeof(TPiece)), 0);
    }
}

TEST_F(DrawTest, TurnErasesTheOldCellsAndDrawsTheNew)
{
    Look.UseImageBlock = false;
    CurShape = 7;
    Piece = Shapes[7];
    SetPieceColor(Piece, 0x0000FF);
    PieceX = DrawnX = 8;
    PieceY = DrawnY = 5;
    {
        platform::Canvas canvas(&image);
        MovePiece(canvas, 8, 5, Piece);
        RotatePiece(canvas, Piece, 8, 5);
    }
    // Upright in grid column 9 rows 5..8; lying in row 6 columns 8..11.
    expectPixels({
        {CellPixelX(9) + 5, CellPixelY(5) + 5, BkColor},
        {CellPixelX(9) + 5, CellPixelY(8) + 5, BkColor},
        {CellPixelX(8) + 5, CellPixelY(6) + 5, 0x0000FF},
        {CellPixelX(11) + 5, CellPixelY(6) + 5, 0x0000FF},
    });
}

} // namespace
} // namespace solo
