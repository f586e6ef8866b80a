#include "platform/banner/ScrollingBanner.h"

#include "platform/banner/FrameThread.h"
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

std::int64_t monotonicMs()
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
    stopThread(); // a thread reads only the real clock
    realClock_ = false;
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
// or a window made anew, gets a new one. Asked at the first frame, not at show: the round trips
// it takes stay off the first paint's path, and a window the server cannot draw in is asked once.
void ScrollingBanner::followServer()
{
    const WId window = this->window()->internalWinId();
    if (window == serverAskedFor_)
        return;
    serverAskedFor_ = window;
    server_ = ServerSideText::forWidget(*this);
    uploadText();
}

void ScrollingBanner::uploadText()
{
    stopThread(); // before the text it copies from goes
    serverHoldsText_
        = server_ && server_->setText(rendered_.toImage(), palette().color(QPalette::Window).rgb());
}

// Whether the server can show a frame as a repaint would: the text at the screen's ratio, the
// banner whole within the window the server draws into.
bool ScrollingBanner::serverCanDraw()
{
    followServer();
    return serverHoldsText_ && server_->window() == xcb_window_t(window()->internalWinId())
        && rendered_.devicePixelRatio() == devicePixelRatioF() && visibleRegion() == QRegion(rect());
}

// The banner in its window's device pixels, where the server draws it.
QRect ScrollingBanner::areaInWindow() const
{
    const qreal ratio = devicePixelRatioF();
    const QPoint at = mapTo(window(), QPoint(0, 0));
    return {
        qRound(at.x() * ratio), qRound(at.y() * ratio), qRound(width() * ratio), qRound(height() * ratio)};
}

bool ScrollingBanner::drawOnServer()
{
    if (!serverCanDraw())
        return false;
    server_->draw(areaInWindow(), qRound(offset() * devicePixelRatioF()));
    return true;
}

// Leaves the frames to a thread, where it can draw them: on the server, on the real clock.
bool ScrollingBanner::handToThread()
{
    if (!realClock_ || !serverCanDraw())
        return false;
    if (!thread_)
        thread_ = FrameThread::open(qgetenv("DISPLAY"), monotonicMs);
    if (!thread_)
        return false;
    FrameThread::Scene scene;
    scene.window = server_->window();
    scene.text = server_->text();
    scene.area = areaInWindow();
    scene.ratio = devicePixelRatioF();
    scene.scroll = scroll_;
    thread_->show(scene, shownTravel_);
    return true;
}

// Takes the frames back from the thread, and with them what the screen shows.
void ScrollingBanner::stopThread()
{
    if (thread_ && thread_->drawing())
        shownTravel_ = std::max<qint64>(shownTravel_, thread_->stop());
}

bool ScrollingBanner::threadDraws() const
{
    return thread_ && thread_->drawing();
}

int ScrollingBanner::offset() const
{
    return scroll_.offsetAfter(threadDraws() ? thread_->shownTravel() : shownTravel_);
}

qint64 ScrollingBanner::framesDrawnByThread() const
{
    return thread_ ? thread_->frames() : 0;
}

void ScrollingBanner::advance()
{
    if (seen_ && !threadDraws())
        showFrame(scroll_.travelAt(now()));
}

void ScrollingBanner::frameDue(int slackMs)
{
    if (!isScrolling() || threadDraws())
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
    if (isScrolling() && handToThread()) {
        frames_.stop();
        return;
    }
    stopThread();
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
    if (rendered_.devicePixelRatio() != devicePixelRatioF()) {
        render();
        scheduleFrame();
    }
    if (threadDraws()) // the same frame as the thread's last
        shownTravel_ = thread_->shownTravel();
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
    // Where the banner stands in its window changes with its ancestors' geometry too.
    for (QWidget* ancestor = parentWidget(); ancestor && !ancestor->isWindow();
         ancestor = ancestor->parentWidget())
        ancestor->installEventFilter(this);
    updateSeen();
}

void ScrollingBanner::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    scheduleFrame();
}

bool ScrollingBanner::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        scheduleFrame();
    return QWidget::eventFilter(watched, event);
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
        scheduleFrame();
    }
}

void ScrollingBanner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    render();
    shownTravel_ = scroll_.travelAt(now());
    update();
    scheduleFrame();
}

} // namespace platform
