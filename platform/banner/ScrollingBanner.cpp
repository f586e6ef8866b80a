#include "platform/banner/ScrollingBanner.h"

#include "platform/banner/ServerSideText.h"
#include "platform/banner/WindowVisibility.h"
#include "platform/core/AccessibleControl.h"
#include "platform/timer/Timer.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>

namespace platform {

namespace {

qint64 monotonicMs()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

} // namespace

ScrollingBanner::ScrollingBanner(QWidget* parent)
    : QWidget(parent)
    , clock_(monotonicMs)
{
    // Every pixel is painted: nothing below needs repainting first, and scroll() may copy.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    // A line of text to a screen reader, whose description is the whole text, not the strip shown.
    AccessibleControl self;
    self.name = QStringLiteral("滚动字幕");
    self.valueText = [this] { return text_; };
    describeAccessibly(this, self);
    render();
    scroll_.restart(now(), width(), scroll_.textWidth());
}

ScrollingBanner::~ScrollingBanner() = default;

void ScrollingBanner::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    setAccessibleDescription(text_);
    render();
    scroll_.restart(now(), width(), scroll_.textWidth());
    shownTravel_ = 0;
    update();
    scheduleFrame();
}

void ScrollingBanner::setFrameInterval(int ms)
{
    frameInterval_ = std::max(0, ms);
    scheduleFrame();
}

void ScrollingBanner::setClock(Clock clock)
{
    clock_ = std::move(clock);
    scroll_.restart(now(), width(), scroll_.textWidth());
    shownTravel_ = 0;
    update();
    scheduleFrame();
}

void ScrollingBanner::render()
{
    const QFontMetrics metrics(font());
    const int textWidth = std::max(1, metrics.horizontalAdvance(text_));
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(QSize(textWidth, std::max(1, height())) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(palette().color(QPalette::Window));
    QPainter painter(&pixmap);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, text_);
    rendered_ = pixmap;
    scroll_.resize(now(), width(), textWidth);
    uploadText();
}

// The server draws the frames of the window it was made for; a banner moved to another window,
// or a window made anew, gets a new one.
void ScrollingBanner::followServer()
{
    const auto window = xcb_window_t(this->window()->internalWinId());
    if (server_ && server_->window() == window)
        return;
    server_ = ServerSideText::forWidget(*this);
    uploadText();
}

void ScrollingBanner::uploadText()
{
    serverHoldsText_
        = server_ && server_->setText(rendered_.toImage(), palette().color(QPalette::Window).rgb());
}

// Draws the frame on the server, if it can show it as a repaint would: the text at the screen's
// ratio, the banner whole within its window.
bool ScrollingBanner::drawOnServer()
{
    if (!serverHoldsText_ || server_->window() != xcb_window_t(window()->internalWinId()))
        return false;
    const qreal ratio = devicePixelRatioF();
    if (rendered_.devicePixelRatio() != ratio || visibleRegion() != QRegion(rect()))
        return false;
    const QPoint at = mapTo(window(), QPoint(0, 0));
    const QRect area(
        qRound(at.x() * ratio), qRound(at.y() * ratio), qRound(width() * ratio), qRound(height() * ratio));
    server_->draw(area, qRound(offset() * ratio));
    return true;
}

void ScrollingBanner::advance()
{
    if (seen_)
        showFrame(scroll_.travelAt(now()));
}

void ScrollingBanner::frameDue(int slackMs)
{
    if (!isScrolling())
        return;
    const qint64 travel = scroll_.travelAt(now() + slackMs);
    if (travel <= shownTravel_)
        return;
    showFrame(travel);
    // Whoever called wakes again before this runs out; if it stops, the timer takes over.
    scheduleFrame(slackMs, frameInterval_ / 2);
}

// Moves what is on screen by the travel since the last frame; only the strip that comes in at
// the right is painted. The cycle is seamless (the text leaves on the left before it comes in
// again), so a shift is right across the wrap too.
void ScrollingBanner::showFrame(qint64 travel)
{
    if (travel <= shownTravel_)
        return;
    const qint64 dx = travel - shownTravel_;
    shownTravel_ = travel;
    if (drawOnServer())
        return;
    if (dx < width())
        scroll(-int(dx), 0);
    else
        update();
}

// The timer wakes for the step after the one the clock shows `aheadMs` from now, `graceMs` late.
void ScrollingBanner::scheduleFrame(int aheadMs, int graceMs)
{
    if (!isScrolling()) {
        frames_.stop();
        return;
    }
    const int wait = scroll_.msUntilNextStep(now() + aheadMs) + aheadMs + graceMs;
    frames_.start(std::max(Timer::minimumTickInterval, wait), Qt::PreciseTimer, this);
}

void ScrollingBanner::paintEvent(QPaintEvent* event)
{
    // The text is rendered at the ratio of the banner's screen; its window may have moved to a
    // screen of another ratio since (or been made after the text was rendered).
    if (rendered_.devicePixelRatio() != devicePixelRatioF())
        render();
    if (!seen_) // painted for a grab or a first expose: show where the clock is
        shownTravel_ = std::max<qint64>(shownTravel_, scroll_.travelAt(now()));
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Window);
    const QRect dirty = event->rect();
    const int left = offset();
    const QRect textRect(left, 0, scroll_.textWidth(), height());
    // Only the strips beside the text need the background.
    if (dirty.left() < textRect.left())
        painter.fillRect(QRect(dirty.left(), 0, textRect.left() - dirty.left(), height()), background);
    if (dirty.right() > textRect.right())
        painter.fillRect(
            QRect(textRect.right() + 1, 0, dirty.right() - textRect.right(), height()), background);
    const QRect part = dirty.intersected(textRect);
    if (!part.isEmpty()) {
        const qreal ratio = rendered_.devicePixelRatio();
        const QRectF source(QPointF(part.left() - left, part.top()) * ratio, QSizeF(part.size()) * ratio);
        painter.drawPixmap(QRectF(part), rendered_, source);
    }
}

void ScrollingBanner::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != frames_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    advance();
    scheduleFrame();
}

void ScrollingBanner::updateSeen()
{
    const bool seen = isVisible() && visibility_ && visibility_->seen();
    if (seen != seen_) {
        seen_ = seen;
        if (seen) { // stand where the clock says
            shownTravel_ = std::max<qint64>(shownTravel_, scroll_.travelAt(now()));
            update();
        }
    }
    scheduleFrame();
}

void ScrollingBanner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!visibility_ || visibility_->window() != window()) {
        delete visibility_;
        visibility_ = new WindowVisibility(window(), this);
        connect(visibility_, &WindowVisibility::seenChanged, this, &ScrollingBanner::updateSeen);
    }
    followServer();
    updateSeen();
}

void ScrollingBanner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateSeen();
}

void ScrollingBanner::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        render();
        shownTravel_ = scroll_.travelAt(now());
        update();
    }
}

void ScrollingBanner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    render();
    shownTravel_ = scroll_.travelAt(now());
    update();
}

} // namespace platform
