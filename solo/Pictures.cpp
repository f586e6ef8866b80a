/*
 * Paints the block, the duck and the splash with plain drawing calls in fixed logical coordinates.
 * The two paint functions work on a painter handed to them, and the functions that return a
 * picture supply an image for it at the wanted pixel ratio; the block is set pixel by pixel at one
 * size. The splash contains the duck, which it renders as an image of its own and stretches. Later
 * drawing covers earlier, so the order of the calls is part of the picture.
 */
#include "solo/Pictures.h"

#include "platform/gdi/RatioPicture.h"
#include "solo/GameTexts.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace solo {

QImage blockPictureStyle1()
{
    QImage image(15, 15, QImage::Format_RGB32);
    const QColor light(206, 200, 255), dark(92, 84, 188);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            // Light at the top-left corner, darkest at the bottom-right.
            const double t = (x + y) / 28.0;
            // Each channel is mixed linearly: at the centre (7, 7) t is 14 / 28 = 0.5, so red is
            // halfway between 206 and 92, at 149.
            QColor c = QColor::fromRgbF(light.redF() + (dark.redF() - light.redF()) * t,
                light.greenF() + (dark.greenF() - light.greenF()) * t,
                light.blueF() + (dark.blueF() - light.blueF()) * t);
            // The edges replace the shading. The light test comes first, so the corners (14, 0)
            // and (0, 14) are light and only the rest of the right and bottom edges is dark.
            if (x == 0 || y == 0)
                c = QColor(236, 234, 255);
            else if (x == 14 || y == 14)
                c = QColor(56, 48, 128);
            image.setPixelColor(x, y, c);
        }
    return image;
}

QImage duckPicture(qreal ratio)
{
    return platform::paintedAtRatio(QSize(32, 32), ratio, paintDuck);
}

void paintDuck(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Water ripples under the body.
    p.setBrush(QColor(40, 110, 200));
    p.drawRoundedRect(QRectF(1, 26, 30, 5), 2.5, 2.5);
    // Body and wing.
    p.setBrush(QColor(255, 214, 40));
    p.drawEllipse(QRectF(4, 14, 24, 14));
    p.setBrush(QColor(236, 180, 20));
    p.drawEllipse(QRectF(10, 17, 12, 7));
    // Tail.
    QPainterPath tail;
    tail.moveTo(26, 18);
    tail.lineTo(31, 13);
    tail.lineTo(27, 22);
    // This brush also fills the head, which is drawn right after the tail.
    p.setBrush(QColor(255, 214, 40));
    p.drawPath(tail);
    // Head, beak and eye.
    p.drawEllipse(QRectF(3, 4, 13, 13));
    QPainterPath beak;
    beak.moveTo(4, 9);
    beak.lineTo(0, 11.5);
    beak.lineTo(4.5, 13);
    p.setBrush(QColor(250, 120, 20));
    p.drawPath(beak);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(7, 7, 3, 3));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7.6, 7.4, 1.2, 1.2));
}

QImage splashPicture(qreal ratio)
{
    QImage image = platform::imageForRatio(QSize(357, 239), ratio, QImage::Format_RGB32);
    QPainter painter(&image);
    paintSplash(painter, ratio);
    return image;
}

// Expects a painter with no brush set, as a fresh one has: the frame drawn at the end would
// otherwise be filled and cover the picture.
void paintSplash(QPainter& p, qreal duckRatio)
{
    const QRect whole(0, 0, 357, 239);
    QLinearGradient sky(0, 0, 0, 239);
    sky.setColorAt(0, QColor(20, 24, 64));
    sky.setColorAt(1, QColor(64, 64, 0));
    p.fillRect(whole, sky);

    // A little stack of bevelled blocks on the right.
    const QColor colours[]
        = {QColor(230, 90, 90), QColor(90, 200, 120), QColor(110, 130, 240), QColor(240, 200, 70)};
    // Blocks in each column, counted up from the bottom.
    const int heights[] = {3, 5, 2, 4, 6, 3, 1};
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < heights[column]; ++row) {
            // A step of 16 for blocks of 15 leaves a gap of one pixel. Row 0 has its top at 223 -
            // 16 = 207; the top block of the column of 6 is at 223 - 96 = 127.
            const QRect block(230 + column * 16, 223 - (row + 1) * 16, 15, 15);
            // Neighbours across or upwards differ by one in column + row, so they never share a
            // colour.
            const QColor c = colours[(column + row) % 4];
            p.fillRect(block, c);
            p.fillRect(block.left(), block.top(), 15, 1, c.lighter(160));
            p.fillRect(block.left(), block.top(), 1, 15, c.lighter(160));
            // Drawn after the light edges, so the dark ones win the top-right and bottom-left
            // corners they share.
            p.fillRect(block.left(), block.bottom(), 15, 1, c.darker(200));
            p.fillRect(block.right(), block.top(), 1, 15, c.darker(200));
        }

    // Two pieces falling towards the stack, with faint trails above them.
    struct Falling {
        QPoint cells[4];
        QColor colour;
    };
    const Falling falling[] = {
        {{{0, 0}, {1, 0}, {2, 0}, {1, 1}}, QColor(200, 120, 240)}, // T
        {{{0, 0}, {0, 1}, {0, 2}, {1, 2}}, QColor(90, 210, 230)}, // L
    };
    // Where cell (0, 0) of each piece lands, in pixels. The T's lower cell (1, 1) is therefore at
    // (262 + 16, 40 + 16) = (278, 56).
    const QPoint fallingAt[] = {{262, 40}, {318, 88}};
    for (int piece = 0; piece < 2; ++piece)
        for (const QPoint& cell : falling[piece].cells) {
            const QRect block(
                fallingAt[piece].x() + cell.x() * 16, fallingAt[piece].y() + cell.y() * 16, 15, 15);
            const QColor c = falling[piece].colour;
            for (int trail = 1; trail <= 3; ++trail) {
                QColor faint = c;
                // The three copies sit 9, 18 and 27 pixels higher with alpha 50, 30 and 10, so the
                // trail fades upwards.
                faint.setAlpha(70 - trail * 20);
                p.fillRect(block.translated(0, -trail * 9), faint);
            }
            p.fillRect(block, c);
            p.fillRect(block.left(), block.top(), 15, 1, c.lighter(160));
            p.fillRect(block.left(), block.top(), 1, 15, c.lighter(160));
            p.fillRect(block.left(), block.bottom(), 15, 1, c.darker(200));
            p.fillRect(block.right(), block.top(), 1, 15, c.darker(200));
        }

    // The target is twice the duck's logical size, so at a duckRatio of 1 each pixel is stretched
    // to 2 x 2, while at 2 the duck brings 64 pixels for the 64 units.
    p.drawImage(QRect(40, 150, 64, 64), duckPicture(duckRatio));

    QFont title(QStringLiteral("Comic Sans MS"));
    title.setPixelSize(48);
    title.setBold(true);
    p.setFont(title);
    // A translucent black copy, 2 pixels right and down, goes first as the shadow of the yellow
    // title.
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(QRect(22, 32, 330, 70), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(texts::Caption));
    p.setPen(QColor(255, 236, 120));
    p.drawText(QRect(20, 30, 330, 70), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(texts::Caption));

    QFont line;
    line.setPixelSize(14);
    p.setFont(line);
    p.setPen(QColor(220, 230, 255));
    p.drawText(
        QRect(24, 100, 320, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("方块正在集合，请稍候……"));
    p.setPen(QColor(120, 200, 255));
    // An outline reaches one pixel beyond its rectangle's width and height; taking one off each
    // keeps the right and bottom lines inside the picture.
    p.drawRect(whole.adjusted(0, 0, -1, -1));
}

} // namespace solo
