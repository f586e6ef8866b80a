/*
 * Turns a MenuGlyph value into a QIcon whose picture is painted on demand instead of loaded from
 * an image. menuIcon wraps the value in a GlyphIconEngine; when Qt wants pixels, pixmap makes a
 * clear canvas and hands it to paint, which maps the target rectangle onto a 16 x 16 grid and
 * calls drawGlyph. The shapes are written in grid units, so one set of numbers serves any icon
 * size.
 */
#include "player/shell/MenuIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace player {

namespace {

const QColor kInk(40, 48, 60);
const QColor kGreen(40, 170, 80);
const QColor kBlue(45, 110, 200);
const QColor kRed(205, 60, 50);
const QColor kAmber(230, 160, 30);

// Expects a painter already scaled to the 16 x 16 grid. Cases set the pen and brush they need
// because the painter arrives with its owner's settings, and they leave those changed, so the
// caller has to save and restore around the call.
void drawGlyph(QPainter& p, MenuGlyph glyph)
{
    // The width is in grid units and grows with the icon: 1.2 pixels at size 16, 2.4 at size 32.
    const QPen outline(kInk, 1.2);
    switch (glyph) {
    case MenuGlyph::Add:
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawRect(QRectF(6.5, 2, 3, 12));
        p.drawRect(QRectF(2, 6.5, 12, 3));
        break;
    case MenuGlyph::Open:
        p.setPen(outline);
        p.setBrush(kAmber);
        p.drawPolygon(QPolygonF({{1.5, 4}, {6, 4}, {7.5, 5.5}, {14.5, 5.5}, {14.5, 13.5}, {1.5, 13.5}}));
        break;
    case MenuGlyph::Play:
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({{4, 2}, {14, 8}, {4, 14}}));
        break;
    case MenuGlyph::Pause:
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(3.5, 2.5, 3.5, 11));
        p.drawRect(QRectF(9, 2.5, 3.5, 11));
        break;
    case MenuGlyph::Stop:
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRect(QRectF(3, 3, 10, 10));
        break;
    case MenuGlyph::Next:
    case MenuGlyph::Previous: {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        QTransform flip;
        // Previous is Next mirrored by x' = 16 - x: the triangle from 2 to 10 lands on 14 to 6,
        // the bar from 11 to 13.5 on 5 to 2.5.
        if (glyph == MenuGlyph::Previous)
            flip = QTransform(-1, 0, 0, 1, 16, 0);
        // The true multiplies the flip into the current transform; replacing it would lose the
        // scale and offset set by paint.
        p.setTransform(flip, true);
        p.drawPolygon(QPolygonF({{2, 3}, {10, 8}, {2, 13}}));
        p.drawRect(QRectF(11, 3, 2.5, 10));
        break;
    }
    case MenuGlyph::Skin: {
        p.setPen(outline);
        p.setBrush(QColor(245, 235, 215));
        p.drawEllipse(QRectF(1.5, 2.5, 13, 11));
        p.setPen(Qt::NoPen);
        const QColor dots[] = {kRed, kGreen, kBlue, kAmber};
        const QPointF at[] = {{5, 6}, {8, 5}, {11, 7}, {10.5, 10.5}};
        // Colours and centres are paired by index, so both arrays must keep as many items as the
        // loop counts.
        for (int i = 0; i < 4; ++i) {
            p.setBrush(dots[i]);
            p.drawEllipse(at[i], 1.6, 1.6);
        }
        break;
    }
    case MenuGlyph::Hide:
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 13, 10));
        p.setPen(QPen(kBlue, 2));
        p.drawLine(QPointF(4, 10), QPointF(12, 10));
        break;
    case MenuGlyph::Show:
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(2, 3, 12, 2.5));
        break;
    case MenuGlyph::Exit:
        p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case MenuGlyph::Game:
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(kAmber);
        p.drawRect(QRectF(2, 8, 4, 4));
        p.drawRect(QRectF(6, 8, 4, 4));
        p.setBrush(kBlue);
        p.drawRect(QRectF(6, 4, 4, 4));
        p.setBrush(kGreen);
        p.drawRect(QRectF(10, 8, 4, 4));
        break;
    case MenuGlyph::Help: {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        QFont f;
        // A pixel size follows the painter's scale, so the mark keeps its proportion to the disc
        // at any icon size.
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case MenuGlyph::Clear:
        p.setPen(outline);
        p.setBrush(QColor(225, 225, 225));
        p.drawRect(QRectF(4, 4.5, 8, 9.5));
        p.drawLine(QPointF(2.5, 3.5), QPointF(13.5, 3.5));
        p.drawLine(QPointF(6.5, 2), QPointF(9.5, 2));
        break;
    case MenuGlyph::Remove:
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRect(QRectF(2, 6.5, 12, 3));
        break;
    case MenuGlyph::Loop: {
        p.setPen(QPen(kGreen, 2));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 30 and sweeping 300 leaves a 60 degree gap on the right, and the arrowhead
        // below sits at its upper end.
        p.drawArc(QRectF(2.5, 3, 11, 10), 30 * 16, 300 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({{11, 1.5}, {15, 5}, {10.5, 6.5}}));
        break;
    }
    }
}

// Drawn when a menu first shows the entry, at the size and scale it asks for: nothing is drawn
// while the program starts.
class GlyphIconEngine : public QIconEngine {
public:
    explicit GlyphIconEngine(MenuGlyph glyph)
        : glyph_(glyph)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The move comes before the scale so that the rectangle's corner is taken in the caller's
        // units.
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        // Other modes are painted like the normal one, and the on/off state has no effect.
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.4);
        drawGlyph(*painter, glyph_);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        // A new QPixmap has undefined content, so it must be cleared before a glyph that covers
        // just part of it is drawn.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }

    // The glyph is the engine's whole state, so a copy made from it paints the same picture.
    QIconEngine* clone() const override { return new GlyphIconEngine(glyph_); }

private:
    MenuGlyph glyph_;
};

} // namespace

QIcon menuIcon(MenuGlyph glyph)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new GlyphIconEngine(glyph));
}

} // namespace player
