/*
 * Draws on small images with Canvas and reads single pixels back to check exactly which ones were
 * coloured. Each drawing test keeps its canvas in an inner block, so that the painter it owns has
 * ended before the image is read. Pixels are compared as TColor values, the same form in which the
 * pen and brush are set.
 */
#include "platform/gdi/Canvas.h"

#include <QImage>
#include <gtest/gtest.h>

using platform::Canvas;
using platform::TColor;

namespace {
QImage blank(TColor c = 0)
{
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(platform::toQColor(c));
    return img;
}
TColor at(const QImage& img, int x, int y)
{
    return platform::fromQColor(img.pixelColor(x, y));
}
} // namespace

TEST(Canvas, ColorsAreBgrValues)
{
    // Red sits in the lowest byte: 0x00404000 splits into blue 0x40, green 0x40 and red 0x00.
    EXPECT_EQ(platform::toQColor(0x00404000), QColor(0x00, 0x40, 0x40));
    EXPECT_EQ(platform::colorFromRgb(1, 2, 3), 0x030201u);
}

TEST(Canvas, RectangleFillsAndOutlinesRightAndBottomExclusive)
{
    QImage img = blank();
    {
        Canvas c(&img);
        c.setBrushColor(0x0000FF);
        c.setPenColor(0x00FF00);
        c.Rectangle(2, 3, 7, 9);
    }
    // Scans the whole image, so a stray pixel outside columns 2..6 and rows 3..8 fails as well.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            TColor want = 0;
            if (x >= 2 && x <= 6 && y >= 3 && y <= 8)
                want = (x == 2 || x == 6 || y == 3 || y == 8) ? 0x00FF00 : 0x0000FF;
            ASSERT_EQ(at(img, x, y), want) << x << "," << y;
        }
}

TEST(Canvas, FillRectUsesTheBrushOnly)
{
    QImage img = blank();
    {
        Canvas c(&img);
        c.setBrushColor(0x123456);
        c.setPenColor(0xFFFFFF);
        c.FillRect(0, 0, 3, 2);
    }
    EXPECT_EQ(at(img, 0, 0), 0x123456u);
    // (2, 1) is the last pixel covered; the next two checks look just past the right and bottom
    // edges.
    EXPECT_EQ(at(img, 2, 1), 0x123456u);
    EXPECT_EQ(at(img, 3, 1), 0u);
    EXPECT_EQ(at(img, 2, 2), 0u);
}

TEST(Canvas, LineToLeavesItsEndPointUncoloured)
{
    struct Case {
        int x1, y1, x2, y2;
    };
    // Straight and diagonal lines, each in both directions, so every step moves by a whole pixel.
    const Case cases[] = {{1, 1, 6, 1}, {6, 2, 1, 2}, {3, 1, 3, 8}, {3, 8, 3, 1}, {1, 1, 6, 6}, {6, 6, 1, 1}};
    for (const auto& k : cases) {
        QImage img = blank();
        {
            Canvas c(&img);
            c.setPenColor(0xFFFFFF);
            c.MoveTo(k.x1, k.y1);
            c.LineTo(k.x2, k.y2);
        }
        const int steps = std::max(std::abs(k.x2 - k.x1), std::abs(k.y2 - k.y1));
        // The direction on each axis as -1, 0 or 1. For {6, 2, 1, 2} this gives sx -1 and sy 0
        // with 5 steps, so x runs from 6 down to 2.
        const int sx = (k.x2 > k.x1) - (k.x2 < k.x1), sy = (k.y2 > k.y1) - (k.y2 < k.y1);
        int painted = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                painted += at(img, x, y) != 0;
        // The count rules out extra pixels, and the loop below then proves that the right ones
        // were painted.
        EXPECT_EQ(painted, steps);
        for (int i = 0; i < steps; ++i)
            EXPECT_EQ(at(img, k.x1 + i * sx, k.y1 + i * sy), 0xFFFFFFu);
        EXPECT_EQ(at(img, k.x2, k.y2), 0u);
    }
}

TEST(Canvas, StretchDrawCoversExactlyTheTargetRectangle)
{
    QImage pic(15, 15, QImage::Format_RGB32);
    pic.fill(Qt::white);
    QImage img = blank();
    {
        Canvas c(&img);
        // The target is 14 by 14 pixels, so the 15 by 15 picture has to be scaled down to fit.
        c.StretchDraw(1, 1, 15, 15, pic);
    }
    EXPECT_EQ(at(img, 1, 1), 0xFFFFFFu);
    EXPECT_EQ(at(img, 14, 14), 0xFFFFFFu);
    EXPECT_EQ(at(img, 15, 15), 0u);
    EXPECT_EQ(at(img, 0, 0), 0u);
}
