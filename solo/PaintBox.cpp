#include "solo/PaintBox.h"

#include "solo/FrameClock.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace solo {

namespace {

// The raster engine hands a copy of 96 rows or more to its worker threads; for the few thousand
// pixels a frame shows, waking them costs far more than the copy, so tall areas go in bands.
constexpr int CopyBandRows = 64;

} // namespace

TPaintBox::TPaintBox(QWidget* parent, int width, int height, TFrameClock& frameClock)
    : QWidget(parent)
    , frameClock_(frameClock)
    , buffer_(width, height, QImage::Format_RGB32)
{
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    buffer_.fill(background);
}

void TPaintBox::showDrawn(const QRect& area)
{
    frameClock_.showLater(this, area);
}

QPainter& TPaintBox::painter()
{
    if (!painter_.isActive())
        painter_.begin(&buffer_);
    return painter_;
}

platform::Canvas& TPaintBox::canvas()
{
    QPainter& open = painter();
    if (!canvas_)
        canvas_.emplace(open);
    return *canvas_;
}

void TPaintBox::invalidate()
{
    pictureValid_ = false;
    update();
}

void TPaintBox::paintEvent(QPaintEvent* event)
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

TLevelLabel::TLevelLabel(QWidget* parent, TFrameClock& frameClock)
    : QWidget(parent)
    , frameClock_(frameClock)
{
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(35);
    font.setBold(true);
    // Without the font itself the font matcher may pick a calligraphic italic; a plain bold
    // sans is closer to the rounded bold figures intended.
    if (!QFontInfo(font).family().startsWith(font.family(), Qt::CaseInsensitive)) {
        font.setFamily(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
    }
    setFont(font);
    setAttribute(Qt::WA_OpaquePaintEvent);
    layout_.setTextFormat(Qt::PlainText);
}

void TLevelLabel::setLevel(int level)
{
    if (level == level_)
        return;
    level_ = level;
    text_ = QString::number(level);
    layout_.setText(text_);
    layout_.prepare(QTransform(), font());
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text_) + 4, metrics.height());
    update();
}

void TLevelLabel::setTextColor(QColor color)
{
    color_ = color;
    frameClock_.showLater(this);
}

void TLevelLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background);
    painter.setPen(color_);
    painter.setFont(font());
    painter.drawStaticText(0, 0, layout_);
}

} // namespace solo
