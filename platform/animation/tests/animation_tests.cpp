// Show and hide effects: skipped where the window system cannot animate, and, when they run,
// never leaving the window faded, masked or away from its place, however they end.
#include "platform/animation/WindowAnimator.h"
#include "platform/testing/TestSupport.h"

#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform::animation;

namespace {

void expectWhole(const QWidget& w, QPoint home)
{
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
    EXPECT_TRUE(w.mask().isEmpty());
    EXPECT_EQ(w.pos(), home);
}

// The count is the total since the spy was made, so a second run on the same window waits for 2.
bool waitFinished(QSignalSpy& spy, int count)
{
    return testing_support::waitUntil([&] { return spy.count() >= count; }, 5000);
}

// Member order matters: the animator is a child of the window but not on the heap, so it must be
// declared after it and destroyed first, or the window would try to delete it.
struct AnimatedWindow {
    QWidget window;
    WindowAnimator animator {&window};
    QSignalSpy finished {&animator, &WindowAnimator::finished};
    QPoint home {120, 80};

    // Without an effect, the platform's own answer and the random choice stay in force; with one,
    // animation is forced on and that effect always chosen.
    explicit AnimatedWindow(std::optional<Effect> effect)
    {
        window.resize(200, 150);
        window.move(home);
        if (effect) {
            animator.setCanAnimate(true);
            animator.setEffectChooser([e = *effect] { return e; });
        }
    }
};

} // namespace

TEST(WindowAnimator, SettingsMakeAShortSmoothEffect)
{
    const AnimationSettings s;
    EXPECT_EQ(s.delay, 100);
    EXPECT_EQ(s.frames, 6);
    EXPECT_EQ(s.steps, 50);
    EXPECT_EQ(s.durationMs(), 300);
}

TEST(WindowAnimator, OffscreenShowsAndHidesAtOnce)
{
    // The test relies on running under a platform that cannot animate.
    EXPECT_FALSE(WindowAnimator::windowSystemCanAnimate());
    AnimatedWindow w(std::nullopt);
    w.animator.showAnimated();
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_FALSE(w.animator.isRunning());
    w.animator.hideAnimated();
    EXPECT_FALSE(w.window.isVisible());
    // Both calls emit finished() before returning, so no waiting is needed.
    EXPECT_EQ(w.finished.count(), 2);
    expectWhole(w.window, w.home);

    // A minimised window comes back to its normal state.
    w.window.showMinimized();
    w.animator.showAnimated();
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_FALSE(w.window.isMinimized());
}

TEST(WindowAnimator, EveryEffectEndsWithTheWindowWhole)
{
    for (Effect effect : allEffects) {
        SCOPED_TRACE(int(effect));
        AnimatedWindow w(effect);
        w.animator.showAnimated();
        EXPECT_TRUE(w.window.isVisible());
        ASSERT_TRUE(w.animator.isRunning());
        // The first frame really is partial: the effect does something.
        const bool partial = w.window.windowOpacity() < 1.0 || !w.window.mask().isEmpty();
        // No events have run yet, so this is the frame for progress 0: Fade and Slide have opacity
        // 0, Roll a mask one pixel high, Zoom a one-pixel mask.
        EXPECT_TRUE(partial);
        ASSERT_TRUE(waitFinished(w.finished, 1));
        EXPECT_EQ(w.animator.lastEffect(), effect);
        EXPECT_TRUE(w.window.isVisible());
        expectWhole(w.window, w.home);

        w.animator.hideAnimated();
        EXPECT_TRUE(w.window.isVisible()); // until the effect ends
        ASSERT_TRUE(waitFinished(w.finished, 2));
        // finish() hides the window before it emits finished(), so this holds as soon as the wait
        // ends.
        EXPECT_FALSE(w.window.isVisible());
        expectWhole(w.window, w.home);
    }
}

TEST(WindowAnimator, ShowDuringHideKeepsTheWindowShownAndWhole)
{
    for (Effect effect : allEffects) {
        SCOPED_TRACE(int(effect));
        AnimatedWindow w(effect);
        // Shown directly, so the hide is the only run and there is one to interrupt.
        w.window.show();
        w.animator.hideAnimated();
        ASSERT_TRUE(w.animator.isRunning());
        QCoreApplication::processEvents();
        w.animator.showAnimated(); // the window is still on screen: shown at once
        // The show stops the hide and takes the immediate path in start(), so this wait has little
        // to do. The point is what follows: the stopped hide must not reach finish() and hide the
        // window after all.
        ASSERT_TRUE(testing_support::waitUntil([&] { return !w.animator.isRunning(); }, 5000));
        EXPECT_TRUE(w.window.isVisible());
        expectWhole(w.window, w.home);
    }
}

// Both objects are on the heap because the window, as parent, deletes the animator. The effect is
// left to the random choice, and the test passes if neither the deletion nor the events after it
// crash.
TEST(WindowAnimator, WindowClosedMidEffectLeavesNothingRunning)
{
    auto* window = new QWidget;
    auto* animator = new WindowAnimator(window);
    animator->setCanAnimate(true);
    animator->showAnimated();
    ASSERT_TRUE(animator->isRunning());
    delete window; // takes the animator with it
    QCoreApplication::processEvents();
    SUCCEED();
}
