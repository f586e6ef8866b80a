/*
 * Draws the built-in block pictures in a coordinate space of 15 x 15. Styles 5, 6 and 8 are
 * painted as shapes and gain detail from a finer ratio; the others are 15 x 15 images that
 * paintBlockPicture lays over the same square. blockPicture creates the image and has it painted,
 * while blockPictureAt works backwards: it recognises a style by its pixels and draws it again at
 * the wanted ratio.
 */
#include "solo/BlockPictures.h"

#include "platform/gdi/RatioPicture.h"
#include "solo/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace solo {

namespace {

// The highest coordinate on either axis, 14.
constexpr int Last = BlockPictureSide - 1;

QImage blankPicture(const QColor& fill)
{
    QImage image(BlockPictureSide, BlockPictureSide, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    // A t of 0 gives a and 1 gives b; t has to stay within 0..1, as fromRgbF expects channels in
    // that range.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Light at the top-left, darkest at the bottom-right, with a one-pixel rim of each.
QImage shadedSquare(const QColor& light, const QColor& dark, const QColor& rimLight, const QColor& rimDark)
{
    QImage image = blankPicture(light);
    for (int y = 0; y < BlockPictureSide; ++y)
        for (int x = 0; x < BlockPictureSide; ++x) {
            // x + y runs from 0 to 28, so t runs from 0 to 1 along the diagonal; the middle pixel
            // (7, 7) gets 14 / 28 = 0.5.
            QColor c = mix(light, dark, (x + y) / double(2 * Last));
            // The light rim is tested first and so takes the corners (14, 0) and (0, 14), where
            // both rims meet.
            if (x == 0 || y == 0)
                c = rimLight;
            else if (x == Last || y == Last)
                c = rimDark;
            image.setPixelColor(x, y, c);
        }
    return image;
}

QImage bevelledBlue()
{
    const QColor face(30, 100, 255), light(150, 200, 255), dark(0, 40, 150);
    QImage image = blankPicture(face);
    for (int y = 0; y < BlockPictureSide; ++y)
        for (int x = 0; x < BlockPictureSide; ++x) {
            // Two pixels of bevel; the lower-right edges win the corners they share.
            const int fromBottomRight = std::min(Last - x, Last - y);
            const int fromTopLeft = std::min(x, y);
            // Pixel (13, 0) is 1 away from the right edge and turns dark although it also touches
            // the top; (12, 0) is 2 away and turns light.
            if (fromBottomRight < 2)
                image.setPixelColor(x, y, dark);
            else if (fromTopLeft < 2)
                image.setPixelColor(x, y, light);
        }
    return image;
}

void football(QPainter& p)
{
    p.fillRect(QRect(0, 0, BlockPictureSide, BlockPictureSide), QColor(30, 110, 40));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 0.8));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QRectF(0.5, 0.5, 14, 14));
    // The black pentagon in the middle and the edges of the patches around it.
    const QPointF centre(7.5, 7.5);
    QPolygonF pentagon;
    for (int k = 0; k < 5; ++k) {
        // Starts straight up, since y grows downwards, and goes on in steps of 72 degrees; the
        // first corner is at (7.5, 4.3).
        const double angle = -M_PI / 2 + k * 2 * M_PI / 5;
        pentagon << centre + QPointF(3.2 * std::cos(angle), 3.2 * std::sin(angle));
    }
    p.setBrush(QColor(20, 20, 20));
    p.drawPolygon(pentagon);
    for (const QPointF& corner : pentagon) {
        // The corners lie 3.2 from the centre, so the lines end at 3.2 * 2.1 = 6.72, just inside
        // the ball's radius of 7.
        const QPointF out = centre + (corner - centre) * 2.1;
        p.drawLine(corner, out);
    }
}

void foldedCorner(QPainter& p)
{
    p.fillRect(QRect(0, 0, BlockPictureSide, BlockPictureSide), QColor(252, 252, 252));
    p.setPen(QColor(160, 160, 160));
    p.drawLine(0, Last, Last, Last);
    p.drawLine(Last, 0, Last, Last);
    // The top-right corner turned down: red on its back, a shadow line along the fold.
    QPolygon fold;
    fold << QPoint(9, 0) << QPoint(Last, 0) << QPoint(Last, 5);
    // The grey pen of the two edges would otherwise outline the triangle.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(215, 20, 20));
    p.drawPolygon(fold);
    p.setPen(QColor(120, 0, 0));
    p.drawLine(9, 0, Last, 5);
}

// A fixed grain, the same on every start.
QImage greenGreyTexture()
{
    const QColor base(190, 204, 188);
    QImage image = blankPicture(base);
    for (int y = 0; y < BlockPictureSide; ++y)
        for (int x = 0; x < BlockPictureSide; ++x) {
            // The hash depends on nothing but x and y, and unsigned arithmetic wraps on overflow,
            // so each pixel gets the same value every time.
            unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
            h = (h ^ (h >> 13)) * 1274126177u;
            // The top byte is reduced to 0..28 and shifted to -14..14: a byte of 200 leaves 26 and
            // gives a grain of 12. All three channels get the same grain, so the brightness
            // changes and the tint hardly does.
            const int grain = int((h >> 24) % 29) - 14;
            QColor c(std::clamp(base.red() + grain, 0, 255), std::clamp(base.green() + grain, 0, 255),
                std::clamp(base.blue() + grain, 0, 255));
            if (x == Last || y == Last)
                c = c.darker(130);
            image.setPixelColor(x, y, c);
        }
    return image;
}

void starOnBlue(QPainter& p)
{
    p.fillRect(QRect(0, 0, BlockPictureSide, BlockPictureSide), QColor(20, 50, 170));
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(7.5, 8);
    QPolygonF star;
    for (int k = 0; k < 10; ++k) {
        // Even corners are the star's points and odd ones the notches between them, 36 degrees
        // apart.
        const double radius = k % 2 == 0 ? 7.0 : 2.8;
        const double angle = -M_PI / 2 + k * M_PI / 5;
        star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 40));
    p.drawPolygon(star);
}

// The styles made pixel by pixel, at their 15 x 15 pixels.
QImage pixelPattern(int style)
{
    switch (style) {
    case 2:
        return shadedSquare(
            QColor(236, 236, 236), QColor(150, 150, 150), QColor(255, 255, 255), QColor(96, 96, 96));
    case 3:
        return shadedSquare(
            QColor(214, 224, 238), QColor(126, 142, 168), QColor(240, 246, 255), QColor(80, 92, 116));
    case 4:
        return bevelledBlue();
    case 7:
        return greenGreyTexture();
    default:
        return blockPictureStyle1();
    }
}

} // namespace

void paintBlockPicture(QPainter& painter, int style)
{
    switch (style) {
    case 5:
        football(painter);
        break;
    case 6:
        foldedCorner(painter);
        break;
    case 8:
        starOnBlue(painter);
        break;
    default:
        // Each pixel of the pattern a square of the finer pixels, as drawn at 15 x 15.
        painter.drawImage(QRect(0, 0, BlockPictureSide, BlockPictureSide), pixelPattern(style));
        break;
    }
}

QImage blockPicture(int style, qreal ratio)
{
    QImage image
        = platform::imageForRatio(QSize(BlockPictureSide, BlockPictureSide), ratio, QImage::Format_RGB32);
    // The image carries its ratio, so the painting code keeps to 15 x 15 coordinates however many
    // pixels there are.
    QPainter painter(&image);
    paintBlockPicture(painter, style);
    return image;
}

QImage blockPictureAt(const QImage& picture, qreal ratio)
{
    // The size test also spares pictures of other sizes the drawing of up to eight styles for
    // comparison.
    if (ratio == 1 || picture.size() != QSize(BlockPictureSide, BlockPictureSide))
        return picture;
    // An image does not carry its style number, so the style is found by comparing contents; a
    // player's picture identical to a style counts as that style.
    for (int style = 1; style <= BlockStyleCount; ++style)
        if (picture == blockPicture(style))
            return blockPicture(style, ratio);
    return picture;
}

} // namespace solo
