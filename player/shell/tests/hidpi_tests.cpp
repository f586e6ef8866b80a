// The player's own pictures for screens of ratio 2: the window icon and the menu icons give a
// picture drawn at twice the pixels, as the drawing made straight at 2x; at 1x every pixel stays.
#include "player/shell/MenuIcons.h"
#include "player/shell/ProgramIcon.h"

#include "platform/testing/PictureChecks.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace player {
namespace {

using testing_support::drawnDirectly;
using testing_support::pixelFingerprint;

QImage pixels(const QPixmap& pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    return image;
}

TEST(ProgramIconAt2x, OneXStaysAndTwoXIsDrawnStraightAtTwiceThePixels)
{
    const QIcon icon = programIcon();
    // Fingerprints of the icon as it was drawn before it had a 2x picture: at 32 pixels and as the
    // icon scales it down.
    const struct {
        int size;
        const char* fingerprint;
    } pinned[] = {{16, "16x16:dbf3a55e3fb3a1aa"}, {22, "22x22:160491523dec6a83"},
        {24, "24x24:d54db4a5584fe329"}, {32, "32x32:438030bfb8cb67f5"}};
    for (const auto& p : pinned)
        EXPECT_EQ(
            pixelFingerprint(icon.pixmap(QSize(p.size, p.size), 1.0).toImage()), QLatin1String(p.fingerprint))
            << p.size;

    const QPixmap twice = icon.pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(twice.size(), QSize(64, 64));
    const QImage direct = drawnDirectly(
        QSize(32, 32), 2, QImage::Format_ARGB32_Premultiplied, Qt::transparent, paintProgramIcon);
    EXPECT_EQ(pixels(twice), direct.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(
        pixels(QPixmap::fromImage(programIconPicture(2))), direct.convertToFormat(QImage::Format_ARGB32));
}

TEST(MenuIconsAt2x, AreDrawnForTheRatioAsked)
{
    for (int g = int(MenuGlyph::Add); g <= int(MenuGlyph::Loop); ++g) {
        SCOPED_TRACE(g);
        const QIcon icon = menuIcon(MenuGlyph(g));
        for (qreal ratio : {1.0, 2.0}) {
            const QPixmap shown = icon.pixmap(QSize(16, 16), ratio);
            EXPECT_EQ(shown.size(), QSize(16, 16) * ratio);
            const QImage direct = drawnDirectly(QSize(16, 16), ratio, QImage::Format_ARGB32_Premultiplied,
                Qt::transparent, [&](QPainter& p) { icon.paint(&p, QRect(0, 0, 16, 16)); });
            EXPECT_EQ(pixels(shown), direct.convertToFormat(QImage::Format_ARGB32)) << ratio;
        }
    }
}

} // namespace
} // namespace player
