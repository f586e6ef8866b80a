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
    // Width and height differ, so that a swap of the two would show in the size check at the end.
    const QByteArray png = skin_test::pngOf(4, 3, Qt::red);
    // Begins with a UTF-8 byte order mark and a comment with a Windows line end; the reader has to
    // get past both, and past both comment signs.
    const Description d = parseSkinText("\xEF\xBB\xBF; a comment\r\n"
        + skinText("Night Owl",
            "\n[menu]\nfont = DejaVu Sans, 13\n"
            "selection.background = #abc\n"
            "# another comment\n"
            "[banner]\npicture = "
                + png.toBase64() + "\n"));
    EXPECT_EQ(d.name, QStringLiteral("Night Owl"));
    // Has to hold before at(), which would throw for a section that is not there.
    ASSERT_EQ(d.sections.count(QStringLiteral("window")), 1u);
    EXPECT_EQ(d.sections.at(QStringLiteral("window")).background, Rgb(0x102030));
    EXPECT_EQ(d.sections.at(QStringLiteral("list")).text, Rgb(0x00ff00));
    const Section& menu = d.sections.at(QStringLiteral("menu"));
    // The short form doubles each digit: #abc stands for aa, bb, cc.
    EXPECT_EQ(menu.selectionBackground, Rgb(0xaabbcc));
    EXPECT_EQ(menu.font, (FontSpec {QStringLiteral("DejaVu Sans"), 13}));
    EXPECT_EQ(d.sections.at(QStringLiteral("banner")).picture, png);
    EXPECT_EQ(pngSize(png), (std::pair<int, int>(4, 3)));
}

TEST(SkinFormat, BuiltInSkinParsesAndCoversEveryKind)
{
    const Skin& skin = builtInSkin();
    EXPECT_EQ(skin.description.name, QStringLiteral("Tunedeck"));
    // Each control kind needs a section of its own in the built-in skin, reported by name if it is
    // missing.
    for (const char* kind : kindNames)
        EXPECT_EQ(skin.description.sections.count(QString::fromLatin1(kind)), 1u) << kind;
    // The banner's silver and the playlist's lime stay in the built-in look.
    EXPECT_EQ(skin.palette(QStringLiteral("banner")).color(QPalette::WindowText), QColor(0xc0, 0xc0, 0xc0));
    EXPECT_EQ(skin.palette(QStringLiteral("list")).color(QPalette::Text), QColor(0, 0xff, 0));
}

// One row of the table below. `what` also becomes part of the test's name, so it must stay
// distinct once its spaces and signs are replaced.
struct BrokenText {
    const char* what;
    QByteArray bytes;
    const char* message; // a part of the error text
};

class SkinFormatBroken : public ::testing::TestWithParam<BrokenText> { };

// A part of the message is compared, and not just that something was thrown, so that a text
// refused for another reason does not pass.
TEST_P(SkinFormatBroken, ReportsTheFault)
{
    try {
        parseSkinText(GetParam().bytes);
        FAIL() << "accepted: " << GetParam().what;
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.text().contains(QString::fromUtf8(GetParam().message))) << e.text().toStdString();
    }
}

// Has no [end] line, which parseSkinText accepts, so each row fails for its own fault.
const QByteArray goodSkin = skinText();

INSTANTIATE_TEST_SUITE_P(Table, SkinFormatBroken,
    ::testing::Values(BrokenText {"empty", "", "缺少含 format 和 name 的 [skin] 节"},
        BrokenText {"truncated", goodSkin.first(goodSkin.indexOf("text = #f0") + 9), "第 7 行：“#f”"},
        BrokenText {"truncated before window text", goodSkin.first(goodSkin.indexOf("text = #f0")),
            "缺少含 background 和 text 的 [window] 节"},
        BrokenText {"format 2", "[skin]\nformat = 2\nname = x\n", "格式“2”无法识别"},
        BrokenText {
            "no name", "[skin]\nformat = 1\n[window]\nbackground=#000\ntext=#fff\n", "format 和 name"},
        BrokenText {
            "unknown key", skinText("x", "[button]\ncolour = #fff\n"), "节 [button] 中有未知的键“colour”"},
        BrokenText {
            "unknown skin key", "[skin]\nformat=1\nname=x\nversion=3\n", "节 [skin] 中有未知的键“version”"},
        BrokenText {"bad colour", skinText("x", "[menu]\ntext = red\n"), "“red”不是颜色"},
        BrokenText {"bad font", skinText("x", "[menu]\nfont = Sans\n"), "不是字体"},
        BrokenText {"font too big", skinText("x", "[menu]\nfont = Sans, 400\n"), "不是字体"},
        BrokenText {"key before section", "name = x\n" + goodSkin, "第 1 行：“name”出现在任何节之前"},
        BrokenText {
            "duplicate key", skinText("x", "[menu]\ntext=#fff\nTEXT=#000\n"), "在节 [menu] 中出现了两次"},
        BrokenText {"duplicate section", skinText("x", "[list]\n"), "节 [list] 出现了两次"},
        BrokenText {"odd section name", skinText("x", "[Bad Name]\n"), "不是有效的节名"},
        BrokenText {"open section", skinText("x", "[menu\n"), "必须以 ] 结尾"},
        BrokenText {"no equals", skinText("x", "[menu]\ntext #fff\n"), "这一行应为“键 = 值”"},
        BrokenText {"NUL byte", goodSkin + QByteArray("\0x", 2), "不是文本文件"},
        BrokenText {"not UTF-8", goodSkin + "\xff\xfe\n", "不是 UTF-8"},
        BrokenText {"picture not Base64", skinText("x", "[panel]\npicture = ***\n"), "不是 Base64"},
        BrokenText {"picture not PNG",
            skinText("x", "[panel]\npicture = " + QByteArray("GIF89a..").toBase64() + "\n"), "不是 PNG 图片"},
        BrokenText {"dense picture without a picture",
            skinText("x", "[panel]\npicture.2x = " + skin_test::pngOf(4, 4, Qt::red).toBase64() + "\n"),
            "第 13 行：节 [panel] 有 picture.2x，却没有 picture"},
        BrokenText {"dense picture of another size",
            skinText("x",
                "[panel]\npicture = " + skin_test::pngOf(3, 2, Qt::red).toBase64()
                    + "\npicture.2x = " + skin_test::pngOf(6, 5, Qt::red).toBase64() + "\n"),
            "第 14 行：picture.2x 为 6 × 5 像素，应为 picture 的两倍：6 × 4 像素"},
        BrokenText {"huge picture",
            skinText(
                "x", "[panel]\npicture = " + skin_test::pngHeaderClaiming(40000, 30000).toBase64() + "\n"),
            "40000 × 30000 像素"},
        BrokenText {"too many sections",
            [] {
                // Adds maxSections sections to those already in goodSkin, so the limit is passed
                // whichever of them are counted.
                QByteArray t = goodSkin;
                for (int i = 0; i < maxSections; ++i)
                    t += "[role" + QByteArray::number(i) + "]\n";
                return t;
            }(),
            "节多于 32 个"},
        BrokenText {
            "text after end", skinText("x", "[end]\n[menu]\ntext = #fff\n"), "[end] 之后不能再有内容"},
        BrokenText {"too large", QByteArray(maxFileBytes + 1, ';'), "文件大于"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "format 2"
        // becomes "format_2".
        std::string name;
        // isalnum is undefined for negative values, which a plain char can have, hence the cast to
        // unsigned char.
        for (char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(SkinFormat, PngSizeRejectsWhatIsNoPng)
{
    EXPECT_FALSE(pngSize(""));
    // Longer than the 33 bytes pngHeaderClaiming writes, so it is refused for its content and not
    // for its length.
    EXPECT_FALSE(pngSize(QByteArray(40, 'x')));
    // A width that does not fit an int is capped at 2^30 instead of turning negative; the height
    // of 7 passes unchanged.
    EXPECT_EQ(pngSize(skin_test::pngHeaderClaiming(0xffffffffu, 7)), (std::pair<int, int>(1 << 30, 7)));
}

TEST(SkinFormat, PictureThatPassesTheHeaderButCannotBeDecodedFailsWhilePreparing)
{
    // 20 by 20 is small enough for the size limits, so the missing pixel data is all that is
    // wrong.
    const QByteArray text
        = skinText("x", "[panel]\npicture = " + skin_test::pngHeaderClaiming(20, 20).toBase64() + "\n");
    const Description d = parseSkinText(text); // the header alone looks fine
    EXPECT_THROW(prepareSkin(d), platform::Error);
}

// A skin file is whole or refused: its last line is [end], so wherever a copy was cut short the
// reader says so before anything else.
TEST(SkinFile, WholeFilesEndWithTheirEndLine)
{
    const QByteArray body = skinText("Whole");
    const Description expected = parseSkinText(body);
    // The end line may lack its line break or have spaces around and inside the brackets, and
    // blank lines and comments may follow it.
    for (const QByteArray& whole :
        {body + "[end]\n", body + "[end]", body + "  [ end ]  \r\n\n; done\n# ok\n\n"})
        EXPECT_EQ(parseSkinFile(whole), expected) << whole.toStdString();
    // Texts built into a program may leave the line out.
    EXPECT_EQ(parseSkinText(body + "[end]\n"), expected);

    // Nothing at all, no end line, an end line without its bracket, and a section after the end:
    // each counts as incomplete.
    for (const QByteArray& cut : {QByteArray(), body, body + "[end", body + "[end]\n[menu]\n"}) {
        try {
            parseSkinFile(cut);
            ADD_FAILURE() << "accepted: " << cut.toStdString();
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.text().startsWith(QString::fromUtf8("文件不完整"))) << e.text().toStdString();
        }
    }
}

TEST(SkinFile, EveryCutOfAShippedSkinIsRefused)
{
    for (const QString& path : skin_test::shippedSkinFiles()) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        // The uncut file must pass first, or the refusals below would prove nothing about the
        // cuts.
        ASSERT_NO_THROW(parseSkinFile(whole));
        // Every cut that loses any part of the end line; what follows it is its line end alone.
        const qsizetype wholeFrom = whole.lastIndexOf("[end]") + 5;
        // With a single line break after the end line, the one cut the loop leaves out drops only
        // that break, and such a file is still whole.
        ASSERT_EQ(whole.sliced(wholeFrom), "\n");
        // The longest cut keeps wholeFrom - 1 bytes and ends in "[end".
        for (qsizetype size = 0; size < wholeFrom; ++size) {
            try {
                parseSkinFile(whole.first(size));
                ADD_FAILURE() << "a cut at " << size << " bytes was accepted";
            } catch (const platform::Error& e) {
                // The message must begin this way even if the cut falls inside a colour or a
                // picture, so the end line has to be looked for before the rest is parsed.
                EXPECT_TRUE(e.text().startsWith(QString::fromUtf8("文件不完整"))) << size;
            }
        }
    }
}
