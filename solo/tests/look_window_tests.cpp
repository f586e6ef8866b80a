// The look through the window: the options menu and its toggles, full screen and the size rule,
// the two colours, and the look options written at close.
#include "platform/gdi/Color.h"
#include "platform/testing/TestSupport.h"
#include "solo/BackgroundPicture.h"
#include "solo/BlockPictures.h"
#include "solo/BufferedPaintBox.h"
#include "solo/GameDrawing.h"
#include "solo/SettingsFile.h"
#include "solo/SoloSplash.h"
#include "solo/WindowLayout.h"
#include "solo/tests/LookTest.h"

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

using testing::LookTest;
using testing::paletteColor;
using testing::quadrants;
using testing_support::messageBoxes;

// The table is the whole menu from top to bottom. The loop pairs table row and menu action by
// position, so an item added, dropped or moved fails here until the table is changed with it.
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
    // This has to end the test on a mismatch, because the loop below indexes the actions by the
    // table's length and would read past the end of a shorter menu.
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
        // Key_unknown is only the table's mark for no shortcut. A sequence built from it would
        // hold one key and never equal the empty sequence of an action without a shortcut, hence
        // the choice between the two.
        EXPECT_EQ(action->shortcut(),
            item.shortcut == Qt::Key_unknown ? QKeySequence() : QKeySequence(item.shortcut));
        EXPECT_EQ(action->isCheckable(), item.checkable);
        // The comparison goes through string_view because == on two const char pointers would
        // compare addresses, not text.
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
    // The first row has no settings lines at all, so it pins the defaults: windowed, sound on,
    // background shown. The other two rows give each option once as 0 and once as 1.
    const Case cases[] = {
        {"", false, true, true},
        {"FullScreen=1\r\nSoundOpen=0\r\nShowBkImage=0\r\n", true, false, false},
        {"FullScreen=0\r\nSoundOpen=1\r\nShowBkImage=1\r\n", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // The file is written before the window is made, as the marks are taken from it at
        // start-up. Each case gets a new window for that reason.
        writeIni(c.lines);
        makeLookWindow();
        // A start-up message fails the case with its own text, which tells more than a count of
        // boxes would.
        for (const auto& box : messageBoxes().shown)
            ADD_FAILURE() << box.text.toStdString();
        EXPECT_EQ(action("MenuFull")->isChecked(), c.full);
        EXPECT_EQ(window->isFullScreen(), c.full);
        EXPECT_EQ(action("MenuSound")->isChecked(), c.sound);
        EXPECT_EQ(solo->settings().soundEffects, c.sound);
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
    // Sound is on by default, so the first press turns it off and the second turns it on again.
    // Setting and check mark are both read, since either could change without the other.
    pressKey(Qt::Key_F5);
    EXPECT_FALSE(solo->settings().soundEffects);
    EXPECT_FALSE(action("MenuSound")->isChecked());
    pressKey(Qt::Key_F5);
    EXPECT_TRUE(solo->settings().soundEffects);

    // The spy shows that one key press triggers the action exactly once; triggered twice, the mark
    // would be back where it began.
    QSignalSpy clock(action("MenuShowClock"), &QAction::triggered);
    pressKey(Qt::Key_F9);
    EXPECT_EQ(clock.count(), 1);
    EXPECT_TRUE(action("MenuShowClock")->isChecked());

    // The background starts shown, so the first command hides it and the second brings it back.
    for (bool shown : {false, true}) {
        command("MenuShowBack");
        EXPECT_EQ(solo->settings().showBackground, shown);
        EXPECT_EQ(background()->isVisible(), shown);
    }
    // One check at the end is enough for all the toggles above: nothing in this test resumes the
    // game, so a pause made by an earlier one would still be seen here.
    EXPECT_TRUE(game().isRunning());
}

// The hide item is invisible; only its key reaches it, and the key chooses it once.
TEST_F(LookTest, HideKeyReachesTheInvisibleItem)
{
    makeLookWindow();
    // Qt matches a window's shortcuts only while that window is active. Without the wait the key
    // could arrive too early and the count below would stay 0.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QSignalSpy hide(action("MenuHide"), &QAction::triggered);
    QTest::keyClick(window, Qt::Key_F12);
    EXPECT_EQ(hide.count(), 1);
}

// Dragging the window smaller snaps it back; a tall window lifts the panel above the middle.
TEST_F(LookTest, ResizeRuleOnTheWindow)
{
    makeLookWindow();
    // The width and height asked for include the frame, as does the expected outer size; panel is
    // the panel's position in the client area.
    struct Case {
        int width, height;
        QSize outer;
        QPoint panel;
    };
    // The rows fit x = round((width - 356) / 2) and y = round((height - 425) / 2) - 30, halves
    // going to the even number. For 600 x 600 that is 122, and 87.5 becomes 88, less 30 is 58. The
    // row with width 389 tells this rounding from rounding halves up, which would give 17.
    const Case cases[] = {
        {300, 300, {386, 475}, {15, -5}}, {600, 600, {600, 600}, {122, 58}},
        {387, 700, {387, 700}, {16, 108}}, // round(15.5) = 16, round(137.5) = 138
        {389, 476, {389, 476}, {16, -4}}, // round(16.5) = 16, round(25.5) = 26
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        // The table holds outer sizes but resize() takes the size without the frame, so the
        // frame's share is measured and taken off first.
        const QSize frame = window->frameGeometry().size() - window->size();
        window->resize(c.width - frame.width(), c.height - frame.height());
        // No events are processed between the resize and these checks, so the snap to 386 x 475
        // and the panel's move must both be done by the time resize() returns.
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
    // The handler is copied, not referred to: the next statement replaces onPaint, and a reference
    // would make the wrapper call itself without end. The real painting still runs through the
    // copy.
    const std::function<void()> paint = paintBox()->onPaint;
    paintBox()->onPaint = [&] {
        ++repaints;
        paint();
    };
    const QRect screen = window->screen()->geometry();
    // The expected place comes from the program's own layout function, so this test checks that
    // the window applies it, not the numbers it gives.
    const PanelPlace centred = fullScreenPanel(screen.width(), screen.height());

    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        // Reset before the key is pressed, so that paints left from the previous round are not
        // counted for this switch.
        repaints = 0;
        pressKey(Qt::Key_F4);
        EXPECT_EQ(solo->settings().fullScreen, on);
        EXPECT_EQ(action("MenuFull")->isChecked(), on);
        // Changing a window's flags hides it in Qt, so the wait is for the window to be back as
        // well as for the first paint.
        ASSERT_TRUE(testing_support::waitUntil([&] { return repaints > 0 && window->isVisible(); }));
        // Positive control: a whole repaint asked for now is counted, and a second one the
        // switch had asked for would be counted before it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        paintBox()->invalidate();
        paintBox()->update();
        ASSERT_TRUE(testing_support::waitUntil([&] { return repaints >= 2; }));
        QCoreApplication::processEvents();
        // One paint belongs to the switch and one to the control above. A count of 3 would mean
        // that the switch asked for two.
        EXPECT_EQ(repaints, 2) << "the switch repainted the game once";
        EXPECT_EQ(window->isFullScreen(), on);
        EXPECT_EQ(bool(window->windowFlags() & Qt::FramelessWindowHint), on);
        if (on) {
            EXPECT_EQ(window->frameGeometry(), screen);
            EXPECT_EQ(panel()->pos(), QPoint(centred.left, centred.top));
        } else {
            // The way back is held to the smallest outer size, 386 x 475, and to centring by the
            // outer width, not to the exact size from before the switch.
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
    // A TColor has red in its lowest byte, green in the next and blue above. The text is the
    // colour XOR 0x00FFFF: for 0x123456 blue 12 stays, 34 becomes CB and 56 becomes A9, giving
    // 0x12CBA9.
    struct Case {
        TColor color, text;
    };
    for (const Case& c : {Case {0x000000, 0x00FFFF}, Case {0x00FFFF, 0x000000}, Case {0x123456, 0x12CBA9}}) {
        SCOPED_TRACE(c.color);
        // The window starts in a colour other than the one to be chosen, 0x777777 for black and
        // black for the others, so that the checks cannot pass without a change.
        writeIni("WindowColor=" + QByteArray::number(c.color == 0 ? 0x777777 : 0) + "\r\n");
        makeLookWindow();
        // The answer is lined up before the command, because the command returns only after its
        // dialog has closed.
        answerColor(c.color);
        ASSERT_TRUE(command("MenuFormColor"));
        EXPECT_EQ(solo->settings().windowColor, c.color);
        for (const char* name : {"LabelMess", "LabelUsage", "LabelScore"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(paletteColor(control<QLabel>(name), QPalette::Window), c.color);
            EXPECT_EQ(paletteColor(control<QLabel>(name), QPalette::WindowText), c.text);
        }
        EXPECT_EQ(paletteColor(panel(), QPalette::Window), c.color);
        EXPECT_EQ(paletteColor(window->centralWidget(), QPalette::Window), c.color);
        // The palettes are read at once, but this pixel comes from the paint box's picture, which
        // may need a later paint, hence the wait.
        ASSERT_TRUE(testing_support::waitUntil([&] { return boxPixel(344, 422) == c.color; }))
            << "the paint box outside the playfield shows the window colour";
    }
}

// The playfield colour: the memo's colours follow it and the board is drawn in it at once.
TEST_F(LookTest, PlayfieldColourRecoloursTheMemoAndTheBoard)
{
    makeLookWindow();
    // The text colour is the playfield colour XOR 0xC0C0C0, byte by byte. 0x404000 gives 0x8080C0,
    // since 40 becomes 80 and 00 becomes C0; 0x0000FF below gives 0xC0C03F.
    answerColor(0x404000);
    ASSERT_TRUE(command("MenuChgBK"));
    const auto* memo = control<QPlainTextEdit>("MemoShow");
    EXPECT_EQ(paletteColor(memo, QPalette::Base), 0x404000u);
    EXPECT_EQ(paletteColor(memo, QPalette::Text), 0x8080C0u);

    answerColor(0x0000FF);
    ASSERT_TRUE(command("MenuChgBK"));
    EXPECT_EQ(solo->settings().playfieldColor, 0x0000FFu);
    EXPECT_EQ(solo->look().playfieldColor(), 0x0000FFu);
    EXPECT_EQ(paletteColor(memo, QPalette::Base), 0x0000FFu);
    EXPECT_EQ(paletteColor(memo, QPalette::Text), 0xC0C03Fu);
    EXPECT_EQ(boxPixel(100, 100), 0x0000FFu) << "the playfield";
    // The frame is drawn as 0x00FFFF XOR the playfield colour, here 0x00FF00, so it follows the
    // playfield colour too.
    EXPECT_EQ(boxPixel(14, 9), 0x00FFFFu ^ 0x0000FFu) << "its frame";
}

// One dialog for both colours: it opens at the colour last chosen in it, and Cancel changes
// nothing, not even where it opens next.
TEST_F(LookTest, SharedColourDialogAndCancel)
{
    makeLookWindow();
    const SoloSettings before = solo->settings();
    // Begins at 1, not 0, so that the black expected below can only have been written by the
    // dialog.
    TColor opensAt = 1;
    // No colour stands for Cancel; the pointer receives the colour at which the dialog opened.
    answerColor(std::nullopt, &opensAt);
    ASSERT_TRUE(command("MenuChgBK"));
    EXPECT_EQ(opensAt, 0u) << "black before any choice";
    EXPECT_EQ(solo->settings(), before);

    answerColor(0x3366CC);
    ASSERT_TRUE(command("MenuFormColor"));
    answerColor(std::nullopt, &opensAt);
    ASSERT_TRUE(command("MenuChgBK"));
    EXPECT_EQ(opensAt, 0x3366CCu) << "the playfield command opens at the window colour just chosen";
    EXPECT_EQ(solo->settings().playfieldColor, before.playfieldColor);
    // A second Cancel in a row: the dialog still opens at 0x3366CC, so the cancelled one before it
    // moved nothing.
    answerColor(std::nullopt, &opensAt);
    ASSERT_TRUE(command("MenuFormColor"));
    EXPECT_EQ(opensAt, 0x3366CCu);
    EXPECT_EQ(solo->settings().windowColor, 0x3366CCu);
    // Four commands were given, one answered and three cancelled, and each must have opened the
    // dialog once.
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
            // The picture command goes through the fixture's file picker instead of a scripted
            // dialog, so whether the game was paused is noted there.
            if (std::string_view(name) == "MenuBackImage") {
                ASSERT_TRUE(command(name));
                pausedInside = pausedInPicker;
                EXPECT_EQ(picks, 1);
            } else {
                // The step runs while the dialog is open, the only moment that shows the pause
                // came first and not after closing. The check for no steps left proves that it
                // ran.
                dialogs.then([&](QDialog& dialog) {
                    pausedInside = !game().isRunning();
                    dialog.reject();
                });
                ASSERT_TRUE(command(name));
                EXPECT_EQ(dialogs.stepsLeft(), 0);
            }
            // This holds for the idle case as well, since a game that was never started is not
            // running. The next check tells the two apart: only a game that had been running is
            // paused.
            EXPECT_TRUE(pausedInside);
            EXPECT_EQ(game().isPaused(), running);
            EXPECT_EQ(action("MenuContinue")->isEnabled(), running);
            EXPECT_EQ(action("MenuStart")->isEnabled(), !running);
            // The picker's count is not reset by making a new window, so it is cleared here for
            // the next run, which again expects 1.
            picks = 0;
        }
    }
}

// The look options change in memory at once and reach game.ini when the window closes.
TEST_F(LookTest, LookOptionsAreWrittenAtClose)
{
    makeLookWindow();
    pickedFile = pictureFile("back.bmp", quadrants(Qt::red, Qt::green, Qt::blue, Qt::yellow), "BMP");
    ASSERT_TRUE(command("MenuBackImage"));
    // Showing the background and sound both start on, so one command each turns them off. A value
    // that never reached the file would read back as on and fail.
    command("MenuShowBack");
    command("MenuSound");
    answerColor(0x112233);
    ASSERT_TRUE(command("MenuChgBK"));
    answerColor(0x445566);
    ASSERT_TRUE(command("MenuFormColor"));
    // Pictures are on by default and the box is clear, so one click ticks it and turns the block
    // picture off.
    dialogs.then([](QDialog& dialog) {
        dialog.findChild<QCheckBox*>(QStringLiteral("UseDefault"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    });
    ASSERT_TRUE(command("MenuBlockStyle"));
    command("MenuFull");
    // The size written is the window's size at closing, so the full screen has to be in place
    // before the window is closed.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return window->isVisible() && window->frameGeometry() == window->screen()->geometry(); }));
    ASSERT_TRUE(window->close());

    // Starts from the defaults and sets only what was changed above, so the comparison at the end
    // also catches any other setting written with a wrong value.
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
    // The size was checked against the screen above and the music path is no look option. Both are
    // taken from the expected settings so that the comparison covers all the rest.
    written.width = expected.width;
    written.height = expected.height;
    written.musicPath = expected.musicPath;
    EXPECT_EQ(written, expected);
}

} // namespace
} // namespace solo
