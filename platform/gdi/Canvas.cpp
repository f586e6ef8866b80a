/*
 * Draws GDI-style shapes and pictures through a single QPainter, converting TColor values to
 * QColor at each call. The painter is either opened on a device and owned by the canvas, or
 * borrowed from the caller; the drawing methods use it the same way through painter_. MoveTo and
 * LineTo share the pen position, so successive LineTo calls form a connected path.
 */
#include "platform/gdi/Canvas.h"

#include <QImage>
#include <QPaintDevice>

namespace platform {

// own_ is declared before painter_, so it already exists when its address is taken. The painter
// stays active on the device until the canvas is destroyed.
Canvas::Canvas(QPaintDevice* device)
    : own_(std::in_place, device)
    , painter_(&*own_)
{
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

Canvas::Canvas(QPainter& painter)
    : painter_(&painter)
{
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

void Canvas::FillRect(int x1, int y1, int x2, int y2)
{
    // Empty or reversed corners draw nothing.
    if (x2 > x1 && y2 > y1)
        painter_->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), toQColor(brush_));
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    // The fill goes first because it covers the border pixels too, and the pen runs then paint
    // over them.
    FillRect(x1, y1, x2, y2);
    // A 1-pixel pen drawn as four runs, so the outline stays exactly inside x1..x2-1.
    const QColor pen = toQColor(pen_);
    painter_->fillRect(QRect(x1, y1, x2 - x1, 1), pen);
    painter_->fillRect(QRect(x1, y2 - 1, x2 - x1, 1), pen);
    painter_->fillRect(QRect(x1, y1, 1, y2 - y1), pen);
    painter_->fillRect(QRect(x2 - 1, y1, 1, y2 - y1), pen);
}

void Canvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y)
{
    const int dx = x - penX_, dy = y - penY_;
    // The longer axis gives the number of steps. With dx 4 and dy 2 there are 4 steps, so the
    // sloped case below ends (1, 0.5) short of the target.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (steps > 0) {
        // The end point is not coloured: stop one step short of it.
        const QPoint from(penX_, penY_);
        // Moves each changing axis back by one: from (6,6) to (1,1) the last coloured point is
        // (2,2).
        const QPoint to(x - (dx > 0) + (dx < 0), y - (dy > 0) + (dy < 0));
        painter_->setPen(QPen(toQColor(pen_), 0));
        if (dx == 0 || dy == 0) // a run of whole pixels, which stays whole at any device pixel ratio
            painter_->fillRect(QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                                   QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y()))),
                toQColor(pen_));
        else if (std::abs(dx) == std::abs(dy))
            painter_->drawLine(from, to);
        else
            painter_->drawLine(
                QPointF(from), QPointF(x, y) - QPointF(double(dx) / steps, double(dy) / steps));
    }
    // The next LineTo starts on the point left uncoloured here and colours it.
    penX_ = x;
    penY_ = y;
}

void Canvas::SetPixel(int x, int y, TColor c)
{
    painter_->fillRect(QRect(x, y, 1, 1), toQColor(c));
}

void Canvas::StretchDraw(int x1, int y1, int x2, int y2, const QImage& picture)
{
    if (x2 > x1 && y2 > y1)
        painter_->drawImage(QRect(x1, y1, x2 - x1, y2 - y1), picture);
}

void Canvas::Draw(int x, int y, const QImage& picture)
{
    painter_->drawImage(QPoint(x, y), picture);
}

} // namespace platform
