#include "platform/banner/ScrollingBanner.h"
#include "platform/banner/WindowVisibility.h"
#include "platform/testing/TestSupport.h"
#include "platform/timer/Timer.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using platform::ScrollingBanner;
using platform::WindowVisibility;
using testing_support::waitUntil;

namespace {

// What reached a widget: its paints (with the area each one covered) and its timer wake-ups.
struct EventLog : QObject {
    int paints = 0;
    int timers = 0;
    QRegion painted;
    void clear()
    {
        paints = timers = 0;
        painted = {};
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(e)->region();
        } else if (e->type() == QEvent::Timer)
            ++timers;
        return false;
    }
};

// A window with a 120 x 24 banner on a clock the test moves (or on the real clock).
struct BannerWindow {
    enum class Clock { Test, Real };
    QWidget window;
    ScrollingBanner* banner = new ScrollingBanner(&window);
    qint64 clock = 0;
    EventLog windowEvents, bannerEvents;

    explicit BannerWindow(Clock kind = Clock::Test)
    {
        window.resize(300, 100);
        banner->setGeometry(10, 10, 120, 24);
        if (kind == Clock::Test)
            banner->setClock([this] { return clock; });
        banner->setText(QStringLiteral("Tunemesa"));
        window.installEventFilter(&windowEvents);
        banner->installEventFilter(&bannerEvents);
    }

    void showAndWaitForPaint()
    {
        window.show();
        ASSERT_TRUE(waitUntil([&] { return bannerEvents.paints > 0; }));
        ASSERT_TRUE(waitUntil([&] { return !window.testAttribute(Qt::WA_WState_InPaintEvent); }));
    }
};

bool onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// What the X server shows of the banner, as the display holds it.
QImage bannerOnServer(BannerWindow& w)
{
    const QRect r(w.banner->mapTo(&w.window, QPoint(0, 0)), w.banner->size());
    return w.window.screen()
        ->grabWindow(w.window.winId(), r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// 20 pixels a second: a frame 50 ms on moves the text one pixel. Repainted by the program, only
// the column that comes in at the right edge is painted, and the window around it is not; on X
// the server draws the frame from the text it holds, and the program paints nothing at all, yet
// the display shows exactly what a repaint would.
TEST(ScrollingBanner, FrameMovesWhatIsDrawnAndPaintsOnlyTheIncomingStrip)
{
    BannerWindow w;
    w.showAndWaitForPaint();
    EXPECT_TRUE(w.banner->isScrolling());
    EXPECT_EQ(w.banner->offset(), 120);

    struct Step {
        qint64 ms;
        int offset;
        QRect strip;
    };
    const Step steps[] = {
        {50, 119, QRect(119, 0, 1, 24)}, {200, 116, QRect(117, 0, 3, 24)},
        {200, 116, QRect()}, // no time passed: nothing to draw
        {1200, 96, QRect(100, 0, 20, 24)}, {6000, 0, QRect(24, 0, 96, 24)},
        {6050, -1, QRect(119, 0, 1, 24)}, // the text's left edge leaves on the left
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.ms);
        const int windowPaints = w.windowEvents.paints;
        w.bannerEvents.clear();
        w.clock = s.ms;
        w.banner->advance();
        EXPECT_EQ(w.banner->offset(), s.offset);
        if (s.strip.isNull() || onX()) {
            // A repaint is a posted event: it would have been delivered here (the control is the
            // same step off X, where the strip is painted).
            QCoreApplication::processEvents();
            EXPECT_EQ(w.bannerEvents.paints, 0);
            if (onX()) {
                EXPECT_EQ(
                    bannerOnServer(w), w.banner->grab().toImage().convertToFormat(QImage::Format_RGB32));
            }
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return w.bannerEvents.paints > 0; }));
        EXPECT_EQ(w.bannerEvents.painted, QRegion(s.strip));
        EXPECT_EQ(w.windowEvents.paints, windowPaints);
    }
}

// On X, with the real clock, a thread of the banner's own orders the frames: they keep coming
// while the GUI thread's banner neither paints nor wakes for a timer, and when the banner stops
// scrolling the display shows exactly what a repaint shows at the travel last drawn.
TEST(ScrollingBanner, OnXAThreadOrdersTheFramesAndTheGuiThreadSleeps)
{
    if (!onX())
        GTEST_SKIP() << "frames come from a thread only on X";
    BannerWindow w(BannerWindow::Clock::Real);
    w.showAndWaitForPaint();
    ScrollingBanner* banner = w.banner;
    ASSERT_TRUE(waitUntil([&] { return banner->framesDrawnByThread() >= 1; }));
    w.bannerEvents.clear();
    const qint64 first = banner->framesDrawnByThread();
    ASSERT_TRUE(waitUntil([&] { return banner->framesDrawnByThread() >= first + 5; }, 20000));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.bannerEvents.timers, 0);
    EXPECT_EQ(w.bannerEvents.paints, 0);

    banner->setFrameInterval(0); // stops scrolling: the thread hands the frames back
    const qint64 frames = banner->framesDrawnByThread();
    const QImage onServer = bannerOnServer(w);
    EXPECT_EQ(banner->framesDrawnByThread(), frames);
    EXPECT_EQ(onServer, banner->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// A banner its window cuts off cannot be drawn whole by the server: it is repainted, within what
// shows of it.
TEST(ScrollingBanner, BannerCutOffByItsWindowIsRepainted)
{
    BannerWindow w;
    w.banner->move(200, 10); // 100 of its 120 pixels inside the 300 pixel window
    w.showAndWaitForPaint();
    w.bannerEvents.clear();
    w.clock = 1000;
    w.banner->advance();
    ASSERT_TRUE(waitUntil([&] { return w.bannerEvents.paints > 0; }));
    EXPECT_EQ(w.banner->offset(), 100);
}

// While nobody can see it, the banner neither paints nor wakes the thread; a banner in another
// shown window, on the real clock, is the control that time passed and timers were served. Seen
// again, it stands where the clock says, not where it stopped.
TEST(ScrollingBanner, NoFramesOrWakeUpsWhileNotSeenThenStandsWhereTheClockSays)
{
    struct Case {
        const char* name;
        std::function<void(BannerWindow&)> conceal;
        std::function<void(BannerWindow&)> reveal;
    };
    const auto visibility = [](BannerWindow& w) { return w.banner->findChild<WindowVisibility*>(); };
    std::unique_ptr<QWidget> cover;
    const std::vector<Case> cases = {
        {"hidden", [](BannerWindow& w) { w.window.hide(); }, [](BannerWindow& w) { w.window.show(); }},
        {"minimised", [](BannerWindow& w) { w.window.showMinimized(); },
            [](BannerWindow& w) { w.window.showNormal(); }},
        {"banner hidden", [](BannerWindow& w) { w.banner->hide(); },
            [](BannerWindow& w) { w.banner->show(); }},
        {"fully covered",
            [&](BannerWindow& w) {
                if (!onX()) // what X would report
                    return visibility(w)->setObscured(true);
                cover = std::make_unique<QWidget>();
                cover->setGeometry(w.window.geometry().adjusted(-20, -20, 20, 20));
                cover->show();
                ASSERT_TRUE(waitUntil([&] { return !w.banner->isSeen(); }, 10000));
            },
            [&](BannerWindow& w) {
                if (!onX())
                    return visibility(w)->setObscured(false);
                cover.reset();
                ASSERT_TRUE(waitUntil([&] { return w.banner->isSeen(); }, 10000));
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BannerWindow w;
        w.showAndWaitForPaint();
        ASSERT_NE(visibility(w), nullptr);
        // Positive control for the wake-ups: the banner's own timer does tick while it is seen.
        w.bannerEvents.clear();
        ASSERT_TRUE(waitUntil([&] { return w.bannerEvents.timers > 0; }));

        c.conceal(w);
        EXPECT_FALSE(w.banner->isSeen());
        EXPECT_FALSE(w.banner->isScrolling());
        const int before = w.banner->offset();
        w.bannerEvents.clear();
        w.clock = 1000;
        w.banner->advance();
        w.banner->frameDue(10);

        QWidget controlWindow;
        controlWindow.resize(200, 40);
        auto* control = new ScrollingBanner(&controlWindow);
        control->setGeometry(0, 0, 200, 40);
        control->setText(QStringLiteral("control"));
        // The real time through a clock of the test's own: the banner's own timer draws its frames
        // (with the real clock on X a thread of its own would).
        QElapsedTimer realTime;
        realTime.start();
        control->setClock([&] { return realTime.elapsed(); });
        EventLog controlEvents;
        control->installEventFilter(&controlEvents);
        controlWindow.show();
        // Five frames drawn (by a repaint, or on X by the server) on the banner's own timer.
        ASSERT_TRUE(waitUntil([&] { return controlEvents.timers >= 5 && control->offset() <= 195; }, 20000));
        EXPECT_EQ(w.bannerEvents.timers, 0);
        EXPECT_EQ(w.bannerEvents.paints, 0);
        EXPECT_EQ(w.banner->offset(), before);

        c.reveal(w);
        // A window manager maps a restored window a little later.
        ASSERT_TRUE(waitUntil([&] { return w.banner->isSeen(); }, 10000));
        EXPECT_EQ(w.banner->offset(), 100) << "1 s at 20 pixels a second from the right edge";
        ASSERT_TRUE(waitUntil([&] { return w.bannerEvents.timers > 0; }));
    }
}

// A caller that wakes anyway draws the frame that is due, and only that one.
TEST(ScrollingBanner, FrameDueDrawsOnlyADueFrame)
{
    BannerWindow w;
    w.banner->frameDue(0); // not shown: nothing scrolls
    EXPECT_EQ(w.banner->offset(), 120);
    w.showAndWaitForPaint();

    struct Step {
        qint64 ms;
        int slack;
        int offset;
    };
    const Step steps[] = {
        {30, 5, 120}, // the next pixel is 20 ms away
        {45, 5, 119}, // within the slack
        {45, 5, 119}, // just drawn
        {90, 0, 119},
        {100, 0, 118},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.ms);
        w.clock = s.ms;
        w.banner->frameDue(s.slack);
        EXPECT_EQ(w.banner->offset(), s.offset);
    }
    EXPECT_TRUE(w.banner->isScrolling());

    // Without frames of its own the banner waits for its caller.
    w.banner->setFrameInterval(0);
    EXPECT_FALSE(w.banner->isScrolling());
    w.clock = 200;
    w.banner->frameDue(0);
    EXPECT_EQ(w.banner->offset(), 118);
}

// While a caller carries the frames the banner's own timer does not wake the thread; once the
// caller stops, the timer takes over within half a frame interval.
TEST(ScrollingBanner, CarriedFramesKeepItsOwnTimerQuiet)
{
    BannerWindow w;
    // A long interval gives the carrying loop below a second of grace on a slow machine.
    w.banner->setFrameInterval(2000);
    w.showAndWaitForPaint();
    w.bannerEvents.clear();
    // The caller: a 10 ms poll, which moves the banner's clock on as real time passes, so a
    // timer the frames did not push out would come due meanwhile.
    platform::Timer poll(nullptr, 10, true);
    int polls = 0;
    int drawn = 0;
    poll.onTimer = [&] {
        const int before = w.banner->offset();
        w.clock += 10;
        w.banner->frameDue(5);
        if (w.banner->offset() != before && ++drawn == 1)
            w.bannerEvents.timers = 0; // from here on the caller carries the frames
        if (++polls == 40) // 400 ms on the banner's clock
            poll.setEnabled(false);
    };
    ASSERT_TRUE(waitUntil([&] { return polls == 40; }, 20000));
    EXPECT_EQ(drawn, 8);
    EXPECT_EQ(w.bannerEvents.timers, 0);

    w.clock += 50;
    ASSERT_TRUE(waitUntil([&] { return w.bannerEvents.timers > 0; }, 20000));
    EXPECT_EQ(w.banner->offset(), 120 - 9);
}

TEST(ScrollingBanner, PaintsTheTextInItsColours)
{
    ScrollingBanner banner;
    qint64 clock = 0;
    banner.setClock([&] { return clock; });
    banner.resize(200, 30);
    QPalette palette = banner.palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(192, 192, 192));
    banner.setPalette(palette);
    QFont font = banner.font();
    font.setPixelSize(20);
    banner.setFont(font);
    banner.setText(QStringLiteral("MMMM"));
    clock = 10000; // 200 pixels on: the text's left edge at the banner's
    const QImage image = banner.grab().toImage();
    EXPECT_EQ(banner.offset(), 0);
    bool silver = false;
    for (int x = 0; x < 60 && !silver; ++x)
        for (int y = 0; y < 30 && !silver; ++y)
            silver = image.pixelColor(x, y) == QColor(192, 192, 192);
    EXPECT_TRUE(silver);
    EXPECT_EQ(image.pixelColor(199, 0), QColor(Qt::black));
}

// On X the window learns when another window covers it completely and when it is exposed again.
// Without X (offscreen tests) there is nothing to observe.
TEST(WindowVisibility, FullyCoveredWindowIsNotSeenOnX)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs X";
    QWidget window;
    window.setGeometry(100, 100, 200, 100);
    WindowVisibility visibility(&window);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return visibility.seen(); }));

    QWidget cover;
    cover.setGeometry(50, 50, 400, 300);
    cover.show();
    EXPECT_TRUE(waitUntil([&] { return !visibility.seen(); }, 10000));
    EXPECT_TRUE(visibility.obscured());
    cover.hide();
    EXPECT_TRUE(waitUntil([&] { return visibility.seen(); }, 10000));
}

} // namespace
