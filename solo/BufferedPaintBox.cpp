#include "solo/BufferedPaintBox.h"

#include "platform/gdi/RatioPicture.h"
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
{
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    makeBuffer(devicePixelRatioF());
}

void BufferedPaintBox::makeBuffer(qreal ratio)
{
    canvas_.reset();
    if (painter_.isActive())
        painter_.end();
    buffer_ = platform::imageForRatio(size(), ratio, QImage::Format_RGB32);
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
    const qreal ratio = devicePixelRatioF();
    if (ratio != buffer_.devicePixelRatio()) {
        makeBuffer(ratio);
        pictureValid_ = false;
    }
    if (!pictureValid_ && onPaint) {
        pictureValid_ = true;
        painter().fillRect(rect(), background);
        onPaint();
        update(); // the whole picture changed, not only the rectangle asked for
    }
    QPainter painter(this);
    const int bandRows = std::max(1, int(CopyBandRows / ratio)); // the rows a copy has on the screen
    for (const QRect& area : event->region())
        for (int top = area.top(); top <= area.bottom(); top += bandRows) {
            const QRect band(area.left(), top, area.width(), std::min(bandRows, area.bottom() + 1 - top));
            painter.drawImage(QRectF(band), buffer_,
                QRectF(band.x() * ratio, band.y() * ratio, band.width() * ratio, band.height() * ratio));
        }
}

} // namespace solo
