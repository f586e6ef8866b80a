/*
 * Drives a real DuelWindow through key clicks, menu signals, application-state signals and direct
 * tick calls, then compares the controls, timers and match state with fixed expectations. Controls
 * are looked up by object name, so those names are part of what the tests rely on. Most match
 * tests start with F3, bring the window into a chosen state and call the tick they need by hand;
 * the last one lets the real timers play a match out. Cue paths are gathered in a vector, which
 * makes sound checks a comparison of strings. The key-help window is also tested alone, without
 * the fixture.
 */
#include "duel/Cues.h"
#include "duel/DuelWindow.h"
#include "duel/KeyHelpWindow.h"
#include "duel/tests/support/DuelTestSupport.h"
#include "platform/testing/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace duel;

namespace {

// A control by its original name; a missing one fails the test instead of crashing it.
template<typename T> T* control(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QLatin1String(name));
    // GoogleTest's ASSERT macros return void and cannot be used in a function that returns a
    // pointer. The exception ends the test from any depth, so callers may dereference the result
    // without a null check.
    if (!found)
        throw std::runtime_error(std::string("no control named ") + name);
    return found;
}

// GoogleTest builds a new fixture for each test, so tallies, menu states and recorded cues do not
// carry over from one test to the next. The short lookup helpers are const but hand out mutable
// controls, since the window's children are not const through it.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the window is shown, so a cue issued from then on is recorded in order.
        window.cueSink = [this](const QString& path) { cues.push_back(path); };
        window.show();
        window.activateWindow();
        // Activation is asynchronous, and shortcuts act only in an active window, so the tests
        // must not send keys earlier. A failed ASSERT here makes GoogleTest skip the test body.
        ASSERT_TRUE(testing_support::waitUntil([&] { return window.isActiveWindow(); }));
    }

    template<typename T = QLabel> T* find(const char* name) const { return control<T>(window, name); }
    QAction* item(const char* name) const { return find<QAction>(name); }
    platform::Timer* timer(const char* name) const { return find<platform::Timer>(name); }
    DuelPaintBox* paintBox(const char* name) const { return find<DuelPaintBox>(name); }

    // This is not the opposite of stopped(): if just some of the three conditions hold, both
    // return false. Tests that must rule out a half-stopped match therefore check both. The input
    // timer is judged by inputTimerWanted() and not by its enabled state, because it can be wanted
    // yet off while another program has the focus.
    bool playing() const
    {
        return timer("Timer1")->enabled() && timer("Timer3")->enabled() && window.inputTimerWanted();
    }
    bool stopped() const
    {
        return !timer("Timer1")->enabled() && !timer("Timer3")->enabled() && !window.inputTimerWanted();
    }
    void key(Qt::Key k) { QTest::keyClick(&window, k); }
    // Tells the window what the window system tells Qt when another program takes or gives back
    // the focus; the offscreen platform never does so by itself.
    void applicationState(Qt::ApplicationState state) { emit qApp->applicationStateChanged(state); }
    // Makes side 1 go out at its next gravity tick.
    void topOutSideOne()
    {
        // Sides are numbered from 0 in the match, so side 1 of the game is side(0). The board must
        // be filled before the tick, as the tick is what finds the piece blocked.
        duel::testing::fillToThePiece(window.match().side(0));
        window.playerOneGravityTick();
    }

    DuelWindow window;
    std::vector<QString> cues;
};

TEST_F(WindowTest, CaptionClientAreaAndControlPositions)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("双人对战Stackora"));
    EXPECT_EQ(window.centralWidget()->size(), QSize(509, 455));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    struct Case {
        const char* name;
        QRect geometry;
    };
    // Positions are relative to each control's parent. PaintBox3 starts at x 143 and is 82 wide,
    // so it ends flush with the 225 wide Panel1. Panel1 covers y 6 to 87 while PaintBox1 begins at
    // y 80, an overlap of 8 pixel rows; the childAt check at the end probes y 85, inside that
    // strip, to learn which of the two is in front.
    const Case cases[] = {
        {"PaintBox1", {10, 80, 225, 360}},
        {"PaintBox2", {272, 80, 225, 360}},
        {"Panel1", {10, 6, 225, 82}},
        {"Panel2", {272, 6, 225, 82}},
        {"PaintBox3", {143, 2, 82, 76}},
        {"PaintBox4", {8, 1, 82, 76}},
        {"Label1", {2, 8, 126, 25}},
        {"Label2", {2, 42, 126, 25}},
        {"Label3", {98, 8, 125, 25}},
        {"Label4", {98, 42, 125, 25}},
        {"Label5", {21, 210, 202, 62}},
        {"Label6", {22, 288, 202, 62}},
        {"Label7", {284, 208, 202, 62}},
        {"Label8", {285, 288, 202, 62}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find<QWidget>(c.name)->geometry(), c.geometry) << c.name;
    // Relative positions alone would not show which panel holds a preview box, so the parents are
    // checked as well.
    EXPECT_EQ(paintBox("PaintBox3")->parentWidget(), find<QWidget>("Panel1"));
    EXPECT_EQ(paintBox("PaintBox4")->parentWidget(), find<QWidget>("Panel2"));
    EXPECT_EQ(find("Label1")->text(), QStringLiteral("won  0"));
    EXPECT_EQ(find("Label2")->text(), QStringLiteral("lost  0"));
    for (QLabel* l : {find("Label5"), find("Label6"), find("Label7"), find("Label8")})
        EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(find("Label5")->font().family(), QStringLiteral("幼圆"));
    EXPECT_EQ(find("Label5")->font().pixelSize(), 59);
    EXPECT_EQ(find("Label1")->font().pixelSize(), 24);
    // The panel lies over the top of the board.
    EXPECT_EQ(
        window.childAt(window.centralWidget()->mapTo(&window, QPoint(100, 85))), find<QWidget>("Panel1"));
}

TEST_F(WindowTest, MenusAsLaidOut)
{
    struct Case {
        QAction* item;
        const char* caption;
        QKeySequence shortcut;
        bool enabled;
    };
    // Captions are compared exactly, including the trailing blanks of MenuStart. MenuReplay and
    // MenuSound both expect F5, and Pause and Continue start out disabled because no match has
    // been started.
    const Case cases[] = {
        {item("MenuStart"), "开始游戏(&S)    ", QKeySequence(Qt::Key_F3), true},
        {item("MenuPause"), "暂停游戏(&P)", QKeySequence(Qt::Key_F1), false},
        {item("MenuContinue"), "继续游戏(&C)", QKeySequence(Qt::Key_F2), false},
        {item("MenuReplay"), "重新开始(&R)", QKeySequence(Qt::Key_F5), true},
        {item("MenuExit"), "退出(&X)", QKeySequence(), true},
        {item("MenuSound"), "音效(&A)", QKeySequence(Qt::Key_F5), true},
        {item("MenuKeyboard"), "键盘设定(&K)...", QKeySequence(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.item->shortcut(), c.shortcut) << c.caption;
        EXPECT_EQ(c.item->isEnabled(), c.enabled) << c.caption;
    }
    EXPECT_EQ(find<QMenu>("MenuGame")->title(), QStringLiteral("游戏(&G)"));
    EXPECT_EQ(find<QMenu>("MenuOption")->title(), QStringLiteral("选项(&O)"));
    EXPECT_TRUE(item("MenuSound")->isChecked());

    // Menu order decides which item a shared shortcut (F5) chooses.
    const auto names = [](QMenu* menu) {
        QStringList names;
        for (QAction* a : menu->actions())
            names << a->objectName();
        return names;
    };
    // The whole list is compared, so an entry added, dropped or moved fails the test, even if it
    // has no shortcut.
    EXPECT_EQ(names(find<QMenu>("MenuGame")),
        QStringList({"MenuStart", "MenuPause", "MenuContinue", "N1", "MenuReplay", "N16", "MenuExit"}));
    EXPECT_EQ(names(find<QMenu>("MenuOption")), QStringList({"MenuSound", "N10", "MenuKeyboard"}));
    // The Game menu has to come before the Option menu, which places MenuReplay ahead of MenuSound
    // in the order that settles F5.
    EXPECT_EQ(window.menuBar()->actions(),
        QList<QAction*>({find<QMenu>("MenuGame")->menuAction(), find<QMenu>("MenuOption")->menuAction()}));
}

// Sends pause, continue, a menu opening and a focus round trip while there is no match to act on.
// The return of the focus matters most: it continues a paused match, but must not set one going
// that was never started. Timer4 also has to stay off until the first start.
TEST_F(WindowTest, BeforeTheFirstStartNothingChanges)
{
    for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2})
        key(k);
    emit find<QMenu>("MenuGame")->aboutToShow();
    applicationState(Qt::ApplicationInactive);
    applicationState(Qt::ApplicationActive);
    EXPECT_FALSE(item("MenuPause")->isEnabled());
    EXPECT_FALSE(item("MenuContinue")->isEnabled());
    EXPECT_TRUE(stopped());
    EXPECT_FALSE(timer("Timer4")->enabled());
}

// The steps share one window and each begins in the state the step before left behind, so their
// order is part of the test. Moving or removing one changes what the later ones should expect.
TEST_F(WindowTest, PauseStateTable)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        bool pauseEnabled, continueEnabled, running;
    };
    // The columns are Pause enabled, Continue enabled and match running. F3 gives two different
    // results: from a new window Continue stays disabled, but from a pause it remains enabled
    // although the match runs. The step where F2 is pressed during play can show only its end
    // state, which is the same as before the key.
    const std::vector<Step> steps = {
        {"F3 starts", [this] { key(Qt::Key_F3); }, true, false, true},
        {"F1 pauses", [this] { key(Qt::Key_F1); }, false, true, false},
        {"F2 continues", [this] { key(Qt::Key_F2); }, true, false, true},
        {"F2 while running pauses and resumes", [this] { key(Qt::Key_F2); }, true, false, true},
        {"opening Game pauses", [this] { emit find<QMenu>("MenuGame")->aboutToShow(); }, false, true, false},
        {"F3 from pause: both enabled", [this] { key(Qt::Key_F3); }, true, true, true},
        {"opening Options pauses", [this] { emit find<QMenu>("MenuOption")->aboutToShow(); }, false, true,
            false},
        {"losing the focus keeps it paused", [this] { applicationState(Qt::ApplicationInactive); }, false,
            true, false},
        {"focus back continues", [this] { applicationState(Qt::ApplicationActive); }, true, false, true},
        {"minimising pauses", [this] { window.showMinimized(); }, false, true, false},
        {"restoring continues", [this] { window.showNormal(); }, true, false, true},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(item("MenuPause")->isEnabled(), s.pauseEnabled) << s.what;
        EXPECT_EQ(item("MenuContinue")->isEnabled(), s.continueEnabled) << s.what;
        EXPECT_EQ(playing(), s.running) << s.what;
        EXPECT_EQ(stopped(), !s.running) << s.what;
        // Timer4 is expected to run in every step, paused or not, because the colour changes do
        // not depend on the match moving.
        EXPECT_TRUE(timer("Timer4")->enabled()) << s.what;
    }
}

// Coming back to the program resumes even a pause the player chose with F1; the window is not
// expected to remember who asked for it. The ASSERT in the middle matters, because without a real
// pause the final check would pass with nothing having been resumed.
TEST_F(WindowTest, UserPauseResumesAfterSwitchingAway)
{
    key(Qt::Key_F3);
    key(Qt::Key_F1);
    ASSERT_TRUE(stopped());
    applicationState(Qt::ApplicationInactive);
    applicationState(Qt::ApplicationActive);
    EXPECT_TRUE(playing());
}

TEST_F(WindowTest, ShortcutsWorkAfterTheMenuBarKeptTheFocus)
{
    // Leaving a drop-down with Escape, or closing the key-help window opened from the menu, leaves
    // the keyboard focus on the menu bar; the shortcuts must still act then.
    struct Step {
        const char* what;
        Qt::Key key;
        bool running;
    };
    const Step steps[] = {
        {"F3 starts", Qt::Key_F3, true},
        {"F1 pauses", Qt::Key_F1, false},
        {"F2 continues", Qt::Key_F2, true},
    };
    for (const Step& s : steps) {
        // The focus is put back on the menu bar before each key, so that no step depends on where
        // the previous shortcut left it. The wait confirms the move before the key is sent.
        window.menuBar()->setFocus(Qt::MenuBarFocusReason);
        ASSERT_TRUE(testing_support::waitUntil([&] { return window.menuBar()->hasFocus(); })) << s.what;
        // A key from the window system goes to the focus widget first.
        QTest::keyClick(window.menuBar(), s.key);
        EXPECT_EQ(playing(), s.running) << s.what;
    }
    // A tally of 2 is planted by hand so the reset can be seen. With the tally still at 0, the
    // check after F5 would pass even if the key did nothing.
    window.match().side(1).won = 2;
    window.menuBar()->setFocus(Qt::MenuBarFocusReason);
    ASSERT_TRUE(testing_support::waitUntil([&] { return window.menuBar()->hasFocus(); }));
    QTest::keyClick(window.menuBar(), Qt::Key_F5);
    EXPECT_EQ(window.match().side(1).won, 0) << "F5 replays";
}

TEST_F(WindowTest, AfterAnOutPauseContinueAndFocusChangeNothing)
{
    key(Qt::Key_F3);
    topOutSideOne();
    ASSERT_FALSE(window.match().running());
    // The states are recorded and not spelled out, since the test asks only that nothing changes
    // them after a side has gone out.
    const bool pauseBefore = item("MenuPause")->isEnabled(),
               continueBefore = item("MenuContinue")->isEnabled();
    // The first round runs while the outcome is still pending, the second after outcomeTick has
    // shown it. The tick that closes the second round repeats an outcome already shown, and the
    // checks after the loop must hold in spite of it.
    for (int phase = 0; phase < 2; ++phase) {
        key(Qt::Key_F1);
        key(Qt::Key_F2);
        applicationState(Qt::ApplicationInactive);
        applicationState(Qt::ApplicationActive);
        window.showMinimized();
        window.showNormal();
        EXPECT_TRUE(stopped()) << phase;
        EXPECT_EQ(item("MenuPause")->isEnabled(), pauseBefore) << phase;
        EXPECT_EQ(item("MenuContinue")->isEnabled(), continueBefore) << phase;
        window.outcomeTick(); // the outcome, then the same again
    }
    EXPECT_FALSE(window.match().side(0).pieceInPlay);
    // The sampled point is halfway across the 225 pixel wide box and well down its 360 pixel
    // height, away from the edges.
    EXPECT_EQ(paintBox("PaintBox1")->picture().pixel(112, 300), qRgb(0, 0, 0)) << "the board stays empty";
}

// Both sides are prepared to go out, then side 2's tick is made to run in the middle of side 1's.
// The outcome must treat this as a draw and not credit whichever side was handled first.
TEST_F(WindowTest, ALandingRunsPendingEventsSoBothSidesCanGoOutAtOnce)
{
    key(Qt::Key_F3);
    key(Qt::Key_F1); // only the ticks called here move pieces
    for (int side : {0, 1}) {
        DuelSide& s = window.match().side(side);
        s.pieceRow = 2;
        for (int c = 1; c <= 15; ++c)
            for (int r = 4; r <= 24; ++r)
                s.board.set(c, r, true);
    }
    bool ranInside = false;
    // A zero timer fires only when events are processed, and the test does not process any between
    // queuing it and reading ranInside. If the flag is set once playerOneGravityTick returns, the
    // tick itself must have processed them. The lambda captures locals by reference, which works
    // because it runs before the test ends.
    QTimer::singleShot(0, &window, [&] {
        window.playerTwoGravityTick();
        ranInside = true;
    });
    window.playerOneGravityTick();
    EXPECT_TRUE(ranInside) << "side 2's tick ran inside side 1's landing";
    EXPECT_TRUE(window.match().side(0).isOut);
    EXPECT_TRUE(window.match().side(1).isOut);
    // One tick settles both sides, and a draw leaves the tallies at 0.
    window.outcomeTick();
    for (const char* name : {"Label5", "Label7"})
        EXPECT_EQ(find(name)->text(), QStringLiteral("DRAW")) << name;
    EXPECT_EQ(find("Label1")->text(), QStringLiteral("won  0"));
    EXPECT_EQ(find("Label4")->text(), QStringLiteral("lost  0"));
}

// Going out and showing the outcome are two steps: the gravity tick only arms Timer5, and
// outcomeTick then disarms it, fills in the words and updates the tallies. The test calls
// outcomeTick itself and so need not wait for the timer.
TEST_F(WindowTest, OutcomeShowsWordsTalliesAndCue)
{
    key(Qt::Key_F3);
    topOutSideOne();
    EXPECT_TRUE(timer("Timer5")->enabled());
    EXPECT_EQ(timer("Timer5")->interval(), 166);
    // Drops the cues from the start and the landing, so the exact comparison below sees just those
    // of the outcome.
    cues.clear();
    window.outcomeTick();
    EXPECT_FALSE(timer("Timer5")->enabled());
    EXPECT_EQ(find("Label5")->text(), QStringLiteral("YOU"));
    EXPECT_EQ(find("Label6")->text(), QStringLiteral("LOSE"));
    EXPECT_EQ(find("Label7")->text(), QStringLiteral("YOU"));
    EXPECT_EQ(find("Label8")->text(), QStringLiteral("WIN"));
    for (QLabel* l : {find("Label5"), find("Label6"), find("Label7"), find("Label8")})
        EXPECT_TRUE(l->isVisible());
    // Label1 and Label2 belong to side 1, Label3 and Label4 to side 2. Side 1 went out, so it has
    // one loss and side 2 has one win.
    EXPECT_EQ(find("Label1")->text(), QStringLiteral("won  0"));
    EXPECT_EQ(find("Label2")->text(), QStringLiteral("lost  1"));
    EXPECT_EQ(find("Label3")->text(), QStringLiteral("won  1"));
    EXPECT_EQ(find("Label4")->text(), QStringLiteral("lost  0"));
    // Comparing the whole vector also proves that the outcome issues one cue, not one for each
    // side.
    EXPECT_EQ(cues, std::vector<QString> {QStringLiteral(":/cues/GREAT.wav")});
    // F3 keeps the tallies and hides the words; F5 zeroes them.
    key(Qt::Key_F3);
    EXPECT_TRUE(find("Label5")->isHidden());
    EXPECT_EQ(find("Label2")->text(), QStringLiteral("lost  1"));
    // MenuReplay and MenuSound share this key. Zeroed tallies show that the first one acted, and
    // the sound item still being checked shows that the second did not.
    key(Qt::Key_F5);
    for (QLabel* l : {find("Label1"), find("Label3")})
        EXPECT_EQ(l->text(), QStringLiteral("won  0"));
    for (QLabel* l : {find("Label2"), find("Label4")})
        EXPECT_EQ(l->text(), QStringLiteral("lost  0"));
    EXPECT_EQ(window.match().side(0).lost, 0);
    EXPECT_TRUE(item("MenuSound")->isChecked()) << "F5 never reaches the sound item";
    EXPECT_TRUE(playing());
}

TEST_F(WindowTest, SoundSwitchSilencesLaterCuesIncludingTheOutcome)
{
    key(Qt::Key_F3);
    // trigger() flips the checkable item just as a click would, so the second call further down
    // switches the sound on again.
    item("MenuSound")->trigger();
    EXPECT_FALSE(item("MenuSound")->isChecked());
    topOutSideOne();
    window.outcomeTick();
    EXPECT_TRUE(cues.empty());
    item("MenuSound")->trigger();
    EXPECT_TRUE(item("MenuSound")->isChecked());
    // The first match is over, so another has to be started and lost before a new outcome can
    // issue its cue.
    key(Qt::Key_F3);
    topOutSideOne();
    window.outcomeTick();
    // back() on an empty vector is undefined, so this must stop the test first. Only the last cue
    // is compared because the vector was not cleared after the landing, and earlier cues of the
    // match may precede it.
    ASSERT_FALSE(cues.empty());
    EXPECT_EQ(cues.back(), QStringLiteral(":/cues/GREAT.wav"));
}

TEST_F(WindowTest, KeyHelpPausesAndClosingDoesNotResume)
{
    key(Qt::Key_F3);
    // Emitting the signal gives the pause that opening the menu causes, without a popup that would
    // grab the keyboard.
    emit find<QMenu>("MenuOption")->aboutToShow();
    bool wasModal = false;
    // Must be queued before trigger(), which does not return until the dialog is closed. The
    // lambda runs inside the dialog's own event loop, notes that it is visible and modal, and then
    // closes it; without it the test would hang.
    QTimer::singleShot(0, &window, [&] {
        wasModal = window.keyHelp->isVisible() && window.keyHelp->isModal();
        window.keyHelp->reject();
    });
    item("MenuKeyboard")->trigger();
    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(stopped());
    EXPECT_TRUE(item("MenuContinue")->isEnabled());
    // This activates a window within the same program, so the application state never leaves
    // active. That sets it apart from the focus tests, where a return does resume the match, and
    // here F2 is needed.
    window.activateWindow();
    ASSERT_TRUE(testing_support::waitUntil([&] { return window.isActiveWindow(); }));
    EXPECT_TRUE(stopped()) << "getting the window back from our own dialog is no focus change";
    key(Qt::Key_F2);
    EXPECT_TRUE(playing());
}

// Creates the window directly and never shows it, so sizes, positions and texts must already be
// set by its constructor.
TEST(KeyHelpWindow, CaptionSizeAndTexts)
{
    KeyHelpWindow help;
    EXPECT_EQ(help.windowTitle(), QStringLiteral("键盘设定"));
    EXPECT_EQ(help.size(), QSize(343, 207));
    struct Case {
        QLabel* label;
        QPoint at;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {control<QLabel>(help, "Label1"), {16, 24}, 73, "键盘一"},
        {control<QLabel>(help, "Label3"), {96, 24}, 217, "A：向左  S：向下  D：向右  W：变形   "},
        {control<QLabel>(help, "Label5"), {96, 53}, 217, "J：向左  K：向下  L：向右    I：变形   "},
        {control<QLabel>(help, "Label6"), {146, 74}, 95, "  SPACE：到底"},
        {control<QLabel>(help, "Label2"), {15, 100}, 73, "键盘二"},
        {control<QLabel>(help, "Label4"), {64, 117}, 257, "Left：向左  Down：向下  Right：向右  Up：变形   "},
        {control<QLabel>(help, "Label7"), {96, 146}, 217, "4：向左  5：向下  6：向右    8：变形   "},
        {control<QLabel>(help, "Label8"), {146, 167}, 95, "  0 ins：到底"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.label->pos(), c.at) << c.text;
        EXPECT_EQ(c.label->width(), c.width) << c.text;
        EXPECT_EQ(c.label->text(), QString::fromUtf8(c.text));
        // The labels are fixed-size: every visible character must fit, only trailing blanks may not.
        QString shown = c.label->text();
        // Trailing blanks are cut before measuring, while leading ones stay because they push the
        // visible text to the right. For example, the three blanks after the last word of Label3
        // are dropped, but the two before SPACE in Label6 count towards its width of 95.
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        EXPECT_LE(c.label->fontMetrics().horizontalAdvance(shown), c.width) << c.text;
        EXPECT_LE(c.label->fontMetrics().height(), c.label->height()) << c.text;
    }
}

// Movement comes from which keys are down when inputTick runs. A held key moves the piece once per
// tick, and one pressed and released between two ticks is missed altogether.
TEST_F(WindowTest, KeysAreSampledNotTakenFromKeyMessages)
{
    key(Qt::Key_F3);
    DuelSide& s = window.match().side(0);
    // The later expectations are offsets from this column, so they hold wherever the piece starts,
    // as long as two steps to the left are free.
    const int col = s.pieceCol;
    QTest::keyPress(&window, Qt::Key_A);
    EXPECT_EQ(s.pieceCol, col) << "a key message alone moves nothing";
    window.inputTick();
    EXPECT_EQ(s.pieceCol, col - 1);
    window.inputTick();
    EXPECT_EQ(s.pieceCol, col - 2) << "held: one column per tick";
    QTest::keyRelease(&window, Qt::Key_A);
    // This tick samples with A already up. The column is still col - 2 at the end, so neither this
    // tick nor the short press of D moved the piece.
    window.inputTick();
    QTest::keyClick(&window, Qt::Key_D); // pressed and released between two samples
    window.inputTick();
    EXPECT_EQ(s.pieceCol, col - 2);
    // Player two's keypad by physical key.
    DuelSide& two = window.match().side(1);
    QTest::keyPress(&window, Qt::Key_Left, Qt::KeypadModifier);
    window.inputTick();
    // col was read from side 1's piece, so this also relies on both sides' pieces starting in the
    // same column.
    EXPECT_EQ(two.pieceCol, col - 1);
    QTest::keyRelease(&window, Qt::Key_Left, Qt::KeypadModifier);
}

TEST_F(WindowTest, InputTimerWaitsWhileAnotherProgramHasTheFocus)
{
    key(Qt::Key_F3);
    platform::Timer* input = timer("DXTimer1");
    ASSERT_TRUE(input->enabled()) << "sampling while the program has the focus";
    applicationState(Qt::ApplicationInactive);
    ASSERT_TRUE(stopped()) << "losing the focus pauses";
    // Separates wanting input from sampling it: the match runs and input is wanted, yet DXTimer1
    // stays off until the program is active again. No further continue is needed then, as the
    // state change alone turns the timer on.
    window.continueMatch(); // continued from code while another program has the focus
    EXPECT_TRUE(timer("Timer1")->enabled() && timer("Timer3")->enabled()) << "gravity runs";
    EXPECT_TRUE(window.inputTimerWanted());
    EXPECT_FALSE(input->enabled()) << "but the keys are not sampled";
    applicationState(Qt::ApplicationActive);
    EXPECT_TRUE(input->enabled());
}

TEST_F(WindowTest, TimerIntervals)
{
    struct Case {
        const char* name;
        int interval;
    };
    // Read on a window where no match has started, so the intervals must be in place before the
    // timers are first enabled.
    const Case cases[] = {{"Timer1", 300}, {"Timer2", 250}, {"Timer3", 300}, {"Timer4", 600}, {"Timer5", 166},
        {"DXTimer1", 80}};
    for (const Case& c : cases)
        EXPECT_EQ(timer(c.name)->interval(), c.interval) << c.name;
}

TEST_F(WindowTest, ColourTickRecoloursTalliesAndRepaintsPreviewsWhilePaused)
{
    key(Qt::Key_F3);
    key(Qt::Key_F1);
    // White serves as a marker: if the pixel at (5, 5) is black after the tick, the preview was
    // painted again; if it is still white, it was not.
    paintBox("PaintBox3")->draw([](DuelSurface& s) { s.canvas.FillRect(0, 0, 82, 76); }); // white
    const QColor before = find("Label1")->palette().color(QPalette::WindowText);
    bool changed = false;
    // A single tick need not bring a different colour, so up to five are tried and the loop stops
    // at the first change.
    for (int i = 0; i < 5 && !changed; ++i) {
        window.tallyColorTick();
        changed = find("Label1")->palette().color(QPalette::WindowText) != before;
    }
    EXPECT_TRUE(changed);
    // Label1 and Label4 belong to different sides, so equal colours show that one tick recolours
    // both sides alike.
    EXPECT_EQ(find("Label1")->palette().color(QPalette::WindowText),
        find("Label4")->palette().color(QPalette::WindowText));
    EXPECT_EQ(paintBox("PaintBox3")->picture().pixel(5, 5), qRgb(0, 0, 0))
        << "preview repainted while paused";

    key(Qt::Key_F2);
    paintBox("PaintBox3")->draw([](DuelSurface& s) { s.canvas.FillRect(0, 0, 82, 76); });
    window.tallyColorTick();
    EXPECT_EQ(paintBox("PaintBox3")->picture().pixel(5, 5), qRgb(255, 255, 255)) << "not while running";
}

TEST_F(WindowTest, TimersRunAMatchToItsEnd)
{
    // Nobody plays: the pieces pile up in the middle until both sides are out; real timers.
    key(Qt::Key_F3);
    // Fills rows 8 to 24 on both sides to shorten the match, leaving rows 1 to 7 for the pieces.
    // Column 1 stays open so that none of these rows is complete; full rows could be cleared and
    // make room again.
    for (int s : {0, 1})
        for (int r = 8; r <= 24; ++r)
            for (int c = 1; c <= 15; ++c)
                window.match().side(s).board.set(c, r, c != 1);
    // Label5 becoming visible marks the end, since the outcome words are hidden during play. The
    // limit is generous because gravity runs at its normal interval of 300.
    ASSERT_TRUE(testing_support::waitUntil([&] { return find("Label5")->isVisible(); }, 20000));
    EXPECT_TRUE(stopped());
    EXPECT_FALSE(timer("Timer5")->enabled());
    EXPECT_TRUE(timer("Timer4")->enabled()) << "the colours go on after the match";
}

} // namespace
