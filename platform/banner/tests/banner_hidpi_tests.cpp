// The banner's text on screens of ratio 1 and 2: rendered at the ratio of the banner's screen, again
// when its window moves, and shown as the text drawn straight at that ratio.
#include "platform/banner/ScrollingBanner.h"
#include "platform/testing/PictureChecks.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <gtest/gtest.h>

using platform::ScrollingBanner;
using namespace testing_support;

namespace {

QImage pixels(QImage image)
{
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The banner as it should look: its background, and its text at its left edge, cut at the text's
// width as the banner renders it.
QImage drawnBanner(const ScrollingBanner& banner, qreal ratio)
{
    const QColor background = banner.palette().color(QPalette::Window);
    return pixels(drawnDirectly(
        banner.size(), ratio, QImage::Format_ARGB32_Premultiplied, background, [&](QPainter& p) {
            const int textWidth = std::max(1, QFontMetrics(banner.font()).horizontalAdvance(banner.text()));
            const QRect text(banner.offset(), 0, textWidth, banner.height());
            p.setClipRect(text);
            p.setFont(banner.font());
            p.setPen(banner.palette().color(QPalette::WindowText));
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, banner.text());
        }));
}

// The text rendered into a pixmap and copied from it is the text drawn in place: alike to the pixel
// here; a glyph edge a step apart is allowed (a mean under 0.1 per channel), the 1x banner enlarged
// is off by far more.
constexpr int Largest = 64;
constexpr double Mean = 0.1;

TEST(BannerOnTwoScreens, TheTextIsRenderedAtTheRatioOfItsScreen)
{
    QScreen* plain = screenOfRatio(1);
    QScreen* dense = screenOfRatio(2);
    ASSERT_TRUE(plain && dense) << "runs on two offscreen screens (ctest sets QT_QPA_PLATFORM)";
    QWidget window;
    window.resize(300, 100);
    auto* banner = new ScrollingBanner(&window);
    banner->setGeometry(10, 10, 160, 24);
    banner->setFrameInterval(0);
    qint64 clock = 0;
    banner->setClock([&] { return clock; });
    banner->setText(QStringLiteral("Tunemesa 的标题"));
    clock = 3000; // 60 pixels in: the text stands inside the banner
    window.show();

    QImage first;
    for (QScreen* screen : {plain, dense, plain}) {
        const qreal ratio = screen->devicePixelRatio();
        SCOPED_TRACE(ratio);
        ASSERT_TRUE(moveToScreen(&window, screen));
        const QImage shown = pixels(banner->grab().toImage());
        ASSERT_EQ(shown.size(), banner->size() * ratio);
        EXPECT_EQ(banner->offset(), 100);
        const PixelDifference d = pixelDifference(shown, drawnBanner(*banner, ratio));
        EXPECT_LE(d.largest, Largest);
        EXPECT_LT(d.mean, Mean);
        if (ratio == 1 && first.isNull())
            first = shown;
        else if (ratio == 1)
            EXPECT_EQ(shown, first) << "back on the 1x screen, every pixel as before";
        else
            EXPECT_GT(pixelDifference(shown, pixels(enlarged(first, 2))).mean, 4 * Mean) << "only enlarged";
    }
}

} // namespace
