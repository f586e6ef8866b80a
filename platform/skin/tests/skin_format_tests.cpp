// The `.skn` reader: what a good file gives, and the first fault of a broken one.
#include "platform/core/Error.h"
#include "platform/skin/Skin.h"
#include "platform/skin/SkinFormat.h"
#include "platform/skin/tests/SkinTestFiles.h"

#include <gtest/gtest.h>

using namespace platform::skin;
using skin_test::skinText;

TEST(SkinFormat, ReadsColoursFontsAndPictures)
{
    const QByteArray png = skin_test::pngOf(4, 3, Qt::red);
    const Description d = parseSkinText("\xEF\xBB\xBF; a comment\r\n"
        + skinText("Night Owl",
            "\n[menu]\nfont = DejaVu Sans, 13\n"
            "selection.background = #abc\n"
            "# another comment\n"
            "[banner]\npicture = "
                + png.toBase64() + "\n"));
    EXPECT_EQ(d.name, QStringLiteral("Night Owl"));
    ASSERT_EQ(d.sections.count(QStringLiteral("window")), 1u);
    EXPECT_EQ(d.sections.at(QStringLiteral("window")).background, Rgb(0x102030));
    EXPECT_EQ(d.sections.at(QStringLiteral("list")).text, Rgb(0x00ff00));
    const Section& menu = d.sections.at(QStringLiteral("menu"));
    EXPECT_EQ(menu.selectionBackground, Rgb(0xaabbcc));
    EXPECT_EQ(menu.font, (FontSpec {QStringLiteral("DejaVu Sans"), 13}));
    EXPECT_EQ(d.sections.at(QStringLiteral("banner")).picture, png);
    EXPECT_EQ(pngSize(png), (std::pair<int, int>(4, 3)));
}

TEST(SkinFormat, BuiltInSkinParsesAndCoversEveryKind)
{
    const Skin& skin = builtInSkin();
    EXPECT_EQ(skin.description.name, QStringLiteral("Tunedeck"));
    for (const char* kind : kindNames)
        EXPECT_EQ(skin.description.sections.count(QString::fromLatin1(kind)), 1u) << kind;
    // The banner's silver and the playlist's lime stay in the built-in look.
    EXPECT_EQ(skin.palette(QStringLiteral("banner")).color(QPalette::WindowText), QColor(0xc0, 0xc0, 0xc0));
    EXPECT_EQ(skin.palette(QStringLiteral("list")).color(QPalette::Text), QColor(0, 0xff, 0));
}

struct BrokenText {
    const char* what;
    QByteArray bytes;
    const char* message; // a part of the error text
};

class SkinFormatBroken : public ::testing::TestWithParam<BrokenText> { };

TEST_P(SkinFormatBroken, ReportsTheFault)
{
    try {
        parseSkinText(GetParam().bytes);
        FAIL() << "accepted: " << GetParam().what;
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.text().contains(QString::fromUtf8(GetParam().message))) << e.text().toStdString();
    }
}

const QByteArray goodSkin = skinText();

INSTANTIATE_TEST_SUITE_P(Table, SkinFormatBroken,
    ::testing::Values(BrokenText {"empty", "", "section [skin] with format and name is missing"},
        BrokenText {"truncated", goodSkin.first(goodSkin.indexOf("text = #f0") + 9), "line 7: \"#f\""},
        BrokenText {"truncated before window text", goodSkin.first(goodSkin.indexOf("text = #f0")),
            "section [window] with background and text is missing"},
        BrokenText {"format 2", "[skin]\nformat = 2\nname = x\n", "format \"2\" is not known"},
        BrokenText {
            "no name", "[skin]\nformat = 1\n[window]\nbackground=#000\ntext=#fff\n", "format and name"},
        BrokenText {"unknown key", skinText("x", "[button]\ncolour = #fff\n"), "unknown key \"colour\""},
        BrokenText {"unknown skin key", "[skin]\nformat=1\nname=x\nversion=3\n",
            "unknown key \"version\" in section [skin]"},
        BrokenText {"bad colour", skinText("x", "[menu]\ntext = red\n"), "\"red\" is not a colour"},
        BrokenText {"bad font", skinText("x", "[menu]\nfont = Sans\n"), "is not a font"},
        BrokenText {"font too big", skinText("x", "[menu]\nfont = Sans, 400\n"), "is not a font"},
        BrokenText {
            "key before section", "name = x\n" + goodSkin, "line 1: \"name\" stands before any section"},
        BrokenText {"duplicate key", skinText("x", "[menu]\ntext=#fff\nTEXT=#000\n"), "appears twice"},
        BrokenText {"duplicate section", skinText("x", "[list]\n"), "section [list] appears twice"},
        BrokenText {"odd section name", skinText("x", "[Bad Name]\n"), "is not a section name"},
        BrokenText {"open section", skinText("x", "[menu\n"), "must end with ]"},
        BrokenText {"no equals", skinText("x", "[menu]\ntext #fff\n"), "expected key = value"},
        BrokenText {"NUL byte", goodSkin + QByteArray("\0x", 2), "not a text file"},
        BrokenText {"not UTF-8", goodSkin + "\xff\xfe\n", "not UTF-8"},
        BrokenText {"picture not Base64", skinText("x", "[panel]\npicture = ***\n"), "not Base64"},
        BrokenText {"picture not PNG",
            skinText("x", "[panel]\npicture = " + QByteArray("GIF89a..").toBase64() + "\n"),
            "not a PNG picture"},
        BrokenText {"huge picture",
            skinText(
                "x", "[panel]\npicture = " + skin_test::pngHeaderClaiming(40000, 30000).toBase64() + "\n"),
            "40000 x 30000 pixels"},
        BrokenText {"too many sections",
            [] {
                QByteArray t = goodSkin;
                for (int i = 0; i < maxSections; ++i)
                    t += "[role" + QByteArray::number(i) + "]\n";
                return t;
            }(),
            "more than 32 sections"},
        BrokenText {"too large", QByteArray(maxFileBytes + 1, ';'), "larger than"}),
    [](const auto& info) {
        std::string name;
        for (char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(SkinFormat, PngSizeRejectsWhatIsNoPng)
{
    EXPECT_FALSE(pngSize(""));
    EXPECT_FALSE(pngSize(QByteArray(40, 'x')));
    EXPECT_EQ(pngSize(skin_test::pngHeaderClaiming(0xffffffffu, 7)), (std::pair<int, int>(1 << 30, 7)));
}

TEST(SkinFormat, PictureThatPassesTheHeaderButCannotBeDecodedFailsWhilePreparing)
{
    const QByteArray text
        = skinText("x", "[panel]\npicture = " + skin_test::pngHeaderClaiming(20, 20).toBase64() + "\n");
    const Description d = parseSkinText(text); // the header alone looks fine
    EXPECT_THROW(prepareSkin(d), platform::Error);
}
