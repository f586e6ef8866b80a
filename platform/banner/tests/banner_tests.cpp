#include "platform/banner/ScrollingBanner.h"
#include "platform/testing/TestSupport.h"

#include <QEvent>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST(ScrollingBanner, ScrollsLeftAndCyclesInFromTheRight)
{
    platform::ScrollingBanner banner;
    banner.resize(100, 20);
    banner.setText(QStringLiteral("abc"));
    EXPECT_EQ(banner.offset(), 100);
    banner.setStep(30);
    banner.advance();
    EXPECT_EQ(banner.offset(), 70);
    for (int i = 0; i < 10 && banner.offset() <= 70; ++i)
        banner.advance();
    // Once the text has left on the left it comes back at the right edge.
    EXPECT_EQ(banner.offset(), 100);
}

TEST(ScrollingBanner, ScrollsOnlyWhileShownAndRepaintsOnlyItself)
{
    QWidget window;
    window.resize(300, 100);
    auto* banner = new platform::ScrollingBanner(&window);
    banner->setGeometry(10, 10, 120, 24);
    banner->setText(QStringLiteral("Tunemesa"));
    banner->setFrameInterval(10);
    EXPECT_FALSE(banner->isScrolling());

    PaintCounter windowPaints, bannerPaints;
    window.installEventFilter(&windowPaints);
    banner->installEventFilter(&bannerPaints);
    window.show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return bannerPaints.paints > 0; }));
    EXPECT_TRUE(banner->isScrolling());
    const int windowPaintsAfterShow = windowPaints.paints;
    const int start = banner->offset();
    ASSERT_TRUE(testing_support::waitUntil([&] { return bannerPaints.paints > 5; }));
    EXPECT_NE(banner->offset(), start);
    EXPECT_EQ(windowPaints.paints, windowPaintsAfterShow);

    window.hide();
    EXPECT_FALSE(banner->isScrolling());
}

// A caller that wakes anyway draws the frame that is due, and only that one.
TEST(ScrollingBanner, FrameDueDrawsOnlyADueFrame)
{
    QWidget window;
    window.resize(300, 100);
    auto* banner = new platform::ScrollingBanner(&window);
    banner->setGeometry(10, 10, 120, 24);
    banner->setText(QStringLiteral("Tunemesa"));
    banner->frameDue(0); // hidden: nothing scrolls
    EXPECT_EQ(banner->offset(), 120);

    banner->setFrameInterval(60 * 60 * 1000);
    window.show();
    ASSERT_TRUE(banner->isScrolling());
    banner->frameDue(5); // an hour early
    EXPECT_EQ(banner->offset(), 120);
    banner->frameDue(60 * 60 * 1000); // within the slack
    EXPECT_EQ(banner->offset(), 119);
    banner->frameDue(5); // just drawn: the next is an hour away again
    EXPECT_EQ(banner->offset(), 119);
    EXPECT_TRUE(banner->isScrolling());
}

TEST(ScrollingBanner, PaintsTheTextInItsColours)
{
    platform::ScrollingBanner banner;
    banner.resize(200, 30);
    QPalette palette = banner.palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(192, 192, 192));
    banner.setPalette(palette);
    QFont font = banner.font();
    font.setPixelSize(20);
    banner.setFont(font);
    banner.setText(QStringLiteral("MMMM"));
    banner.setStep(200); // text at the left edge after one wrap-free frame
    banner.advance();
    const QImage image = banner.grab().toImage();
    bool silver = false;
    for (int x = 0; x < 60 && !silver; ++x)
        for (int y = 0; y < 30 && !silver; ++y)
            silver = image.pixelColor(x, y) == QColor(192, 192, 192);
    EXPECT_TRUE(silver);
    EXPECT_EQ(image.pixelColor(199, 0), QColor(Qt::black));
}

} // namespace
