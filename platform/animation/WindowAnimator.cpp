/*
 * Plays one timed run from 0 to 1 and turns each tick into a frame of the chosen effect, backwards
 * when hiding. start() ends any run in progress, decides whether to animate at all, picks the
 * effect and starts the clock; the animation then drives applyFrame() and, at its natural end,
 * finish(). effect_, showing_ and home_ describe the current run, so restoreWindow() has to undo
 * the old one before start() picks the next effect.
 */
#include "platform/animation/WindowAnimator.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QVariantAnimation>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform::animation {

namespace {
constexpr int slideDistance = 48;
}

WindowAnimator::WindowAnimator(QWidget* window, AnimationSettings settings)
    : QObject(window)
    , window_(window)
    , settings_(settings)
    , canAnimate_(windowSystemCanAnimate())
    , choose_([] { return allEffects[QRandomGenerator::global()->bounded(int(std::size(allEffects)))]; })
    , animation_(new QVariantAnimation(this))
{
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const double p = v.toDouble();
        applyFrame(showing_ ? p : 1.0 - p);
    });
    connect(animation_, &QVariantAnimation::finished, this, [this] { finish(); });
}

WindowAnimator::~WindowAnimator()
{
    // If only the animator goes, its window would stay half drawn, so the run is undone here.
    // Signals are blocked first so that stopping cannot call back into an object being destroyed.
    if (animation_->state() == QAbstractAnimation::Running) {
        animation_->blockSignals(true);
        animation_->stop();
        restoreWindow();
    }
}

bool WindowAnimator::windowSystemCanAnimate()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

bool WindowAnimator::isRunning() const
{
    return animation_->state() == QAbstractAnimation::Running;
}

void WindowAnimator::showAnimated()
{
    start(true);
}

void WindowAnimator::hideAnimated()
{
    start(false);
}

void WindowAnimator::start(bool showing)
{
    if (!window_)
        return;
    if (isRunning()) {
        // The one running gives way: its window goes back to its place, not hidden.
        animation_->blockSignals(true);
        animation_->stop();
        animation_->blockSignals(false);
        restoreWindow();
    } else {
        // Read only when nothing runs: in mid-slide pos() is a displaced position, while home_
        // still holds the real one.
        home_ = window_->pos();
    }
    showing_ = showing;
    if (showing && window_->isMinimized())
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    const bool alreadyThere = showing ? window_->isVisible() && !window_->isMinimized() : window_->isHidden();
    if (!canAnimate_ || alreadyThere || settings_.durationMs() <= 0) {
        if (showing) {
            window_->show();
            window_->raise();
            window_->activateWindow();
        } else {
            window_->hide();
        }
        emit finished();
        return;
    }
    effect_ = choose_();
    animation_->setDuration(settings_.durationMs());
    if (showing) {
        // Applied before show(), so the window never flashes up whole before its effect.
        applyFrame(0.0);
        window_->show();
        window_->raise();
        window_->activateWindow();
    }
    animation_->start();
}

void WindowAnimator::applyFrame(double progress)
{
    if (!window_)
        return;
    const int steps = std::max(1, settings_.steps);
    // Rounds to the nearest step: with 50 steps, 0.333 becomes 17/50 = 0.34. At least one step
    // avoids dividing by zero.
    const double p = std::clamp(std::round(progress * steps) / steps, 0.0, 1.0);
    const QSize size = window_->size();
    switch (effect_) {
    case Effect::Fade:
        window_->setWindowOpacity(p);
        break;
    case Effect::Roll:
        window_->setMask(QRect(0, 0, size.width(), std::max(1, int(size.height() * p))));
        break;
    case Effect::Slide:
        window_->setWindowOpacity(p);
        window_->move(home_ + QPoint(0, int(slideDistance * (1.0 - p))));
        break;
    case Effect::Zoom: {
        // A 200 x 150 window at p = 0.5 shows its middle 100 x 75, from (50, 37); at p = 0 one
        // pixel keeps the mask from being empty.
        const int w = std::max(1, int(size.width() * p)), h = std::max(1, int(size.height() * p));
        window_->setWindowOpacity(std::max(p, 0.2));
        window_->setMask(QRect((size.width() - w) / 2, (size.height() - h) / 2, w, h));
        break;
    }
    }
}

void WindowAnimator::finish()
{
    // Hidden before it is restored, or the whole window would reappear for a moment.
    if (window_ && !showing_)
        window_->hide();
    restoreWindow();
    emit finished();
}

void WindowAnimator::restoreWindow()
{
    if (!window_)
        return;
    window_->setWindowOpacity(1.0);
    window_->clearMask();
    // Only Slide moves the window; after other effects a position changed during the run is kept.
    if (window_->pos() != home_ && effect_ == Effect::Slide)
        window_->move(home_);
}

} // namespace platform::animation
