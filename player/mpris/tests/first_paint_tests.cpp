/*
 * Checks that work handed to runAfterFirstPaint waits for a paint of its own window, runs once,
 * and is dropped with a window that goes away. An event filter records paints, and waitUntil lets
 * the events happen.
 */
#include "player/mpris/FirstPaint.h"

#include "platform/testing/TestSupport.h"

#include <QEvent>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace {

using player::mpris::runAfterFirstPaint;
using testing_support::waitUntil;

// Remembers that a paint was seen, and returns false so the widget still gets the event.
struct PaintSeen : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

TEST(FirstPaint, TheWorkRunsOnceAfterTheWindowWasPainted)
{
    QWidget window;
    auto* label = new QLabel(QStringLiteral("tunedeck"), &window);
    PaintSeen seen;
    window.installEventFilter(&seen);
    // The label is watched as well, since a paint may reach the child and not only the window.
    label->installEventFilter(&seen);
    int runs = 0;
    bool paintedFirst = false;
    runAfterFirstPaint(&window, [&] {
        ++runs;
        paintedFirst = seen.painted;
    });
    window.show();
    ASSERT_TRUE(waitUntil([&] { return runs == 1; }));
    EXPECT_TRUE(paintedFirst);

    // Later paints run it no more; work asked for now waits for one of them and runs.
    bool later = false;
    runAfterFirstPaint(&window, [&] { later = true; });
    label->update();
    ASSERT_TRUE(waitUntil([&] { return later; }));
    EXPECT_EQ(runs, 1);
}

TEST(FirstPaint, OnlyThePaintOfItsOwnWindowCounts)
{
    auto hidden = std::make_unique<QWidget>();
    auto gone = std::make_unique<QWidget>();
    bool hiddenRan = false, goneRan = false, shownRan = false;
    runAfterFirstPaint(hidden.get(), [&] { hiddenRan = true; });
    runAfterFirstPaint(gone.get(), [&] { goneRan = true; });
    // Destroyed with its work still pending: the callback must neither run nor touch the dead
    // window.
    gone.reset();
    QWidget shown;
    runAfterFirstPaint(&shown, [&] { shownRan = true; });
    shown.show();
    ASSERT_TRUE(waitUntil([&] { return shownRan; }));
    // By now the shown window's work has run, so these would be true if another window's paint
    // counted.
    EXPECT_FALSE(hiddenRan);
    EXPECT_FALSE(goneRan);
}

} // namespace
