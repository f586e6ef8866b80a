// The look through the window: the options menu, full screen and the size rule, the two colours,
// the background picture, the block style, and the splash.
#include "platform/gdi/Color.h"
#include "platform/testing/TestSupport.h"
#include "solo/BackgroundPicture.h"
#include "solo/BlockPictures.h"
#include "solo/BufferedPaintBox.h"
#include "solo/GameDrawing.h"
#include "solo/SettingsFile.h"
#include "solo/SoloSplash.h"
#include "solo/WindowLayout.h"
#include "solo/tests/DialogScript.h"
#include "solo/tests/SoloWindowFixture.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace solo {
namespace {

using testing_support::messageBoxes;

TColor paletteColor(const QWidget* widget, QPalette::ColorRole role)
{
    return platform::fromQColor(widget->palette().color(role));
}

// A picture of four solid quadrants, so that a stretched copy keeps their colours inside them.
QImage quadrants(QColor topLeft, QColor topRight, QColor bottomLeft, QColor bottomRight)
{
    QImage image(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixelColor(
                x, y, y < 20 ? (x < 20 ? topLeft : topRight) : (x < 20 ? bottomLeft : bottomRight));
    return image;
}

class LookTest : public testing::SoloWindowFixture {
public:
    void SetUp() override { messageBoxes().clear(); }
    void TearDown() override
    {
        window.reset();
        messageBoxes().clear();
        EXPECT_EQ(dialogs.unexpected + dialogs.leftOpen, 0) << dialogs.titles.join(u',').toStdString();
    }

    // game.ini with these lines.
    void writeIni(const QByteArray& lines)
    {
        QFile ini(program.filePath(QStringLiteral("game.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Setting]\r\n" + lines);
    }
    // The picture dialog answers with `pickedFile` (empty: Cancel); pauses are noted.
    void makeLookWindow()
    {
        SoloWindowOptions options;
        options.pickPicture = [this](QWidget*) {
            ++picks;
            pausedInPicker = !game().isRunning();
            return pickedFile;
        };
        makeWindow(std::move(options));
        // The note on the missing default music is not part of these tests.
        std::erase_if(messageBoxes().shown, [](const platform::MessageBoxRequest& r) {
            return r.text.startsWith(QStringLiteral("没有缺省音乐文件"));
        });
    }
    QString pictureFile(const char* name, const QImage& image, const char* format)
    {
        const QString path = program.filePath(QLatin1String(name));
        EXPECT_TRUE(image.save(path, format)) << name;
        return path;
    }
    QString brokenFile(const char* name)
    {
        const QString path = program.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8\xFF\xE0 this is no picture");
        return path;
    }
    void press(Qt::Key key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &event);
    }
    BackgroundPicture* background() const { return control<BackgroundPicture>("BackImage"); }
    QWidget* panel() const { return control<QWidget>("PanelBack"); }
    BufferedPaintBox* paintBox() const { return control<BufferedPaintBox>("PaintBox"); }
    TColor boxPixel(int x, int y) const
    {
        return platform::fromQColor(paintBox()->buffer().pixelColor(x, y));
    }

    // The colour dialog's next answer: this colour, or Cancel; `opensAt` gets the colour it opened at.
    void answerColor(std::optional<TColor> color, TColor* opensAt = nullptr)
    {
        dialogs.then([=](QDialog& dialog) {
            auto& colors = static_cast<QColorDialog&>(dialog);
            if (opensAt)
                *opensAt = platform::fromQColor(colors.currentColor());
            if (!color) {
                colors.reject();
                return;
            }
            colors.setCurrentColor(platform::toQColor(*color));
            colors.accept();
        });
    }

    testing::DialogScript dialogs;
    QString pickedFile;
    int picks = 0;
    bool pausedInPicker = false;
};

TEST_F(LookTest, OptionsMenuOrderCaptionsAndShortcuts)
{
    makeLookWindow();
    struct Item {
        const char* name; // nullptr: a separator
        const char* caption;
        Qt::Key shortcut; // Qt::Key_unknown: none
        bool checkable;
    };
    const Item items[] = {
        {"MenuFull", "全屏(&F)", Qt::Key_F4, true},
        {"MenuSound", "音效(&A)", Qt::Key_F5, true},
        {"MenuShowClock", "显示时钟", Qt::Key_F9, true},
        {"MenuShowBack", "显示背景(&S)", Qt::Key_unknown, true},
        {nullptr, "", Qt::Key_unknown, false},
        {"MenuSpeed", "等级(&L)...", Qt::Key_unknown, false},
        {"MenuKeyboard", "键盘设定(&K)...", Qt::Key_unknown, false},
        {"MenuBlockStyle", "方块式样(&I)...", Qt::Key_unknown, false},
        {nullptr, "", Qt::Key_unknown, false},
        {"MenuChgBK", "游戏区背景颜色(&B)...", Qt::Key_unknown, false},
        {"MenuFormColor", "窗体背景颜色(&O)...", Qt::Key_unknown, false},
        {"MenuBackImage", "背景图象(&I)...", Qt::Key_unknown, false},
        {"MenuHide", "Hide", Qt::Key_F12, false},
    };
    const QMenu* menu = control<QMenu>("MenuOption");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), QStringLiteral("选项(&O)"));
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), qsizetype(std::size(items)));
    for (std::size_t i = 0; i < std::size(items); ++i) {
        const Item& item = items[i];
        const QAction* action = actions[qsizetype(i)];
        SCOPED_TRACE(item.name ? item.name : "separator");
        if (!item.name) {
            EXPECT_TRUE(action->isSeparator());
            continue;
        }
        EXPECT_EQ(action->objectName(), QLatin1String(item.name));
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(action->shortcut(),
            item.shortcut == Qt::Key_unknown ? QKeySequence() : QKeySequence(item.shortcut));
        EXPECT_EQ(action->isCheckable(), item.checkable);
        EXPECT_EQ(action->isVisible(), std::string_view(item.name) != "MenuHide");
    }
}

// The check marks at start-up follow game.ini; the clock's starts off whatever the file says.
TEST_F(LookTest, CheckMarksFollowTheSettingsAtStart)
{
    struct Case {
        const char* lines;
        bool full, sound, back;
    };
    const Case cases[] = {
        {"", false, true, true},
        {"FullScreen=1\r\nSoundOpen=0\r\nShowBkImage=0\r\n", true, false, false},
        {"FullScreen=0\r\nSoundOpen=1\r\nShowBkImage=1\r\n", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        writeIni(c.lines);
        makeLookWindow();
        for (const auto& box : messageBoxes().shown)
            ADD_FAILURE() << box.text.toStdString();
        EXPECT_EQ(action("MenuFull")->isChecked(), c.full);
        EXPECT_EQ(window->isFullScreen(), c.full);
        EXPECT_EQ(action("MenuSound")->isChecked(), c.sound);
        EXPECT_EQ(window->settings().soundEffects, c.sound);
        EXPECT_EQ(action("MenuShowBack")->isChecked(), c.back);
        EXPECT_EQ(background()->isVisible(), c.back);
        EXPECT_FALSE(action("MenuShowClock")->isChecked());
    }
}

// The toggles act at once, through their keys too, and never pause the game.
TEST_F(LookTest, TogglesAndTheirKeysDoNotPause)
{
    makeLookWindow();
    start();
    press(Qt::Key_F5);
    EXPECT_FALSE(window->settings().soundEffects);
    EXPECT_FALSE(action("MenuSound")->isChecked());
    press(Qt::Key_F5);
    EXPECT_TRUE(window->settings().soundEffects);

    QSignalSpy clock(action("MenuShowClock"), &QAction::triggered);
    press(Qt::Key_F9);
    EXPECT_EQ(clock.count(), 1);
    EXPECT_TRUE(action("MenuShowClock")->isChecked());

    for (bool shown : {false, true}) {
        command("MenuShowBack");
        EXPECT_EQ(window->settings().showBackground, shown);
        EXPECT_EQ(background()->isVisible(), shown);
    }
    EXPECT_TRUE(game().isRunning());
}

// The hide item is invisible; only its key reaches it, and the key chooses it once.
TEST_F(LookTest, HideKeyReachesTheInvisibleItem)
{
    makeLookWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QSignalSpy hide(action("MenuHide"), &QAction::triggered);
    QTest::keyClick(window.get(), Qt::Key_F12);
    EXPECT_EQ(hide.count(), 1);
}

// Dragging the window smaller snaps it back; a tall window lifts the panel above the middle.
TEST_F(LookTest, ResizeRuleOnTheWindow)
{
    makeLookWindow();
    struct Case {
        int width, height;
        QSize outer;
        QPoint panel;
    };
    const Case cases[] = {
        {300, 300, {386, 475}, {15, -5}}, {600, 600, {600, 600}, {122, 58}},
        {387, 700, {387, 700}, {16, 108}}, // round(15.5) = 16, round(137.5) = 138
        {389, 476, {389, 476}, {16, -4}}, // round(16.5) = 16, round(25.5) = 26
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        const QSize frame = window->frameGeometry().size() - window->size();
        window->resize(c.width - frame.width(), c.height - frame.height());
        EXPECT_EQ(window->frameGeometry().size(), c.outer);
        EXPECT_EQ(panel()->pos(), c.panel);
        EXPECT_EQ(background()->geometry(), window->centralWidget()->rect()) << "the whole client area";
    }
}

// F4 twice returns to the windowed layout; each switch repaints the game picture once.
TEST_F(LookTest, FullScreenAndBack)
{
    makeLookWindow();
    int repaints = 0;
    const std::function<void()> paint = paintBox()->onPaint;
    paintBox()->onPaint = [&] {
        ++repaints;
        paint();
    };
    const QRect screen = window->screen()->geometry();
    const PanelPlace centred = fullScreenPanel(screen.width(), screen.height());

    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        repaints = 0;
        press(Qt::Key_F4);
        EXPECT_EQ(window->settings().fullScreen, on);
        EXPECT_EQ(action("MenuFull")->isChecked(), on);
        ASSERT_TRUE(testing_support::waitUntil([&] { return repaints > 0 && window->isVisible(); }));
        testing_support::waitUntil([] { return false; }, 100);
        EXPECT_EQ(repaints, 1);
        EXPECT_EQ(window->isFullScreen(), on);
        EXPECT_EQ(bool(window->windowFlags() & Qt::FramelessWindowHint), on);
        if (on) {
            EXPECT_EQ(window->frameGeometry(), screen);
            EXPECT_EQ(panel()->pos(), QPoint(centred.left, centred.top));
        } else {
            const QRect outer = window->frameGeometry();
            EXPECT_GE(outer.width(), 386);
            EXPECT_GE(outer.height(), 475);
            EXPECT_EQ(panel()->x(), roundHalfEven((outer.width() - PanelWidth) / 2.0));
        }
    }
}

// The window colour: the window, the panel and three labels, whose text inverts red and green.
TEST_F(LookTest, WindowColourAndItsLabels)
{
    struct Case {
        TColor color, text;
    };
    for (const Case& c : {Case {0x000000, 0x00FFFF}, Case {0x00FFFF, 0x000000}, Case {0x123456, 0x12CBA9}}) {
        SCOPED_TRACE(c.color);
        writeIni("WindowColor=" + QByteArray::number(c.color == 0 ? 0x777777 : 0) + "\r\n");
        makeLookWindow();
        answerColor(c.color);
        ASSERT_TRUE(command("MenuFormColor"));
        EXPECT_EQ(window->settings().windowColor, c.color);
        for (const char* name : {"LabelMess", "LabelUsage", "LabelScore"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(paletteColor(control<QLabel>(name), QPalette::Window), c.color);
            EXPECT_EQ(paletteColor(control<QLabel>(name), QPalette::WindowText), c.text);
        }
        EXPECT_EQ(paletteColor(panel(), QPalette::Window), c.color);
        EXPECT_EQ(paletteColor(window->centralWidget(), QPalette::Window), c.color);
        ASSERT_TRUE(testing_support::waitUntil([&] { return boxPixel(344, 422) == c.color; }))
            << "the paint box outside the playfield shows the window colour";
    }
}

// The playfield colour: the memo's colours follow it and the board is drawn in it at once.
TEST_F(LookTest, PlayfieldColourRecoloursTheMemoAndTheBoard)
{
    makeLookWindow();
    answerColor(0x404000);
    ASSERT_TRUE(command("MenuChgBK"));
    const auto* memo = control<QPlainTextEdit>("MemoShow");
    EXPECT_EQ(paletteColor(memo, QPalette::Base), 0x404000u);
    EXPECT_EQ(paletteColor(memo, QPalette::Text), 0x8080C0u);

    answerColor(0x0000FF);
    ASSERT_TRUE(command("MenuChgBK"));
    EXPECT_EQ(window->settings().playfieldColor, 0x0000FFu);
    EXPECT_EQ(window->look().playfieldColor, 0x0000FFu);
    EXPECT_EQ(paletteColor(memo, QPalette::Base), 0x0000FFu);
    EXPECT_EQ(paletteColor(memo, QPalette::Text), 0xC0C03Fu);
    EXPECT_EQ(boxPixel(100, 100), 0x0000FFu) << "the playfield";
    EXPECT_EQ(boxPixel(14, 9), 0x00FFFFu ^ 0x0000FFu) << "its frame";
}

// One dialog for both colours: it opens at the colour last chosen in it, and Cancel changes
// nothing, not even where it opens next.
TEST_F(LookTest, SharedColourDialogAndCancel)
{
    makeLookWindow();
    const SoloSettings before = window->settings();
    TColor opensAt = 1;
    answerColor(std::nullopt, &opensAt);
    ASSERT_TRUE(command("MenuChgBK"));
    EXPECT_EQ(opensAt, 0u) << "black before any choice";
    EXPECT_EQ(window->settings(), before);

    answerColor(0x3366CC);
    ASSERT_TRUE(command("MenuFormColor"));
    answerColor(std::nullopt, &opensAt);
    ASSERT_TRUE(command("MenuChgBK"));
    EXPECT_EQ(opensAt, 0x3366CCu) << "the playfield command opens at the window colour just chosen";
    EXPECT_EQ(window->settings().playfieldColor, before.playfieldColor);
    answerColor(std::nullopt, &opensAt);
    ASSERT_TRUE(command("MenuFormColor"));
    EXPECT_EQ(opensAt, 0x3366CCu);
    EXPECT_EQ(window->settings().windowColor, 0x3366CCu);
    EXPECT_EQ(dialogs.titles.size(), 4);
}

// Each dialog command pauses a running game first and leaves it paused; idle, the menus stay.
TEST_F(LookTest, DialogCommandsPauseTheGame)
{
    for (const char* name : {"MenuChgBK", "MenuFormColor", "MenuBackImage", "MenuBlockStyle"}) {
        for (bool running : {true, false}) {
            SCOPED_TRACE(::testing::Message() << name << (running ? " while running" : " while idle"));
            makeLookWindow();
            if (running)
                start();
            bool pausedInside = false;
            if (std::string_view(name) == "MenuBackImage") {
                ASSERT_TRUE(command(name));
                pausedInside = pausedInPicker;
                EXPECT_EQ(picks, 1);
            } else {
                dialogs.then([&](QDialog& dialog) {
                    pausedInside = !game().isRunning();
                    dialog.reject();
                });
                ASSERT_TRUE(command(name));
                EXPECT_EQ(dialogs.stepsLeft(), 0);
            }
            EXPECT_TRUE(pausedInside);
            EXPECT_EQ(game().isPaused(), running);
            EXPECT_EQ(action("MenuContinue")->isEnabled(), running);
            EXPECT_EQ(action("MenuStart")->isEnabled(), !running);
            picks = 0;
        }
    }
}

// The background picture: shown stretched over the client area exactly while its option is
// checked; a JPEG or BMP becomes the picture and its path the setting.
TEST_F(LookTest, BackgroundPictureChosenAndShown)
{
    makeLookWindow();
    const QImage four = quadrants(Qt::red, Qt::green, Qt::blue, Qt::yellow);
    struct Case {
        const char* name;
        const char* format;
    };
    for (const Case& c : {Case {"back.jpg", "JPG"}, Case {"back.bmp", "BMP"}}) {
        SCOPED_TRACE(c.name);
        pickedFile = pictureFile(c.name, four, c.format);
        ASSERT_TRUE(command("MenuBackImage"));
        EXPECT_EQ(window->settings().backgroundPicture, pickedFile.toStdString());
        const QImage shown = background()->stretched().toImage();
        ASSERT_EQ(shown.size(), window->centralWidget()->size());
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
                && std::abs(a.blue() - b.blue()) < 40;
        };
        const int w = shown.width(), h = shown.height();
        EXPECT_TRUE(near(shown.pixelColor(w / 4, h / 4), Qt::red));
        EXPECT_TRUE(near(shown.pixelColor(3 * w / 4, h / 4), Qt::green));
        EXPECT_TRUE(near(shown.pixelColor(w / 4, 3 * h / 4), Qt::blue));
        EXPECT_TRUE(near(shown.pixelColor(3 * w / 4, 3 * h / 4), Qt::yellow));
    }
    EXPECT_TRUE(background()->isVisible());
    const QWidget* client = window->centralWidget();
    EXPECT_LT(client->children().indexOf(background()), client->children().indexOf(panel()))
        << "behind the game panel";
    command("MenuShowBack");
    EXPECT_FALSE(background()->isVisible());
    EXPECT_FALSE(background()->picture().isNull()) << "hiding keeps the picture";

    // Cancel changes nothing.
    const std::string path = window->settings().backgroundPicture;
    pickedFile.clear();
    ASSERT_TRUE(command("MenuBackImage"));
    EXPECT_EQ(window->settings().backgroundPicture, path);
    EXPECT_FALSE(background()->picture().isNull());
    EXPECT_TRUE(messageBoxes().shown.empty());
}

// A file that cannot be decoded keeps the picture shown and its path, and says so, naming it.
TEST_F(LookTest, UndecodablePictureKeepsThePrevious)
{
    makeLookWindow();
    pickedFile = pictureFile("good.jpg", quadrants(Qt::red, Qt::red, Qt::red, Qt::red), "JPG");
    ASSERT_TRUE(command("MenuBackImage"));
    const QImage before = background()->picture();

    const QString png = pictureFile("other.png", quadrants(Qt::blue, Qt::blue, Qt::blue, Qt::blue), "PNG");
    for (const QString& bad : {brokenFile("broken.jpg"), png}) {
        SCOPED_TRACE(bad.toStdString());
        messageBoxes().clear();
        pickedFile = bad;
        ASSERT_TRUE(command("MenuBackImage"));
        ASSERT_EQ(messageBoxes().shown.size(), 1u);
        EXPECT_EQ(messageBoxes().shown[0].icon, platform::MsgIcon::Error);
        EXPECT_TRUE(messageBoxes().shown[0].text.contains(bad)) << messageBoxes().shown[0].text.toStdString();
        EXPECT_EQ(background()->picture(), before);
        EXPECT_EQ(window->settings().backgroundPicture, program.filePath("good.jpg").toStdString());
    }
}

// At start-up a picture that is gone is silently none; one that is broken is reported and the
// other settings still apply.
TEST_F(LookTest, BackgroundPictureAtStartUp)
{
    struct Case {
        const char* what;
        QString path;
        bool picture;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"there", pictureFile("start.jpg", quadrants(Qt::red, Qt::green, Qt::blue, Qt::yellow), "JPG"), true,
            0},
        {"gone", program.filePath(QStringLiteral("gone.jpg")), false, 0},
        {"broken", brokenFile("broken.jpg"), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeIni("BackImage=" + QFile::encodeName(c.path) + "\r\nWindowColor=255\r\n");
        messageBoxes().clear();
        makeLookWindow();
        EXPECT_EQ(messageBoxes().shown.size(), c.boxes);
        EXPECT_EQ(!background()->picture().isNull(), c.picture);
        EXPECT_EQ(window->settings().backgroundPicture, c.path.toStdString()) << "kept for the file";
        EXPECT_EQ(window->settings().windowColor, 255u);
    }
}

// The picture is stretched once per size: play repaints neither it nor its stretch.
TEST_F(LookTest, PlayDoesNotRepaintTheBackgroundPicture)
{
    makeLookWindow();
    pickedFile = pictureFile("back.jpg", quadrants(Qt::red, Qt::green, Qt::blue, Qt::yellow), "JPG");
    ASSERT_TRUE(command("MenuBackImage"));
    int paints = 0;
    struct PaintCounter : QObject {
        int& count;
        explicit PaintCounter(int& c)
            : count(c)
        {
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter(paints);
    background()->installEventFilter(&counter);

    // Positive control: a new size stretches and repaints it.
    const int stretches = background()->stretchCount();
    window->resize(window->width() + 40, window->height() + 40);
    ASSERT_TRUE(testing_support::waitUntil([&] { return paints > 0; }));
    EXPECT_EQ(background()->stretchCount(), stretches + 1);
    testing_support::waitUntil([] { return false; }, 50); // the resize's paints settle

    paints = 0;
    start();
    game().setLevel(10);
    for (int tick = 0; tick < 200 && game().isRunning(); ++tick) {
        window->gravityTick();
        if (tick % 10 == 0)
            QCoreApplication::processEvents();
    }
    testing_support::waitUntil([] { return false; }, 50);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(background()->stretchCount(), stretches + 1);
    background()->removeEventFilter(&counter);
}

// The look options change in memory at once and reach game.ini when the window closes.
TEST_F(LookTest, LookOptionsAreWrittenAtClose)
{
    makeLookWindow();
    pickedFile = pictureFile("back.bmp", quadrants(Qt::red, Qt::green, Qt::blue, Qt::yellow), "BMP");
    ASSERT_TRUE(command("MenuBackImage"));
    command("MenuShowBack");
    command("MenuSound");
    answerColor(0x112233);
    ASSERT_TRUE(command("MenuChgBK"));
    answerColor(0x445566);
    ASSERT_TRUE(command("MenuFormColor"));
    dialogs.then([](QDialog& dialog) {
        dialog.findChild<QCheckBox*>(QStringLiteral("UseDefault"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    });
    ASSERT_TRUE(command("MenuBlockStyle"));
    command("MenuFull");
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return window->isVisible() && window->frameGeometry() == window->screen()->geometry(); }));
    ASSERT_TRUE(window->close());

    SoloSettings expected;
    expected.backgroundPicture = pickedFile.toStdString();
    expected.showBackground = false;
    expected.soundEffects = false;
    expected.playfieldColor = 0x112233;
    expected.windowColor = 0x445566;
    expected.useBlockPicture = false;
    expected.fullScreen = true;
    SoloSettings written = loadSettingsFile(program.filePath(QStringLiteral("game.ini")));
    EXPECT_EQ(QSize(written.width, written.height), window->screen()->geometry().size()) << "the full screen";
    written.width = expected.width;
    written.height = expected.height;
    written.musicPath = expected.musicPath;
    EXPECT_EQ(written, expected);
}

class BlockStyleWindowTest : public LookTest {
public:
    // Picks in the dialog as a player would, then presses a button.
    static testing::DialogScript::Step choose(int style, bool useDefault, bool own, const char* button)
    {
        return [=](QDialog& dialog) {
            // The styles can be picked only while the default look is not chosen.
            auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("UseDefault"));
            if (box->isChecked())
                box->click();
            if (auto* radio = dialog.findChild<QRadioButton*>(QStringLiteral("Style%1").arg(style)))
                radio->click();
            if (useDefault && !box->isChecked())
                box->click();
            if (own) {
                dialog.findChild<QCheckBox*>(QStringLiteral("SelectOther"))->click();
                dialog.findChild<QPushButton*>(QStringLiteral("SelectOtherBtn"))->click();
            }
            dialog.findChild<QPushButton*>(QLatin1String(button))->click();
        };
    }
    void openDialog(testing::DialogScript::Step step)
    {
        dialogs.then(std::move(step));
        ASSERT_TRUE(command("MenuBlockStyle"));
        EXPECT_EQ(dialogs.stepsLeft(), 0);
    }
    bool pictureIs(int style) const { return window->look().blockPicture() == blockPicture(style); }
};

// OK on the dialog as it opens gives style 1, whatever was chosen before; the mode stays as it was.
TEST_F(BlockStyleWindowTest, OkUntouchedGivesStyleOne)
{
    for (bool pictures : {true, false}) {
        SCOPED_TRACE(pictures ? "picture mode" : "default look");
        writeIni(pictures ? "UseImageBlock=1\r\n" : "UseImageBlock=0\r\n");
        makeLookWindow();
        openDialog(choose(6, !pictures, false, "OkBtn"));
        ASSERT_TRUE(pictureIs(6));
        ASSERT_EQ(window->look().useBlockPicture, pictures);

        openDialog([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("方块式样"));
            EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("UseDefault"))->isChecked(), !pictures);
            EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("Style1"))->isChecked());
            dialog.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        });
        EXPECT_EQ(window->look().useBlockPicture, pictures);
        EXPECT_EQ(window->settings().useBlockPicture, pictures);
        EXPECT_TRUE(pictureIs(1));
    }
}

// The default look turns pictures off but still takes the chosen picture, shown once pictures
// come back; Cancel changes nothing.
TEST_F(BlockStyleWindowTest, DefaultLookKeepsTheChosenPicture)
{
    makeLookWindow();
    openDialog(choose(5, true, false, "OkBtn"));
    EXPECT_FALSE(window->look().useBlockPicture);
    EXPECT_FALSE(window->settings().useBlockPicture);
    EXPECT_TRUE(pictureIs(5));

    openDialog(choose(8, false, false, "CancelBtn"));
    EXPECT_FALSE(window->look().useBlockPicture);
    EXPECT_TRUE(pictureIs(5)) << "Cancel";

    // A landed block shows the picture in 14 x 14 pixels once pictures are on again.
    start();
    window->handleGameKey(platform::vk::Shift);
    openDialog(choose(5, false, false, "OkBtn"));
    EXPECT_TRUE(window->look().useBlockPicture);
    const QImage stretched = window->look().stretchedBlock();
    const int x = cellPixelX(10), y = cellPixelY(26);
    EXPECT_EQ(paintBox()->buffer().pixelColor(x + 7, y + 7), stretched.pixelColor(7, 7));
}

TEST_F(BlockStyleWindowTest, OwnPictureWinsOverTheSelectedStyle)
{
    makeLookWindow();
    const QImage own = quadrants(Qt::magenta, Qt::magenta, Qt::cyan, Qt::cyan);
    pickedFile = pictureFile("own.bmp", own, "BMP");
    openDialog(choose(3, false, true, "OkBtn"));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(window->look().blockPicture(), own.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(window->look().useBlockPicture);
}

// After the dialog the board is drawn again, whatever the result.
TEST_F(BlockStyleWindowTest, BoardIsRedrawnAfterTheDialog)
{
    makeLookWindow();
    for (const char* button : {"CancelBtn", "OkBtn"}) {
        SCOPED_TRACE(button);
        paintBox()->buffer().setPixelColor(100, 100, Qt::white);
        openDialog(choose(2, false, false, button));
        EXPECT_EQ(boxPixel(100, 100), window->look().playfieldColor);
    }
}

TEST(SplashTest, BorderlessPictureCentredOnTheScreen)
{
    SoloSplash splash;
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.size(), QSize(357, 239));
    const auto* picture = splash.findChild<QLabel*>(QStringLiteral("ImageSplash"));
    ASSERT_TRUE(picture);
    const QImage image = picture->pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(357, 239));
    EXPECT_NE(image.pixel(10, 10), image.pixel(300, 200)) << "a picture, not a plain colour";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(splash.geometry().center(), screen.center());
}

} // namespace
} // namespace solo
