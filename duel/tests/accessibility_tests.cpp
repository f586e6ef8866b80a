// brickduel through a screen reader's eyes: the window, before and after a match's end, and the
// key help name each control in Chinese; the English tallies and outcome words are read in Chinese.
#include "duel/DuelWindow.h"
#include "duel/KeyHelpWindow.h"
#include "duel/tests/support/DuelTestSupport.h"
#include "platform/testing/AccessibleChecks.h"
#include "platform/testing/TestSupport.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace duel;

namespace {

using testing_support::u8;
// Passed as the decorative widgets for both states of the main window; the key help passes an
// empty list, so nothing there is excused.
const QStringList Bevels = {QStringLiteral("Bevel1"), QStringLiteral("Bevel2"), QStringLiteral("Bevel3"),
    QStringLiteral("Bevel4"), QStringLiteral("Bevel5"), QStringLiteral("Bevel6")};

// Asks the accessibility interface, as a screen reader would, instead of the widget's own
// property. The cast is needed because Qt's query takes a non-const object; the widget must exist,
// since the interface is used at once.
QString nameOf(const QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget))->text(QAccessible::Name);
}

// The members are public because the lambdas in the window table reach them through a plain
// AccessibilityTest reference, which protected access would refuse even inside a TEST_F body.
class AccessibilityTest : public ::testing::Test {
public:
    void SetUp() override
    {
        window.cueSink = [](const QString&) {};
        window.show();
        window.activateWindow();
        // Activation is up to the window system and may come late, so the test waits for it. A
        // failed assertion here makes GoogleTest skip the test body.
        ASSERT_TRUE(testing_support::waitUntil([&] { return window.isActiveWindow(); }));
    }

    QLabel* label(const char* name) const { return window.findChild<QLabel*>(QLatin1String(name)); }

    // Player one's side goes out at its next tick: player two wins.
    void playerTwoWins()
    {
        // The order counts: the key press comes before side 0, player one, is filled up, the
        // gravity tick then finds that side blocked, and outcomeTick runs last, before any outcome
        // label is read.
        QTest::keyClick(&window, Qt::Key_F3);
        duel::testing::fillToThePiece(window.match().side(0));
        window.playerOneGravityTick();
        window.outcomeTick();
    }

    DuelWindow window;
};

TEST_F(AccessibilityTest, EveryWindowNamesEachControl)
{
    // The rows share one window and run in order, so the state before a match has to come first:
    // the second row plays a match on that same window.
    const struct {
        const char* what;
        std::function<QWidget*(AccessibilityTest&)> show;
        QStringList decorative;
    } rows[] = {
        {"window before a match", [](AccessibilityTest& t) -> QWidget* { return &t.window; }, Bevels},
        {"window with the outcome",
            [](AccessibilityTest& t) -> QWidget* {
                t.playerTwoWins();
                return &t.window;
            },
            Bevels},
        {"key help",
            [](AccessibilityTest& t) -> QWidget* {
                t.window.keyHelp->show();
                return t.window.keyHelp;
            },
            {}},
    };
    for (const auto& row : rows) {
        QWidget* shown = row.show(*this);
        const QStringList faults = testing_support::accessibilityFaults(shown, row.decorative);
        // Expectations instead of assertions let the remaining windows be checked after one has
        // faults.
        EXPECT_TRUE(faults.isEmpty()) << row.what << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
        const QStringList order = testing_support::tabOrderFaults(shown);
        EXPECT_TRUE(order.isEmpty()) << row.what << ":\n" << order.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(AccessibilityTest, TalliesAndOutcomeWordsAreReadInChinese)
{
    // Labels 1 and 2 are player one's won and lost tallies, 3 and 4 player two's. Two are read at
    // zero before the match, the other two at one after it.
    EXPECT_EQ(u8(nameOf(label("Label1"))), "玩家一赢了 0 局");
    EXPECT_EQ(u8(nameOf(label("Label4"))), "玩家二输了 0 局");
    playerTwoWins();
    const struct {
        const char* label;
        const char* shown;
        const char* name;
    } rows[] = {
        {"Label2", "lost  1", "玩家一输了 1 局"},
        {"Label3", "won  1", "玩家二赢了 1 局"},
        {"Label5", "YOU", "玩家一：你"},
        {"Label6", "LOSE", "玩家一：输"},
        {"Label7", "YOU", "玩家二：你"},
        {"Label8", "WIN", "玩家二：赢"},
    };
    for (const auto& row : rows) {
        // The visible text must stay English while the name is Chinese, so both are compared for
        // each label.
        EXPECT_EQ(u8(label(row.label)->text()), row.shown) << row.label;
        EXPECT_EQ(u8(nameOf(label(row.label))), row.name) << row.label;
    }
    // The description joins the two separate words, YOU and WIN, into one phrase.
    EXPECT_EQ(u8(label("Label8")->accessibleDescription()), "玩家二：你赢");
    for (const char* board : {"PaintBox1", "PaintBox2"})
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(window.findChild<QWidget*>(QLatin1String(board)))->role(),
            QAccessible::Canvas)
            << board;
}

} // namespace
