// The programs' icons: the drawings, the theme tree the build writes from them, and the player's
// registration of its own icon for the user.
#include "assets/icons/ProgramIcons.h"
#include "assets/icons/UserIcons.h"

#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using icons::Drawing;
using icons::Shape;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields a marker rather than an empty array, so it cannot pass
    // for an empty file in a comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QRectF bounds(const Shape& s)
{
    // A polygon leaves its box unset, so its extent has to come from the points.
    return s.kind == Shape::Kind::Polygon ? s.points.boundingRect() : s.box;
}

TEST(IconDrawings, EachProgramHasOneThatStaysOnItsCanvas)
{
    const std::vector<Drawing> drawings = icons::programIcons();
    QStringList names;
    for (const Drawing& d : drawings) {
        names << d.name;
        ASSERT_FALSE(d.shapes.empty()) << d.name.toStdString();
        for (const Shape& s : d.shapes)
            EXPECT_TRUE(QRectF(0, 0, icons::kCanvas, icons::kCanvas).contains(bounds(s)))
                << d.name.toStdString() << " has a shape outside its canvas";
    }
    // Compares the order as well as the names, so reordering programIcons fails here.
    EXPECT_EQ(names, (QStringList {"tunedeck", "bricksolo", "brickduel"}));
}

TEST(IconDrawings, TheSvgHoldsEveryShapeInOrderWithItsColour)
{
    for (const Drawing& d : icons::programIcons()) {
        QXmlStreamReader xml(icons::svgText(d));
        QStringList fills;
        QString viewBox;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // Every start element other than the root counts as a shape, so an added group or
            // title element would put an extra entry in the list and fail the comparison.
            if (xml.name() == QLatin1String("svg"))
                viewBox = xml.attributes().value(QLatin1String("viewBox")).toString();
            else
                fills << xml.attributes().value(QLatin1String("fill")).toString();
        }
        // atEnd() also turns true on a parse error, so the loop can stop early; this check tells a
        // broken document from a short one.
        ASSERT_FALSE(xml.hasError()) << d.name.toStdString() << ": " << xml.errorString().toStdString();
        EXPECT_EQ(viewBox, QStringLiteral("0 0 256 256"));
        QStringList expected;
        // name() gives "#rrggbb", the same form svgText writes, so the strings can be compared
        // directly.
        for (const Shape& s : d.shapes)
            expected << s.fill.name();
        EXPECT_EQ(fills, expected) << d.name.toStdString();
    }
}

TEST(IconDrawings, RendersFillTheTileAndLeaveTheCornersClear)
{
    for (const Drawing& d : icons::programIcons()) {
        for (int size : icons::kPixelSizes) {
            const QImage image = icons::render(d, size);
            ASSERT_EQ(image.size(), QSize(size, size));
            // The corner pixel lies outside the tile's rounded corner even at 16 pixels, and the
            // centre pixel lies well inside the tile, which makes 0 and 255 exact expectations
            // despite the smoothed edges.
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << d.name.toStdString() << " " << size;
            EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << d.name.toStdString() << " " << size;
        }
    }
    // Told apart at the smallest size, too.
    EXPECT_NE(icons::render(icons::bricksoloIcon(), 16), icons::render(icons::brickduelIcon(), 16));
    EXPECT_NE(icons::render(icons::tunedeckIcon(), 16), icons::render(icons::bricksoloIcon(), 16));
}

TEST(IconTree, TheBuildWroteEveryIconFromTheCurrentDrawings)
{
    // ICON_SIZES comes from the build as a comma-separated list and expands into the initialiser.
    constexpr int cmakeSizes[] = {ICON_SIZES};
    // The form of std::equal with both ends also fails when the lengths differ. It stops the test,
    // since the loop below looks for files by kPixelSizes and would only report confusing misses.
    ASSERT_TRUE(std::equal(std::begin(cmakeSizes), std::end(cmakeSizes), std::begin(icons::kPixelSizes),
        std::end(icons::kPixelSizes)))
        << "the build's size list and icons::kPixelSizes differ";
    const QString tree = QStringLiteral(ICON_BUILD_DIR "/hicolor/");
    for (const Drawing& d : icons::programIcons()) {
        EXPECT_EQ(readFile(tree + QStringLiteral("scalable/apps/%1.svg").arg(d.name)), icons::svgText(d));
        for (int size : icons::kPixelSizes) {
            const QImage png(tree + QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(d.name));
            // PNG is lossless, so the pixels must match exactly. The conversion is there because
            // the reader may pick another pixel format, and images of different formats do not
            // compare equal.
            EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32), icons::render(d, size))
                << d.name.toStdString() << " " << size;
        }
    }
}

// An SVG renderer of its own (Qt's image plug-in) draws the scalable icon as we render the PNGs.
TEST(IconTree, TheScalableIconLooksLikeThePngs)
{
    if (!QImageReader::supportedImageFormats().contains("svg"))
        GTEST_SKIP() << "Qt's SVG image plug-in (libqt6svg6) is not installed";
    constexpr int size = 128;
    for (const Drawing& d : icons::programIcons()) {
        QImageReader reader(QStringLiteral(ICON_BUILD_DIR "/hicolor/scalable/apps/%1.svg").arg(d.name));
        // Set before read(), so that the picture is drawn at 128 pixels rather than at its own
        // 256.
        reader.setScaledSize(QSize(size, size));
        const QImage svg = reader.read().convertToFormat(QImage::Format_ARGB32);
        // A failed read gives a null image of size 0x0; stopping here keeps the pixel loop from
        // reading outside it.
        ASSERT_EQ(svg.size(), QSize(size, size))
            << d.name.toStdString() << ": " << reader.errorString().toStdString();
        const QImage png = icons::render(d, size);
        // Edges are smoothed a little differently (a mean of about 0.15 per channel); a shape 5 %
        // too wide already gives 0.45.
        qint64 difference = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = svg.pixel(x, y), b = png.pixel(x, y);
                // Sums the absolute difference of all four channels. Both images are in plain
                // ARGB32, so the colour values are not multiplied by alpha on either side.
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                    + std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            }
        // Averages over 128 * 128 * 4 = 65536 channel values, so the limit of 0.3 is passed at a
        // total of about 19660.
        EXPECT_LT(double(difference) / (size * size * 4), 0.3) << d.name.toStdString();
    }
}

// Gives each test a fresh temporary data folder, removed again afterwards, so files registered by
// one test cannot satisfy another.
class UserIcons : public ::testing::Test {
protected:
    QTemporaryDir dataHome;

    QString target(const QString& relative) const
    {
        return dataHome.path() + QStringLiteral("/icons/") + relative;
    }

    // Tells whether a file was replaced: a new file renamed over an old one has another inode
    // number, even when the bytes are the same. Gives 0 when the file cannot be examined.
    static ino_t inode(const QString& path)
    {
        struct stat st { };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }
};

TEST_F(UserIcons, ThePlayerCarriesItsOwnIconAtEverySize)
{
    // One SVG plus two PNGs for each of the eight sizes makes 17 paths. They are sorted before the
    // comparison because carriedIconFiles returns a sorted list.
    QStringList expected {QStringLiteral("hicolor/scalable/apps/tunedeck.svg")};
    for (int size : icons::kPixelSizes)
        expected << QStringLiteral("hicolor/%1x%1/apps/tunedeck.png").arg(size)
                 << QStringLiteral("hicolor/%1x%1@2/apps/tunedeck.png").arg(size);
    expected.sort();
    EXPECT_EQ(icons::carriedIconFiles(), expected);
    EXPECT_EQ(icons::carriedIcon(QStringLiteral("hicolor/scalable/apps/tunedeck.svg")),
        icons::svgText(icons::tunedeckIcon()));
}

// Registers into an empty folder, then damages one file, deletes another and leaves a third alone,
// and registers again. The second run must restore the first two without replacing the third.
TEST_F(UserIcons, RegistrationWritesWhatIsMissingOrDifferentAndLeavesTheRest)
{
    icons::registerUserIcons(dataHome.path());
    const QStringList files = icons::carriedIconFiles();
    for (const QString& file : files)
        EXPECT_EQ(readFile(target(file)), icons::carriedIcon(file)) << file.toStdString();

    const QString changed = target(QStringLiteral("hicolor/48x48/apps/tunedeck.png"));
    const QString removed = target(QStringLiteral("hicolor/scalable/apps/tunedeck.svg"));
    const QString kept = target(QStringLiteral("hicolor/16x16/apps/tunedeck.png"));
    {
        QFile f(changed);
        // WriteOnly truncates, so only the short text remains and the file differs in both length
        // and content.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an older icon");
    }
    ASSERT_TRUE(QFile::remove(removed));
    // Taken after the first registration and before the second, so a change can only come from the
    // second.
    const ino_t keptBefore = inode(kept);

    icons::registerUserIcons(dataHome.path());
    for (const QString& file : files)
        EXPECT_EQ(readFile(target(file)), icons::carriedIcon(file)) << file.toStdString();
    EXPECT_EQ(inode(kept), keptBefore) << "an icon already in place was written again";
}

TEST_F(UserIcons, AFolderThatCannotBeMadeIsReported)
{
    // A file where the icons folder should be.
    QFile blocker(dataHome.path() + QStringLiteral("/icons"));
    // Opening for writing creates the file. No folder can be made below a plain file, so creating
    // the icon folders has to fail.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        icons::registerUserIcons(dataHome.path());
        // Reached only if nothing was thrown; without it a silent failure would pass the test.
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        // The message has to name the folder that could not be made, not merely report that
        // something failed.
        EXPECT_TRUE(e.text().contains(dataHome.path() + QStringLiteral("/icons/hicolor")))
            << e.text().toStdString();
    }
}

} // namespace
