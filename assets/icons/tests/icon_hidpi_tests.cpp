// The programs' icons for screens of ratio 2: each size of the theme also drawn at twice the
// pixels, in the theme's "@2" folder, as the drawing made straight at 2x (the 1x files are checked
// against the drawings in icon_tests.cpp).
#include "assets/icons/ProgramIcons.h"

#include "platform/testing/PictureChecks.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The icon drawn with a painter scaled to `size` pixels and then by `ratio`.
QImage drawnAt(const icons::Drawing& d, int size, qreal ratio)
{
    return testing_support::drawnDirectly(QSize(size, size), ratio, QImage::Format_ARGB32_Premultiplied,
        Qt::transparent,
        [&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.scale(double(size) / icons::kCanvas, double(size) / icons::kCanvas);
            for (const icons::Shape& s : d.shapes) {
                p.setBrush(s.fill);
                if (s.kind == icons::Shape::Kind::Polygon)
                    p.drawPolygon(s.points);
                else if (s.kind == icons::Shape::Kind::Ellipse)
                    p.drawEllipse(s.box);
                else if (s.cornerRadius > 0)
                    p.drawRoundedRect(s.box, s.cornerRadius, s.cornerRadius);
                else
                    p.drawRect(s.box);
            }
        })
        .convertToFormat(QImage::Format_ARGB32);
}

TEST(IconsAt2x, TheThemeHoldsEverySizeDrawnStraightAtTwiceThePixels)
{
    const QString tree = QStringLiteral(ICON_BUILD_DIR "/");
    for (const icons::Drawing& d : icons::programIcons())
        for (int size : icons::kPixelSizes) {
            SCOPED_TRACE(d.name.toStdString() + " " + std::to_string(size));
            const QImage plain(tree + icons::pngPath(d.name, size, 1));
            const QImage dense(tree + icons::pngPath(d.name, size, 2));
            ASSERT_EQ(dense.size(), QSize(size, size) * 2);
            EXPECT_EQ(dense.convertToFormat(QImage::Format_ARGB32), drawnAt(d, size, 2));
            const auto enlarged
                = testing_support::pixelDifference(dense, testing_support::enlarged(plain, 2));
            EXPECT_GT(enlarged.mean, 0.1) << "only the 1x icon enlarged";
        }
    EXPECT_EQ(icons::pngPath(QStringLiteral("bricksolo"), 48, 2),
        QStringLiteral("hicolor/48x48@2/apps/bricksolo.png"));
    EXPECT_EQ(icons::pngPath(QStringLiteral("bricksolo"), 48, 1),
        QStringLiteral("hicolor/48x48/apps/bricksolo.png"));
}

} // namespace
