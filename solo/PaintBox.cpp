#include "solo/PaintBox.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

namespace solo {

namespace {

constexpr int FrameMs = 15;

} // namespace

TPaintBox::TPaintBox(QWidget* parent, int width, int height)
    : QWidget(parent)
    , buffer_(width, height, QImage::Format_RGB32)
{
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    buffer_.fill(background);
}

void TPaintBox::showDrawn(const QRect& area)
{
    const QRect visible = area & rect();
    if (visible.isEmpty())
        return;
    drawnPending_ |= visible;
    if (!frame_.isActive())
        frame_.start(FrameMs, Qt::PreciseTimer, this);
}

void TPaintBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != frame_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    frame_.stop();
    update(drawnPending_);
}

QPainter& TPaintBox::painter()
{
    if (!painter_.isActive())
        painter_.begin(&buffer_);
    return painter_;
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
    if (event->rect().contains(drawnPending_))
        drawnPending_ = QRect();
    QPainter painter(this);
    painter.drawImage(event->rect(), buffer_, event->rect());
}

TLevelLabel::TLevelLabel(QWidget* parent)
    : QWidget(parent)
{
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(35);
    font.setBold(true);
    setFont(font);
}

void TLevelLabel::setLevel(int level)
{
    if (level == level_)
        return;
    level_ = level;
    text_ = QString::number(level);
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text_) + 4, metrics.height());
    update();
}

void TLevelLabel::setTextColor(QColor color)
{
    color_ = color;
    if (!frame_.isActive())
        frame_.start(FrameMs, Qt::PreciseTimer, this);
}

void TLevelLabel::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != frame_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    frame_.stop();
    update();
}

void TLevelLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, text_);
}

} // namespace solo
