#include "platform/banner/ScrollingBanner.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

namespace platform {

ScrollingBanner::ScrollingBanner(QWidget* parent)
    : QWidget(parent)
{
    // Every pixel is painted each frame: nothing below needs repainting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void ScrollingBanner::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    offset_ = width();
    render();
    update();
}

void ScrollingBanner::setFrameInterval(int ms)
{
    frameInterval_ = ms;
    if (frames_.isActive() || ms <= 0)
        updateTimer();
}

void ScrollingBanner::render()
{
    const QFontMetrics metrics(font());
    textWidth_ = std::max(1, metrics.horizontalAdvance(text_));
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(QSize(textWidth_, std::max(1, height())) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(palette().color(QPalette::Window));
    QPainter painter(&pixmap);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, 0, textWidth_, height()), Qt::AlignLeft | Qt::AlignVCenter, text_);
    rendered_ = pixmap;
}

void ScrollingBanner::frameDue(int slackMs)
{
    if (!frames_.isActive() || sinceFrame_.elapsed() + slackMs < frameInterval_)
        return;
    advance();
    // Whoever called wakes again before this runs out; if it stops, the timer takes over.
    frames_.start(frameInterval_ + frameInterval_ / 2, Qt::PreciseTimer, this);
    carried_ = true;
}

void ScrollingBanner::advance()
{
    sinceFrame_.start();
    offset_ -= step_;
    if (offset_ + textWidth_ <= 0)
        offset_ = width(); // gone on the left: come in again on the right
    update();
}

void ScrollingBanner::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Window);
    const QRect dirty = event->rect();
    const QRect textRect(offset_, 0, textWidth_, height());
    // Only the strips beside the text need the background.
    if (dirty.left() < textRect.left())
        painter.fillRect(QRect(dirty.left(), 0, textRect.left() - dirty.left(), height()), background);
    if (dirty.right() > textRect.right())
        painter.fillRect(
            QRect(textRect.right() + 1, 0, dirty.right() - textRect.right(), height()), background);
    painter.drawPixmap(offset_, 0, rendered_);
}

void ScrollingBanner::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == frames_.timerId()) {
        advance();
        if (carried_) {
            carried_ = false;
            frames_.start(frameInterval_, Qt::CoarseTimer, this); // back to its own pace
        }
    } else
        QWidget::timerEvent(event);
}

void ScrollingBanner::updateTimer()
{
    carried_ = false;
    if (isVisible() && frameInterval_ > 0) {
        frames_.start(frameInterval_, Qt::CoarseTimer, this);
        sinceFrame_.start();
    } else
        frames_.stop();
}

void ScrollingBanner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateTimer();
}

void ScrollingBanner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateTimer();
}

void ScrollingBanner::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        render();
        update();
    }
}

void ScrollingBanner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    render();
}

} // namespace platform
