#include "solo/BufferedPaintBox.h"

#include "solo/FrameClock.h"

#include <QPaintEvent>
#include <algorithm>

namespace solo {

namespace {

// The raster engine hands a copy of 96 rows or more to its worker threads; for the few thousand
// pixels a frame shows, waking them costs far more than the copy, so tall areas go in bands.
constexpr int CopyBandRows = 64;

} // namespace

BufferedPaintBox::BufferedPaintBox(QWidget* parent, int width, int height, FrameClock& frameClock)
    : QWidget(parent)
    , frameClock_(frameClock)
    , buffer_(width, height, QImage::Format_RGB32)
{
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    buffer_.fill(background);
}

void BufferedPaintBox::showDrawn(const QRect& area)
{
    frameClock_.showLater(this, area);
}

QPainter& BufferedPaintBox::painter()
{
    if (!painter_.isActive())
        painter_.begin(&buffer_);
    return painter_;
}

platform::Canvas& BufferedPaintBox::canvas()
{
    QPainter& open = painter();
    if (!canvas_)
        canvas_.emplace(open);
    return *canvas_;
}

void BufferedPaintBox::invalidate()
{
    pictureValid_ = false;
    update();
}

void BufferedPaintBox::paintEvent(QPaintEvent* event)
{
    if (!pictureValid_ && onPaint) {
        pictureValid_ = true;
        painter().fillRect(buffer_.rect(), background);
        onPaint();
        update(); // the whole picture changed, not only the rectangle asked for
    }
    QPainter painter(this);
    for (const QRect& area : event->region())
        for (int top = area.top(); top <= area.bottom(); top += CopyBandRows) {
            const QRect band(area.left(), top, area.width(), std::min(CopyBandRows, area.bottom() + 1 - top));
            painter.drawImage(band.topLeft(), buffer_, band);
        }
}

} // namespace solo
