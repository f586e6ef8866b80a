// bricksolo through a screen reader's eyes and by keyboard alone: every window and dialog names
// each of its controls in Chinese, the values and the time are read, and Tab follows the layout.
#include "platform/testing/AccessibleChecks.h"
#include "solo/BlockPictures.h"
#include "solo/BlockStyleDialog.h"
#include "solo/HighScoreDialog.h"
#include "solo/KeyBindingDialog.h"
#include "solo/LevelDialog.h"
#include "solo/PlayerNameDialog.h"
#include "solo/SoloSplash.h"
#include "solo/clock/ClockWindow.h"
#include "solo/tests/support/SoloWindowFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTime>
#include <functional>
#include <memory>
#include <string>

namespace solo::testing {

namespace {

using testing_support::accessibilityFaults;
using testing_support::tabOrderFaults;
using testing_support::u8;

using testing_support::lines;
// Gives each test a game window on screen and two ways to get at a dialog: shown() puts up one the
// test built itself, without blocking, and inspectCommand() looks at one that a menu command opens
// while the command is still waiting in the dialog's loop.
class AccessibilityTest : public SoloWindowFixture {
public:
    void SetUp() override
    {
        makeWindow();
        window->show();
    }

    // Shows a dialog of ours as the window would, but without its nested loop.
    template<class Dialog> std::unique_ptr<Dialog> shown(std::unique_ptr<Dialog> dialog)
    {
        dialog->show();
        return dialog;
    }

    // Runs a menu command that opens a modal dialog and hands the dialog to `inspect`, inside
    // its loop; the dialog is cancelled afterwards.
    void inspectCommand(const char* command, const std::function<void(QWidget&)>& inspect)
    {
        bool inspected = false;
        // The answer must be queued before the command runs, because the command does not return
        // until its dialog closes. For the same reason the lambda may hold the locals by
        // reference.
        dialogs.then([&](QDialog& dialog) {
            inspect(dialog);
            inspected = true;
            dialog.reject();
        });
        ASSERT_TRUE(this->command(command)) << command;
        EXPECT_TRUE(inspected) << command << ": no dialog opened";
        EXPECT_EQ(dialogs.unexpected + dialogs.leftOpen, 0) << command;
    }
};

// Each window and dialog of the game: how to show it, and its decorative parts.
struct WindowRow {
    const char* what;
    // Brings the window up and calls the given function while it exists. The widget must not be
    // kept after the call, since some rows build it on the stack.
    std::function<void(AccessibilityTest&, const std::function<void(QWidget&)>&)> withWindow;
    QStringList decorative;
    bool isDialog = true; // Tab order is checked in dialogs
};

// Makes a row's function for a dialog the test builds itself. `make` is captured by copy because
// the row runs it long after this call has returned; the dialog is destroyed as soon as it has
// been inspected.
template<class Dialog> auto ownDialog(std::function<std::unique_ptr<Dialog>(AccessibilityTest&)> make)
{
    return [make](AccessibilityTest& t, const std::function<void(QWidget&)>& inspect) {
        auto dialog = t.shown(make(t));
        inspect(*dialog);
    };
}

// The same for a dialog opened through a menu command. Only the pointer is captured, so `command`
// must be a string literal or live as long as the row.
auto commandDialog(const char* command)
{
    return [command](AccessibilityTest& t, const std::function<void(QWidget&)>& inspect) {
        t.inspectCommand(command, inspect);
    };
}

// The rows are filled in before main() runs, so they hold functions only: no widget may be made
// before there is a QApplication. The test walks them in order on one game window.
const WindowRow Windows[] = {
    {"game window", [](AccessibilityTest& t, const auto& inspect) { inspect(*t.window); }, {}, false},
    {"game window during play",
        [](AccessibilityTest& t, const auto& inspect) {
            // Later rows share this window and so come after the start of a game; the idle window
            // has to stay above this row.
            t.start();
            inspect(*t.window);
        },
        {}, false},
    {"clock",
        [](AccessibilityTest&, const auto& inspect) {
            ClockWindow clock;
            clock.show();
            clock.showTime();
            inspect(clock);
        },
        {}, false},
    {"splash",
        [](AccessibilityTest&, const auto& inspect) {
            SoloSplash splash;
            splash.show();
            inspect(splash);
        },
        {}, false},
    {"block style", ownDialog<BlockStyleDialog>([](AccessibilityTest& t) {
         return std::make_unique<BlockStyleDialog>(false, PicturePicker(), t.window);
     }),
        {}, true},
    {"block style, pictures chosen", ownDialog<BlockStyleDialog>([](AccessibilityTest& t) {
         return std::make_unique<BlockStyleDialog>(true, PicturePicker(), t.window);
     }),
        {}, true},
    {"keys", ownDialog<KeyBindingDialog>([](AccessibilityTest& t) {
         // Static, so that the keys outlive this lambda: the dialog is inspected after it has
         // returned.
         static KeyBindings keys;
         return std::make_unique<KeyBindingDialog>(keys, t.window);
     }),
        {}, true},
    {"level", ownDialog<LevelDialog>([](AccessibilityTest& t) {
         return std::make_unique<LevelDialog>(t.game(), t.window);
     }),
        {}, true},
    {"player's name", ownDialog<PlayerNameDialog>([](AccessibilityTest& t) {
         return std::make_unique<PlayerNameDialog>(t.window);
     }),
        {}, true},
    {"high scores", ownDialog<HighScoreDialog>([](AccessibilityTest& t) {
         HighScoreTable table;
         // One full entry and one with a score but no name, so that a place without a name is
         // checked too.
         table.entries[0] = {"Tom", 12345};
         table.entries[1] = {"", 500};
         return std::make_unique<HighScoreDialog>(table, t.window);
     }),
        {}, true},
    {"playfield colour", commandDialog("MenuChgBK"), {}, true},
    {"window colour", commandDialog("MenuFormColor"), {}, true},
    {"background picture file", commandDialog("MenuBackImage"), {}, true},
    {"music file", commandDialog("ItemOpenMusic"), {}, true},
};

TEST_F(AccessibilityTest, EveryWindowNamesEachControlAndTabFollowsTheLayout)
{
    for (const WindowRow& row : Windows) {
        // An ASSERT in inspectCommand leaves only that helper, and the loop goes on; the flag
        // names the row whose window was never inspected.
        bool seen = false;
        row.withWindow(*this, [&](QWidget& shown) {
            seen = true;
            const QStringList faults = testing_support::windowFaults(&shown, row.decorative, row.isDialog);
            EXPECT_TRUE(faults.isEmpty()) << row.what << ":\n" << lines(faults).toStdString();
        });
        EXPECT_TRUE(seen) << row.what;
    }
}

// Walks the styles by the object names Style1, Image1 and so on, which the dialog's children must
// keep.
TEST_F(AccessibilityTest, BlockStylesAreToldApartByName)
{
    BlockStyleDialog dialog(false, PicturePicker(), window);
    dialog.show();
    QStringList radios, pictures;
    for (int style = 1; style <= BlockStyleCount; ++style) {
        const QByteArray radio = QStringLiteral("Style%1").arg(style).toLatin1();
        const QByteArray image = QStringLiteral("Image%1").arg(style).toLatin1();
        radios << QAccessible::queryAccessibleInterface(dialog.findChild<QRadioButton*>(radio))
                      ->text(QAccessible::Name);
        pictures << QAccessible::queryAccessibleInterface(dialog.findChild<QLabel*>(image))
                        ->text(QAccessible::Name);
        EXPECT_TRUE(radios.last().startsWith(QStringLiteral("式样%1：").arg(style)))
            << radios.last().toStdString();
        EXPECT_EQ(u8(pictures.last()), u8(QStringLiteral("式样%1的方块图片").arg(style)));
    }
    radios.removeDuplicates();
    EXPECT_EQ(radios.size(), BlockStyleCount);
    auto* own = dialog.findChild<QWidget*>(QStringLiteral("SelectOther"));
    EXPECT_EQ(u8(QAccessible::queryAccessibleInterface(own)->text(QAccessible::Name)), "使用自己的图片");
}

TEST_F(AccessibilityTest, ChangingTextsAreReadAsTheyChange)
{
    start();
    auto* level = control<QWidget>("LabelLevel");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(level)->role(), QAccessible::StaticText);
    EXPECT_EQ(u8(QAccessible::queryAccessibleInterface(level)->text(QAccessible::Name)), "等级 1");

    HighScoreTable table;
    // Entry 0 is first place, so its labels are Name1 and LabelScore1.
    table.entries[0] = {"一个很长很长很长很长很长的名字", 12345};
    HighScoreDialog scores(table, window);
    scores.show();
    const auto name = [&](const char* label) {
        return QAccessible::queryAccessibleInterface(scores.findChild<QLabel*>(QLatin1String(label)))
            ->text(QAccessible::Name);
    };
    // Whole, where the label cuts the name short.
    EXPECT_EQ(u8(name("Name1")), "第1名的姓名：一个很长很长很长很长很长的名字");
    EXPECT_EQ(u8(name("LabelScore1")), "第1名的得分：12345");
}

TEST(ClockAccessibility, ReadsAsOneClockWithItsTime)
{
    ClockWindow clock;
    // A fixed text in place of the running time, so the expected strings hold at any hour.
    // showTime() below takes it up.
    clock.timeText = [] { return QStringLiteral("9:05:07"); };
    clock.show();
    clock.showTime();
    // The same interface is asked again after the time has changed, so it has to answer from the
    // clock's present state.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&clock);
    EXPECT_EQ(u8(iface->text(QAccessible::Name)), "时钟");
    EXPECT_EQ(iface->childCount(), 0) << "the digit pictures are the time, not controls";
    // The hour is filled up to two digits: 9:05:07 is read as 09:05:07.
    EXPECT_EQ(u8(iface->text(QAccessible::Value)), "09:05:07");
    EXPECT_EQ(u8(iface->text(QAccessible::Description)), "09:05:07");
    clock.timeText = [] { return QStringLiteral("10:00:00"); };
    clock.showTime();
    EXPECT_EQ(u8(iface->text(QAccessible::Value)), "10:00:00");
}

} // namespace

} // namespace solo::testing
