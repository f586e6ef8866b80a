/*
 * Keeps a drawn picture between paint events, which only copy out the part to be refreshed, and
 * draws thin bevel lines in the palette's dark and light colours.
 */
#include "duel/DuelPaintBox.h"

#include "platform/gdi/Canvas.h"

#include <QPaintEvent>
#include <QPainter>

namespace duel {

DuelPaintBox::DuelPaintBox(QWidget* parent, int left, int top, int width, int height)
    : QWidget(parent)
    , picture_(width, height, QImage::Format_RGB32)
{
    setGeometry(left, top, width, height);
    // A QImage made from a size alone has undefined pixels, so it is filled before anything can
    // show it.
    picture_.fill(Qt::black);
    // The picture covers the whole widget, so Qt need not clear the background before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DuelPaintBox::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.drawImage(event->rect(), picture_, event->rect());
}

DuelBevel::DuelBevel(QWidget* parent, int left, int top, int width, int height, Shape shape)
    : QWidget(parent)
    , shape_(shape)
{
    setGeometry(left, top, width, height);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DuelBevel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor shadow = palette().color(QPalette::Dark), light = palette().color(QPalette::Light);
    const int r = width() - 1, b = height() - 1;
    switch (shape_) {
    case Box:
        // The light edges are drawn last and so take the top right and bottom left corners.
        p.fillRect(0, 0, width(), 1, shadow);
        p.fillRect(0, 0, 1, height(), shadow);
        p.fillRect(r, 0, 1, height(), light);
        p.fillRect(0, b, width(), 1, light);
        break;
    case LeftLine:
        p.fillRect(0, 0, 1, height(), shadow);
        p.fillRect(1, 0, 1, height(), light);
        break;
    case TopLine:
        p.fillRect(0, 0, width(), 1, shadow);
        p.fillRect(0, 1, width(), 1, light);
        break;
    }
}

} // namespace duel
