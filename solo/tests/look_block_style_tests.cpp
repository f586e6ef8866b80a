// The block-style choice and its dialog, the built-in block pictures, the picture files the
// player picks, and the game's skin.
#include "platform/core/Application.h"
#include "platform/core/Error.h"
#include "platform/skin/Contrast.h"
#include "platform/skin/SkinEngine.h"
#include "platform/skin/SkinStyle.h"
#include "platform/skin/TextContrast.h"
#include "platform/testing/TestSupport.h"
#include "solo/BlockPictures.h"
#include "solo/BlockStyleChoice.h"
#include "solo/BlockStyleDialog.h"
#include "solo/PictureFiles.h"
#include "solo/Pictures.h"
#include "solo/SoloStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace solo {
namespace {

using testing_support::messageBoxes;

// Tests the block-style feature from the inside out: first the choice object with no widgets, then
// the dialog driven by clicks on controls found by object name, then the pictures and files behind
// it, and last the skin. Tests with a case table build a fresh object or picture per row, so one
// row can't influence the next. Two things outlive a single check: the recorded message boxes,
// which the dialog fixture clears after its tests, and the application style, which the skin test
// installs and drops again within a block.
struct Enabling {
    bool group, styles, selectOther, selectOtherButton;
    bool operator==(const Enabling&) const = default;
};

Enabling enablingOf(const BlockStyleChoice& c)
{
    // The order must follow the struct's declaration: all four members are bool, so a swapped pair
    // would still compile and compare the wrong flags.
    return {c.groupEnabled(), c.stylesEnabled(), c.selectOtherEnabled(), c.selectOtherButtonEnabled()};
}

// Lives in the same namespace as the struct so that gtest finds it by argument-dependent lookup. A
// failed comparison then prints the four flags as 0 or 1 under their names.
std::ostream& operator<<(std::ostream& out, const Enabling& e)
{
    return out << "group " << e.group << " styles " << e.styles << " selectOther " << e.selectOther
               << " button " << e.selectOtherButton;
}

// The enabling rule through a sequence of clicks, from either opening state.
TEST(BlockStyleChoiceTest, EnablingRule)
{
    using Step = std::function<void(BlockStyleChoice&)>;
    const Step useDefault = [](BlockStyleChoice& c) { c.setUseDefault(true); };
    const Step ownLook = [](BlockStyleChoice& c) { c.setUseDefault(false); };
    const Step selectOther = [](BlockStyleChoice& c) { c.setSelectOther(true); };
    // Going back to the radio buttons is expressed as unchecking the own picture; the choice has
    // no separate step for it here.
    const Step radios = [](BlockStyleChoice& c) { c.setSelectOther(false); };
    struct Case {
        const char* what;
        bool pictures;
        std::vector<Step> steps;
        Enabling expected;
    };
    // The button flag follows the own picture's check alone. With own picture and then the default
    // look, the group, the styles and the check box go off, yet the button flag stays true. The
    // dialog still greys the button, because its group box is disabled.
    const Case cases[] = {
        {"opened in picture mode", true, {}, {true, true, true, false}},
        {"opened with the default look", false, {}, {false, false, false, false}},
        {"own picture checked", true, {selectOther}, {true, false, true, true}},
        {"and unchecked again", true, {selectOther, radios}, {true, true, true, false}},
        {"default look chosen", true, {useDefault}, {false, false, false, false}},
        {"own picture, then the default look", true, {selectOther, useDefault}, {false, false, false, true}},
        {"and back: the own picture still checked", true, {selectOther, useDefault, ownLook},
            {true, false, true, true}},
        {"default look left", false, {ownLook}, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockStyleChoice choice(c.pictures);
        // The constructor takes picture mode, the inverse of the default look; this is checked
        // before a step can change it.
        EXPECT_EQ(choice.useDefault(), !c.pictures);
        for (const Step& step : c.steps)
            step(choice);
        EXPECT_EQ(enablingOf(choice), c.expected);
    }
}

// OK copies a picture whatever else was chosen: the own picture wins over the selected style,
// and the default look still takes it.
TEST(BlockStyleChoiceTest, WhatOkGives)
{
    // Style 8 turned upside down. If it equalled a built-in picture, the rows where the own
    // picture beats a style could pass with the wrong one.
    const QImage own = blockPicture(8).mirrored(); // any picture not among the built-in ones
    struct Case {
        const char* what;
        bool pictures;
        int style;
        bool useDefault, selectOther;
        bool picturesAfter;
        QImage picture;
    };
    // Reading the last row: style 2 is selected, then the default look and the own picture are
    // both switched on. The result says no pictures in use, but still carries the own picture and
    // not style 2.
    const Case cases[] = {
        {"untouched", false, 0, true, false, false, blockPicture(1)},
        {"untouched in picture mode", true, 0, false, false, true, blockPicture(1)},
        {"style 4", true, 4, false, false, true, blockPicture(4)},
        {"style 7 with the default look", true, 7, true, false, false, blockPicture(7)},
        {"own picture over style 3", true, 3, false, true, true, own},
        {"own picture with the default look", false, 2, true, true, false, own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockStyleChoice choice(c.pictures);
        // Style 0 marks a row that selects nothing, so the picture expected there, style 1, is the
        // one the choice opens with.
        if (c.style)
            choice.selectStyle(c.style);
        choice.setUseDefault(c.useDefault);
        // Set in every row, including those that don't check the own picture. The style 4 row thus
        // also proves that having an own picture isn't enough to use it.
        choice.setOtherPicture(own);
        choice.setSelectOther(c.selectOther);
        const BlockStyleChoice::Outcome outcome = choice.accept();
        EXPECT_EQ(outcome.blocksArePictures, c.picturesAfter);
        EXPECT_EQ(outcome.blockPicture, c.picture);
    }
    EXPECT_EQ(BlockStyleChoice(true).otherPicture(), blockPicture(1)) << "the own picture starts as style 1";
}

// Fixture for the dialog tests. The record of message boxes is shared by the tests, so it is
// emptied after each one; otherwise the count of exactly one box in the unreadable-picture test
// would depend on what ran before. The folder is new for each test and is removed with the
// fixture.
class BlockStyleDialogTest : public ::testing::Test {
public:
    void TearDown() override { messageBoxes().clear(); }
    template<class T> T* find(const QDialog& dialog, const QString& name) const
    {
        // Searches the whole widget tree by type and object name, so controls nested in the group
        // box are found too. Renaming a control in the dialog, or changing its widget class,
        // breaks these lookups.
        T* found = dialog.findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    QTemporaryDir folder;
};

TEST_F(BlockStyleDialogTest, ControlsAsTheyOpen)
{
    for (bool pictures : {true, false}) {
        SCOPED_TRACE(pictures ? "picture mode" : "default look");
        // The second argument is the function that asks the player for a picture file. It can stay
        // empty here because this test never clicks the button that needs it.
        BlockStyleDialog dialog(pictures, nullptr, nullptr);
        EXPECT_EQ(dialog.objectName(), QStringLiteral("TBlockStyleForm"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("方块式样"));
        EXPECT_EQ(find<QGroupBox>(dialog, "GroupBoxStyle")->title(), QStringLiteral("定义方块式样"));
        EXPECT_EQ(find<QPushButton>(dialog, "SelectOtherBtn")->text(), QStringLiteral("选择其他"));
        EXPECT_TRUE(find<QPushButton>(dialog, "SelectOtherBtn")->isFlat());
        EXPECT_EQ(find<QCheckBox>(dialog, "UseDefault")->text(), QStringLiteral("使用默认式样"));
        EXPECT_EQ(find<QPushButton>(dialog, "OkBtn")->text(), QStringLiteral("确定"));
        EXPECT_TRUE(find<QPushButton>(dialog, "OkBtn")->isDefault());
        EXPECT_EQ(find<QPushButton>(dialog, "CancelBtn")->text(), QStringLiteral("取消"));
        for (int style = 1; style <= BlockStyleCount; ++style) {
            auto* radio = find<QRadioButton>(dialog, QStringLiteral("Style%1").arg(style));
            EXPECT_EQ(radio->isChecked(), style == 1);
            // Qt's isEnabled() also counts the parents, so a radio button inside a disabled group
            // box reports false even if it was never disabled itself.
            EXPECT_EQ(radio->isEnabled(), pictures);
            const auto* image = find<QLabel>(dialog, QStringLiteral("Image%1").arg(style));
            EXPECT_EQ(image->size(), QSize(15, 15));
            // QImage compares unequal when the formats differ, and a pixmap's image has whatever
            // format the platform chose. Converting to RGB32, the format of blockPicture(), leaves
            // only the pixels to compare.
            EXPECT_EQ(image->pixmap().toImage().convertToFormat(QImage::Format_RGB32), blockPicture(style));
        }
        const auto* other = find<QLabel>(dialog, "ImageOther");
        EXPECT_EQ(other->size(), QSize(15, 15));
        EXPECT_EQ(other->pixmap().toImage().convertToFormat(QImage::Format_RGB32), blockPicture(1));
        EXPECT_FALSE(find<QCheckBox>(dialog, "SelectOther")->isChecked());
        EXPECT_EQ(find<QCheckBox>(dialog, "SelectOther")->isEnabled(), pictures);
        // Off in both modes: picture mode opens with the own picture unchecked, and the default
        // look disables the whole group.
        EXPECT_FALSE(find<QPushButton>(dialog, "SelectOtherBtn")->isEnabled());
        EXPECT_EQ(find<QCheckBox>(dialog, "UseDefault")->isChecked(), !pictures);
        EXPECT_EQ(find<QGroupBox>(dialog, "GroupBoxStyle")->isEnabled(), pictures);
    }
}

// The clicks reach the choice and the controls follow it; OK reports it, Cancel nothing.
TEST_F(BlockStyleDialogTest, ClicksAndButtons)
{
    const QString own = folder.filePath(QStringLiteral("own.bmp"));
    // Twice the size of the 15 x 15 box, and in one solid colour, so a single pixel is enough to
    // recognise it at any scale. BMP is lossless here, which allows the exact comparison with the
    // outcome below.
    QImage ownPicture(30, 30, QImage::Format_RGB32);
    ownPicture.fill(QColor(200, 10, 90));
    ASSERT_TRUE(ownPicture.save(own, "BMP"));
    int picks = 0;
    // The lambda stands in for the file dialog: it counts the call and then, through the comma
    // operator, returns the path.
    BlockStyleDialog dialog(
        true, [&](QWidget*) { return ++picks, own; }, nullptr);
    find<QRadioButton>(dialog, "Style6")->click();
    find<QCheckBox>(dialog, "SelectOther")->click();
    EXPECT_FALSE(find<QRadioButton>(dialog, "Style6")->isEnabled());
    // A click on a disabled button does nothing in Qt, so without this check a wrongly disabled
    // button would only show up later as a missing pick.
    ASSERT_TRUE(find<QPushButton>(dialog, "SelectOtherBtn")->isEnabled());
    find<QPushButton>(dialog, "SelectOtherBtn")->click();
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(find<QLabel>(dialog, "ImageOther")->pixmap().toImage().pixelColor(5, 5), QColor(200, 10, 90))
        << "shown stretched in the box";
    find<QCheckBox>(dialog, "UseDefault")->click();
    EXPECT_FALSE(find<QCheckBox>(dialog, "SelectOther")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(dialog, "SelectOtherBtn")->isEnabled()) << "in the disabled group";
    // The outcome stays empty until OK is pressed, which is how a caller tells an accepted dialog
    // from one that was cancelled.
    EXPECT_FALSE(dialog.outcome());
    find<QPushButton>(dialog, "OkBtn")->click();
    ASSERT_TRUE(dialog.outcome());
    EXPECT_FALSE(dialog.outcome()->blocksArePictures);
    // The outcome holds the picture at its full 30 x 30, not a copy cut to the box, and it wins
    // over Style6, clicked earlier.
    EXPECT_EQ(dialog.outcome()->blockPicture, ownPicture);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    BlockStyleDialog cancelled(true, nullptr, nullptr);
    // A style is changed before cancelling, so the empty outcome shows that the change was dropped
    // and not merely that nothing had happened.
    find<QRadioButton>(cancelled, "Style3")->click();
    find<QPushButton>(cancelled, "CancelBtn")->click();
    EXPECT_FALSE(cancelled.outcome());
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

// An own picture that cannot be read is reported and the box keeps what it showed.
TEST_F(BlockStyleDialogTest, UnreadableOwnPicture)
{
    const QString broken = folder.filePath(QStringLiteral("broken.bmp"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Starts with the two-letter BMP signature, but at 13 bytes it is shorter than even the
    // 14-byte BMP file header, so no picture can come out of it.
    file.write("BM not really");
    file.close();
    BlockStyleDialog dialog(
        true, [&](QWidget*) { return broken; }, nullptr);
    find<QCheckBox>(dialog, "SelectOther")->click();
    // The click's error reaches the standard error box, as from the event loop.
    platform::reportErrors([&] { find<QPushButton>(dialog, "SelectOtherBtn")->click(); });
    // Must stop the test on failure, since the next lines index the first recorded box.
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    EXPECT_EQ(messageBoxes().shown[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(messageBoxes().shown[0].text.contains(broken));
    find<QPushButton>(dialog, "OkBtn")->click();
    // The own picture is still checked, so OK returns what its box holds: style 1, the starting
    // picture, untouched by the failed read.
    EXPECT_EQ(dialog.outcome()->blockPicture, blockPicture(1));
}

// The eight pictures: 15 x 15, 24-bit, all different, each recognisably what it is meant to be.
TEST(BlockPicturesTest, EightPicturesOfTheirKind)
{
    // A whole-number brightness with weights 3, 6 and 1, so it runs from 0 to 2550. The limits
    // used below read as tenfold grey levels: 400 is grey 40 and 2000 is grey 200.
    const auto lum = [](QColor c) { return c.red() * 3 + c.green() * 6 + c.blue(); };
    struct Case {
        int style;
        const char* what;
        std::function<bool(const QImage&)> looksRight;
    };
    const Case cases[] = {
        {1, "light blue-violet, darker to the lower right",
            [&](const QImage& i) {
                const QColor mid = i.pixelColor(4, 4);
                return mid.blue() > mid.red() && mid.blue() > mid.green()
                    && lum(mid) > lum(i.pixelColor(11, 11));
            }},
        {2, "light grey, darker to the lower right",
            [&](const QImage& i) {
                const QColor mid = i.pixelColor(4, 4);
                return mid.red() == mid.green() && mid.green() == mid.blue() && mid.red() > 180
                    && lum(mid) > lum(i.pixelColor(11, 11));
            }},
        {3, "pale blue-grey, darker to the lower right",
            [&](const QImage& i) {
                const QColor mid = i.pixelColor(4, 4);
                // The upper limit on blue over red is what makes the picture pale; the check for
                // style 1 has no such limit.
                return mid.blue() > mid.red() && mid.blue() - mid.red() < 60
                    && lum(mid) > lum(i.pixelColor(11, 11));
            }},
        {4, "bright blue with light and dark bevels",
            [&](const QImage& i) {
                // Three points on the middle row: the face in the centre, the light bevel at the
                // left edge and the dark one at the right edge.
                const QColor face = i.pixelColor(7, 7);
                return face.blue() > 200 && face.red() < 80 && lum(i.pixelColor(0, 7)) > lum(face)
                    && lum(i.pixelColor(14, 7)) < lum(face);
            }},
        {5, "a white ball with a dark middle",
            [&](const QImage& i) {
                return lum(i.pixelColor(7, 7)) < 400 && lum(i.pixelColor(3, 7)) > 2000
                    && i.pixelColor(0, 0).green() > i.pixelColor(0, 0).red();
            }},
        {6, "white with a red top-right corner",
            [](const QImage& i) {
                const QColor corner = i.pixelColor(13, 1);
                return i.pixelColor(5, 8) == QColor(252, 252, 252) && corner.red() > 180
                    && corner.green() < 60;
            }},
        {7, "pale green-grey, grained",
            [](const QImage& i) {
                const QColor c = i.pixelColor(6, 6);
                // Two inner pixels must differ, which a flat fill would fail.
                return c.green() >= c.red() && c.green() >= c.blue() && c.green() > 150
                    && i.pixelColor(3, 4) != i.pixelColor(9, 5);
            }},
        {8, "a yellow star on blue",
            [](const QImage& i) {
                const QColor middle = i.pixelColor(7, 8), corner = i.pixelColor(0, 14);
                return middle.red() > 200 && middle.green() > 180 && middle.blue() < 100
                    && corner.blue() > 150 && corner.red() < 60;
            }},
    };
    // Each picture is compared with those before it, so after eight rows all 28 pairs have been
    // checked.
    std::vector<QImage> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage picture = blockPicture(c.style);
        EXPECT_EQ(picture.size(), QSize(15, 15));
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        EXPECT_TRUE(c.looksRight(picture));
        for (const QImage& other : seen)
            EXPECT_NE(picture, other);
        seen.push_back(picture);
    }
    EXPECT_EQ(blockPicture(1), blockPictureStyle1()) << "style 1 is the default block";
    // A number past the last style falls back to style 1.
    EXPECT_EQ(blockPicture(9), blockPictureStyle1());
}

TEST(PictureFilesTest, FilterInQtForm)
{
    EXPECT_EQ(qtNameFilters(QString::fromLatin1(PictureFilter)),
        QStringLiteral("All (*.jpg *.jpeg *.bmp);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
                       "Bitmaps (*.bmp)"));
    // The trailing semicolon must not leave an empty pattern or a stray space before the closing
    // bracket.
    EXPECT_EQ(qtNameFilters(QStringLiteral("所有音乐文件|*.mp3;*.wav;*.mid;")),
        QStringLiteral("所有音乐文件 (*.mp3 *.wav *.mid)"));
}

// JPEG and BMP are read; anything else is refused with a text that names the file.
TEST(PictureFilesTest, ReadsJpegAndBmpOnly)
{
    QTemporaryDir folder;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 255));
    // Returns the path, and the file is closed, hence flushed, as the lambda ends. Checks in here
    // are EXPECT because gtest's ASSERT only works in functions returning void.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // The format is passed explicitly, so a file's name and its content can disagree.
    const auto saved = [&](const char* name, const char* format) {
        const QString path = folder.filePath(QLatin1String(name));
        EXPECT_TRUE(picture.save(path, format));
        return path;
    };
    struct Case {
        const char* what;
        QString path;
        bool readable;
    };
    // Content decides, not the name: a JPEG called .bmp is read, while a PNG called .jpg is
    // refused. The truncated JPEG gives its length of 10 because the bytes contain a zero, where a
    // plain C string would end.
    const Case cases[] = {
        {"JPEG", saved("a.jpg", "JPG"), true},
        {"JPEG named .jpeg", saved("a.jpeg", "JPG"), true},
        {"BMP", saved("a.bmp", "BMP"), true},
        {"JPEG content under a .bmp name", saved("b.bmp", "JPG"), true},
        {"PNG under a .jpg name", saved("c.jpg", "PNG"), false},
        {"truncated JPEG", write("d.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)), false},
        {"text", write("e.bmp", "hello"), false},
        {"empty", write("f.jpg", ""), false},
        {"missing", folder.filePath(QStringLiteral("none.jpg")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.readable) {
            const QImage read = readPictureFile(c.path);
            // Only size and format are compared, since JPEG doesn't keep exact colours.
            EXPECT_EQ(read.size(), QSize(20, 10));
            EXPECT_EQ(read.format(), QImage::Format_RGB32);
            continue;
        }
        try {
            readPictureFile(c.path);
            // Reached only when nothing was thrown, so a file that is wrongly accepted fails the
            // test too.
            ADD_FAILURE() << "read";
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.text().contains(c.path)) << e.text().toStdString();
        }
    }
}

// The game's skin is valid, readable everywhere, and applied to the whole application.
TEST(GameSkinTest, ReadableAndApplied)
{
    const platform::skin::Skin skin = gameSkin();
    EXPECT_EQ(skin.description.name, QStringLiteral("Stackora"));
    // Walks whatever sections the skin describes, so a new section is held to the contrast minimum
    // without touching this test.
    for (const auto& [name, section] : skin.description.sections) {
        SCOPED_TRACE(name.toStdString());
        const QPalette& p = skin.palette(name);
        EXPECT_GE(platform::skin::contrastRatio(p.color(QPalette::WindowText), p.color(QPalette::Window)),
            platform::skin::minimumTextContrast);
        EXPECT_GE(
            platform::skin::contrastRatio(p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)),
            platform::skin::minimumTextContrast);
    }

    {
        // The engine keeps the skin in force for as long as it lives. The block ends its life
        // before the last check, and the dialog, declared after it, is destroyed first.
        const auto engine = applyGameSkin();
        EXPECT_TRUE(qobject_cast<platform::skin::SkinStyle*>(QApplication::style()));
        EXPECT_EQ(QApplication::palette().color(QPalette::Window),
            skin.palette(QStringLiteral("window")).color(QPalette::Window));
        BlockStyleDialog dialog(true, nullptr, nullptr);
        dialog.show();
        // Goes beyond the palette check above by examining the texts of a real dialog under the
        // applied style.
        for (const auto& low : platform::skin::lowContrastTexts(&dialog))
            ADD_FAILURE() << low.widget->objectName().toStdString() << " " << low.ratio;
    }
    EXPECT_FALSE(qobject_cast<platform::skin::SkinStyle*>(QApplication::style())) << "gone with its engine";
}

} // namespace
} // namespace solo
