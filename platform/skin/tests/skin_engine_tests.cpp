// The skin engine: the built-in skin from the start, all-or-nothing loads, re-skinning windows
// that already exist, roles, and controls tagged 99 left alone.
#include "platform/core/Error.h"
#include "platform/skin/SkinEngine.h"
#include "platform/skin/SkinStyle.h"
#include "platform/skin/TextContrast.h"
#include "platform/skin/tests/SkinTestFiles.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace platform::skin;
using skin_test::skinFile;
using skin_test::writeFile;

namespace {

// A window with one control of each kind the player's window has.
struct SampleWindow {
    // Owns the whole tree: each widget below ends up as a descendant of this window, so the raw
    // pointers stay valid as long as the struct lives and must not be deleted.
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
    QMenu* menu = nullptr;
    QMenu* popup = nullptr;
    QPushButton* button = nullptr;
    QListWidget* list = nullptr;
    QScrollBar* bar = nullptr;
    QLabel* label = nullptr;
    QFrame* banner = nullptr;
    QLabel* bannerText = nullptr;
    QPushButton* plainButton = nullptr;
    QFrame* display = nullptr;
    QLabel* time = nullptr;
    QLabel* volume = nullptr;

    SampleWindow()
    {
        menu = window->menuBar()->addMenu(QStringLiteral("文件"));
        menu->addAction(QStringLiteral("载入文件(&O)"));
        // A menu that hangs on no menu bar, so that tests can tell whether such popups are skinned
        // as well.
        popup = new QMenu(window.get());
        popup->addAction(QStringLiteral("添加"));
        auto* client = new QWidget;
        auto* layout = new QVBoxLayout(client);
        label = new QLabel(QStringLiteral("音量:50%"));
        button = new QPushButton(QStringLiteral("play"));
        list = new QListWidget;
        list->addItem(QStringLiteral("song.mp3"));
        bar = new QScrollBar(Qt::Horizontal);
        banner = new QFrame;
        // The role names the skin section for this frame. The label inside has no role and takes
        // its text colour through the frame.
        banner->setProperty("skinRole", QStringLiteral("banner"));
        bannerText = new QLabel(QStringLiteral("Vesk"), banner);
        plainButton = new QPushButton(QStringLiteral("tag 99"));
        // The engine leaves a control with this tag in the platform's look, so this button is the
        // counterpart to the skinned one.
        plainButton->setProperty("tag", 99);
        display = new QFrame;
        display->setFrameStyle(QFrame::Panel | QFrame::Raised);
        display->setProperty("skinRole", QStringLiteral("display"));
        auto* displayLayout = new QVBoxLayout(display);
        time = new QLabel(QStringLiteral("00:00"));
        time->setProperty("skinRole", QStringLiteral("time"));
        volume = new QLabel(QStringLiteral("音量:50%"));
        displayLayout->addWidget(time);
        displayLayout->addWidget(volume);
        // The layout is already installed on client, so addWidget makes client the parent of each
        // control; setCentralWidget then hands client to the window, which completes the
        // ownership.
        for (QWidget* w :
            std::initializer_list<QWidget*> {label, button, list, bar, banner, display, plainButton})
            layout->addWidget(w);
        window->setCentralWidget(client);
        window->resize(300, 400);
        window->show();
        // The popup is never shown, and Qt puts off polishing until a widget is first shown, so it
        // is forced here.
        popup->ensurePolished();
    }
};

class SkinEngineTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is written when the
    // folder could not be made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString file(const QString& name) const { return dir.filePath(name); }

    // Each test gets a fresh folder, removed together with its files when the fixture goes, so
    // equal file names in two tests do not clash.
    QTemporaryDir dir;
};

// Reads the resolved palette, inherited entries included. The role has to suit the widget: labels
// and menus use WindowText, lists Text, and button faces Button.
QColor textOf(const QWidget* w, QPalette::ColorRole role = QPalette::WindowText)
{
    return w->palette().color(role);
}

} // namespace

TEST_F(SkinEngineTest, BuiltInSkinIsActiveFromTheStart)
{
    // Made before the engine, so the checks below show that constructing the engine reaches
    // widgets that already exist.
    SampleWindow sample;
    SkinEngine engine;
    EXPECT_TRUE(engine.isActive());
    // The built-in skin is compiled in, so no path is reported while it is active.
    EXPECT_TRUE(engine.currentSkinFile().isEmpty());
    EXPECT_NE(qobject_cast<SkinStyle*>(QApplication::style()), nullptr);
    const Skin& skin = builtInSkin();
    EXPECT_EQ(
        textOf(sample.list, QPalette::Text), skin.palette(QStringLiteral("list")).color(QPalette::Text));
    EXPECT_EQ(textOf(sample.button, QPalette::Button),
        skin.palette(QStringLiteral("button")).color(QPalette::Button));
    EXPECT_EQ(textOf(sample.menu), skin.palette(QStringLiteral("menu")).color(QPalette::WindowText));
    EXPECT_EQ(textOf(sample.bannerText), QColor(0xc0, 0xc0, 0xc0)); // silver, through the banner role
    // A QFrame does not fill its background by default, so without this flag the window would show
    // through the banner.
    EXPECT_TRUE(sample.banner->autoFillBackground());
    EXPECT_TRUE(lowContrastTexts(sample.window.get()).isEmpty());
}

TEST_F(SkinEngineTest, LoadedSkinReskinsExistingWindowsMenusAndPopups)
{
    SampleWindow sample;
    SkinEngine engine;
    // skinFile supplies [window] with text #f0f0f0 and [list] with text #00ff00; the extra lines
    // add the menu's yellow and the banner's orange.
    writeFile(file(QStringLiteral("blue.skn")),
        skinFile("Blue", "[menu]\nbackground = #000080\ntext = #ffff00\n[banner]\ntext = #ff8800\n"));
    // Attached after the engine is built, so it counts only the load: one signal, however many
    // widgets change.
    QSignalSpy changed(&engine, &SkinEngine::skinChanged);
    ASSERT_TRUE(engine.loadSkinFile(file(QStringLiteral("blue.skn"))));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(engine.currentSkinName(), QStringLiteral("Blue"));
    EXPECT_EQ(engine.currentSkinFile(), QFileInfo(file(QStringLiteral("blue.skn"))).absoluteFilePath());
    EXPECT_EQ(textOf(sample.menu), QColor(0xff, 0xff, 0));
    EXPECT_EQ(textOf(sample.popup), QColor(0xff, 0xff, 0));
    EXPECT_EQ(textOf(sample.window->menuBar()), QColor(0xff, 0xff, 0));
    // The list's green and the label's light grey come from the sections skinFile writes by
    // itself, which shows that the load replaces the whole look and not just the menu.
    EXPECT_EQ(textOf(sample.list, QPalette::Text), QColor(0, 0xff, 0));
    EXPECT_EQ(textOf(sample.label), QColor(0xf0, 0xf0, 0xf0));
    EXPECT_EQ(textOf(sample.bannerText), QColor(0xff, 0x88, 0));

    // A window made after the change gets the new skin too.
    QMenu later;
    // An unshown menu has not been polished yet, so its palette would not show the skin.
    later.ensurePolished();
    EXPECT_EQ(textOf(&later), QColor(0xff, 0xff, 0));
}

TEST_F(SkinEngineTest, BrokenOrMissingFilesLeaveTheCurrentSkin)
{
    SampleWindow sample;
    SkinEngine engine;
    writeFile(file(QStringLiteral("good.skn")), skinFile("Good", "[menu]\ntext = #ffff00\n"));
    ASSERT_TRUE(engine.loadSkinFile(file(QStringLiteral("good.skn"))));
    // Kept by address: if the engine built a new style after a failed load, the comparison in the
    // loop would see another pointer.
    QStyle* const style = QApplication::style();
    const QColor menuText = textOf(sample.menu);

    // Valid on its own and it would turn the menu cyan, so a load applied in part would show up as
    // a changed menu colour.
    const QByteArray good = skinFile("Broken", "[menu]\ntext = #00ffff\n");
    // The cases fail at different stages. Dropping 3 bytes leaves "[en" of the end line, wrong
    // fields and values fail in the parser, and the 16 by 16 picture has a plausible header but no
    // pixels to decode.
    const struct {
        const char* name;
        QByteArray bytes;
    } broken[] = {
        {"truncated.skn", good.first(good.size() - 3)},
        {"wrong-field.skn", skinFile("Broken", "[menu]\ncolour = #00ffff\n")},
        {"wrong-value.skn", skinFile("Broken", "[menu]\ntext = cyan\n")},
        {"huge-picture.skn",
            skinFile("Broken",
                "[panel]\npicture = " + skin_test::pngHeaderClaiming(20000, 20000).toBase64() + "\n")},
        {"undecodable-picture.skn",
            skinFile(
                "Broken", "[panel]\npicture = " + skin_test::pngHeaderClaiming(16, 16).toBase64() + "\n")},
        {"binary.skn", QByteArray::fromHex("00ff10ee") + good},
        {"empty.skn", ""},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.name);
        const QString path = file(QString::fromLatin1(b.name));
        writeFile(path, b.bytes);
        // Caught by hand instead of with EXPECT_THROW because the message is checked too;
        // ADD_FAILURE is reached only when nothing was thrown.
        try {
            engine.loadSkinFile(path);
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            // Only the start is compared, with the path in native separators, since the reason
            // after the colon differs from case to case.
            EXPECT_TRUE(e.text().startsWith(
                QStringLiteral("皮肤文件“%1”无法使用：").arg(QDir::toNativeSeparators(path))))
                << e.text().toStdString();
        }
        EXPECT_EQ(engine.currentSkinName(), QStringLiteral("Good"));
        EXPECT_EQ(QApplication::style(), style); // never re-applied
        EXPECT_EQ(textOf(sample.menu), menuText);
    }

    // A file that does not exist: no error, nothing changes.
    EXPECT_FALSE(engine.loadSkinFile(file(QStringLiteral("missing.skn"))));
    EXPECT_THROW(engine.loadSkinFile(dir.path()), platform::Error); // a folder is no skin file
    EXPECT_EQ(engine.currentSkinName(), QStringLiteral("Good"));
    EXPECT_EQ(QApplication::style(), style);
}

TEST_F(SkinEngineTest, ControlTaggedNinetyNineStaysUnskinned)
{
    // Read before the engine is made, so that it holds the colours without a skin.
    const QPalette plain = QApplication::palette();
    SampleWindow sample;
    SkinEngine engine;
    EXPECT_EQ(textOf(sample.plainButton, QPalette::Button), plain.color(QPalette::Button));
    EXPECT_EQ(textOf(sample.plainButton, QPalette::ButtonText), plain.color(QPalette::ButtonText));
    // Guards the two checks above: if the skin's button face equalled the plain one, they would
    // pass even for a skinned button.
    EXPECT_NE(textOf(sample.button, QPalette::Button), plain.color(QPalette::Button));

    // The face picture is drawn on skinned buttons only.
    writeFile(file(QStringLiteral("red.skn")),
        skinFile("Red", "[button]\npicture = " + skin_test::pngOf(8, 8, Qt::red).toBase64() + "\n"));
    ASSERT_TRUE(engine.loadSkinFile(file(QStringLiteral("red.skn"))));
    // The text is cleared so that no letter covers the middle pixel. The centre is worked out from
    // the image and not from 60 by 30, because grab may return more pixels on a scaled display.
    auto centre = [](QPushButton* b) {
        b->setText({});
        b->resize(60, 30);
        const QImage image = b->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    EXPECT_EQ(centre(sample.button), QColor(Qt::red));
    EXPECT_NE(centre(sample.plainButton), QColor(Qt::red));
}

TEST_F(SkinEngineTest, SwitchingOffGivesBackTheProgramsOwnColours)
{
    SampleWindow sample;
    QPalette own = sample.list->palette();
    // A colour that neither the built-in skin's list nor a usual platform palette has, so meeting
    // it again later shows that the program's own palette was put back.
    own.setColor(QPalette::Text, QColor(1, 2, 3));
    sample.list->setPalette(own);
    const QPalette labelBefore = sample.label->palette();

    SkinEngine engine;
    // The skin wins over a palette the program set itself, for as long as the engine is active.
    EXPECT_EQ(textOf(sample.list, QPalette::Text), QColor(0, 0xff, 0));
    engine.setActive(false);
    EXPECT_EQ(qobject_cast<SkinStyle*>(QApplication::style()), nullptr);
    EXPECT_EQ(textOf(sample.list, QPalette::Text), QColor(1, 2, 3));
    // The engine turned this flag on for the banner, so it has to take it back as well as the
    // palette.
    EXPECT_FALSE(sample.banner->autoFillBackground());
    EXPECT_EQ(textOf(sample.label), labelBefore.color(QPalette::WindowText));

    // A second round: the skin must cover the restored colour again, just as it did at the start.
    engine.setActive(true);
    EXPECT_EQ(textOf(sample.list, QPalette::Text), QColor(0, 0xff, 0));
}

TEST_F(SkinEngineTest, RoleMissingFromTheSkinFallsBackToTheKind)
{
    SampleWindow sample;
    SkinEngine engine;
    writeFile(file(QStringLiteral("plain.skn")), skinFile("Plain")); // no [banner]
    ASSERT_TRUE(engine.loadSkinFile(file(QStringLiteral("plain.skn"))));
    // The frame still carries its role, but a role without a section in the current skin resolves
    // to the section of the widget's kind.
    EXPECT_EQ(sectionFor(sample.banner, engine.currentSkin()), QStringLiteral("window"));
    // The text colour of [window] in skinFile, which the label now gets through the banner's
    // fallback.
    EXPECT_EQ(textOf(sample.bannerText), QColor(0xf0, 0xf0, 0xf0));
}

TEST_F(SkinEngineTest, EveryShippedSkinLoadsAndKeepsEveryTextReadable)
{
    const QStringList files = skin_test::shippedSkinFiles();
    SampleWindow sample;
    // Hiding is enough to leave it out, because lowContrastTexts passes over hidden widgets.
    sample.plainButton->hide(); // the platform's own look is not the skin's to judge
    SkinEngine engine;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        // A missing file returns false without an error and keeps the skin before, so going on
        // would judge the wrong skin under this path.
        ASSERT_TRUE(engine.loadSkinFile(path));
        for (const auto& low : lowContrastTexts(sample.window.get()))
            ADD_FAILURE() << low.text.toStdString() << " at " << low.ratio;
        // The sweep above sees only the sections the sample window uses, and only unselected text,
        // so every palette of the skin is checked directly as well.
        for (const auto& [name, palette] : engine.currentSkin().palettes) {
            if (name == QLatin1String("time"))
                continue; // text only: it lies on the display, checked above
            // 4.5 is the WCAG level AA minimum for text of normal size.
            EXPECT_GE(
                contrastRatio(palette.color(QPalette::WindowText), palette.color(QPalette::Window)), 4.5)
                << name.toStdString();
            // Selected text is measured only here, since textColourOf does not look at the
            // highlight roles.
            EXPECT_GE(
                contrastRatio(palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight)),
                4.5)
                << name.toStdString();
        }
    }
    // The built-in skin's file is the one compiled in.
    QFile builtIn(QStringLiteral(BUILT_IN_SKIN_FILE));
    ASSERT_TRUE(builtIn.open(QIODevice::ReadOnly));
    // Compared byte for byte, so an edit to the file that did not reach the compiled text fails
    // here.
    EXPECT_EQ(builtIn.readAll(), builtInSkinText());
}

// An empty check box of a list (the playlist's) stays visible on the list's base in every skin.
TEST_F(SkinEngineTest, AnEmptyListCheckBoxShowsItsOutlineInEverySkin)
{
    SampleWindow sample;
    SkinEngine engine;
    for (const QString& path : skin_test::shippedSkinFiles()) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(engine.loadSkinFile(path));
        QStyleOptionViewItem option;
        // Copies the list's palette, font and state into the option. It also sets the rectangle to
        // the whole list, so the box's own has to be set afterwards.
        option.initFrom(sample.list);
        option.rect = QRect(2, 2, 13, 13);
        // State_Off asks for the unchecked box; initFrom knows nothing of check marks.
        option.state |= QStyle::State_Off | QStyle::State_Enabled;
        // The box covers pixels 2 to 14 of these 17, which leaves a margin of two on each side.
        // The format has no alpha, so each pixel holds the colour as finally seen on the base.
        QImage picture(17, 17, QImage::Format_RGB32);
        const QColor base = option.palette.color(QPalette::Base);
        picture.fill(base);
        QPainter painter(&picture);
        sample.list->style()->drawPrimitive(
            QStyle::PE_IndicatorItemViewItemCheck, &option, &painter, sample.list);
        // Painting has to be finished before the pixels are read.
        painter.end();
        // 1 is the ratio of two equal colours, so an outline that was not drawn leaves it at 1 and
        // fails.
        double strongest = 1;
        // The box starts at row 2; rows 1 to 3 are scanned so that an outline one pixel off still
        // counts. The strongest pixel decides, as softened edges are paler.
        for (int x = 0; x < picture.width(); ++x) // the top edge of the box
            for (int y = 1; y < 4; ++y)
                strongest = std::max(strongest, contrastRatio(picture.pixelColor(x, y), base));
        // 3.0 is the WCAG minimum for parts of controls, lower than the one for text.
        EXPECT_GE(strongest, 3.0);
    }
}

// A shipped skin cut short, as by a copy that stopped, is refused and the skin before stays: the
// look is never half the one and half the other.
TEST_F(SkinEngineTest, ACutShortShippedSkinIsRefusedAndThePreviousSkinStays)
{
    const QString folder = QStringLiteral(SHIPPED_SKINS_DIR);
    SampleWindow sample;
    SkinEngine engine;
    for (const QString& name : {QStringLiteral("contrast.skn"), QStringLiteral("daylight.skn")}) {
        // Loaded anew in each round, because the round before ended with the other skin in use.
        ASSERT_TRUE(engine.loadSkinFile(folder + QStringLiteral("/midnight.skn")));
        // Style and palettes are recorded after midnight is in place, so the comparisons below are
        // with that skin.
        QStyle* const style = QApplication::style();
        const QPalette menu = sample.menu->palette();
        const QPalette list = sample.list->palette();
        QFile shipped(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        const QByteArray whole = shipped.readAll();
        // The last match is wanted, as a comment further up could hold the same characters.
        const qsizetype endLine = whole.lastIndexOf("[end]");
        // From an empty file to one byte short of the closing bracket: endLine drops the whole end
        // line, and endLine + 4 leaves "[end". first() needs cuts within the file, so a shipped
        // skin must have at least 400 bytes.
        for (const qsizetype cut : {qsizetype(0), qsizetype(1), qsizetype(100), qsizetype(400),
                 whole.size() / 2, endLine - 1, endLine, endLine + 4}) {
            SCOPED_TRACE(name.toStdString() + " cut at " + std::to_string(cut));
            const QString path = file(name);
            // Overwrites the file of the cut before, as writeFile truncates.
            writeFile(path, whole.first(cut));
            try {
                engine.loadSkinFile(path);
                ADD_FAILURE() << "no error";
            } catch (const platform::Error& e) {
                EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(path))) << e.text().toStdString();
                // Each cut must be reported as an incomplete file, even where it also leaves a
                // broken value or lacks a section.
                EXPECT_TRUE(e.text().contains(QString::fromUtf8("文件不完整"))) << e.text().toStdString();
            }
            EXPECT_EQ(engine.currentSkinFile(), folder + QStringLiteral("/midnight.skn"));
            EXPECT_EQ(QApplication::style(), style);
            EXPECT_EQ(sample.menu->palette(), menu);
            EXPECT_EQ(sample.list->palette(), list);
        }
        // The whole file is taken.
        writeFile(file(name), whole);
        // Same name and folder as the refused cuts, so it was the missing end and nothing else
        // that made them fail.
        ASSERT_TRUE(engine.loadSkinFile(file(name)));
        // Shows that the palette comparison in the loop can tell the two skins apart.
        EXPECT_NE(sample.menu->palette(), menu);
    }
}

// A drop-down menu has a frame that stands apart from its own background in every skin, so that it
// does not melt into the window behind it (a black menu on a black window).
TEST_F(SkinEngineTest, ADropDownMenuShowsItsFrameInEverySkin)
{
    SampleWindow sample;
    SkinEngine engine;
    for (const QString& path : skin_test::shippedSkinFiles()) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(engine.loadSkinFile(path));
        for (QMenu* menu : {sample.menu, sample.popup}) {
            // These menus are never opened, so they get a size from their entries before being
            // drawn into an image.
            menu->adjustSize();
            const QImage picture = menu->grab().toImage();
            const QColor background = menu->palette().color(QPalette::Window);
            const int w = picture.width();
            const int h = picture.height();
            // The outermost pixel in the middle of each side, away from the corners. For a picture
            // 100 wide and 40 high these are (0, 20), (99, 20), (50, 0) and (50, 39).
            for (const QPoint edge :
                {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
                EXPECT_GE(contrastRatio(picture.pixelColor(edge), background), 3.0)
                    << "at " << edge.x() << "," << edge.y();
        }
    }
}

// The menu bar's extension arrows are our own drawings, in the button text's colour, pointing
// along their bar: Qt's own are picture files, whose reading loads every image plug-in.
TEST_F(SkinEngineTest, MenuBarExtensionArrowsAreDrawnPointingAlongTheirBar)
{
    // Installs the style that draws the arrows, so it must live until the last icon has been
    // fetched.
    SkinEngine engine;
    QWidget bar;
    // Taken from the same widget that is handed to standardIcon, so the expected ink and the drawn
    // one follow one palette.
    const QColor ink = bar.palette().color(QPalette::ButtonText);
    struct Case {
        QStyle::StandardPixmap icon;
        QRect pointingHalf;
        QRect otherHalf;
    };
    // Strips along two opposite edges of a 16 by 16 picture. For the horizontal arrow they are
    // columns 12 to 15 and 0 to 2, for the vertical one the same rows counted from the other end
    // and the top.
    const Case cases[] = {
        {QStyle::SP_ToolBarHorizontalExtensionButton, QRect(12, 0, 4, 16), QRect(0, 0, 3, 16)},
        {QStyle::SP_ToolBarVerticalExtensionButton, QRect(0, 12, 16, 4), QRect(0, 0, 16, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.icon));
        const QImage image
            = QApplication::style()->standardIcon(c.icon, nullptr, &bar).pixmap(16, 16).toImage();
        // The strips are given in pixels of a 16 by 16 image, so another size would make the
        // counts meaningless.
        ASSERT_EQ(image.size(), QSize(16, 16));
        // Counts pixels that are more than half opaque and have exactly the ink's colour, which
        // passes over faint edge pixels. right() and bottom() of a QRect lie inside it, hence the
        // <= in the loops.
        const auto inked = [&](const QRect& area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    count
                        += image.pixelColor(x, y).alpha() > 128 && image.pixelColor(x, y).rgb() == ink.rgb();
            return count;
        };
        EXPECT_EQ(inked(c.otherHalf), 0);
        // Rows and columns 2 to 13 must hold some ink; without this an empty picture would pass
        // the two checks for zero.
        EXPECT_GT(inked(QRect(0, 0, 16, 16).adjusted(2, 2, -2, -2)), 0);
        EXPECT_EQ(inked(c.pointingHalf), 0) << "the tip stays inside the picture";
    }
}
