#include "duel/Cues.h"
#include "duel/Unit1.h"
#include "duel/Unit2.h"
#include "platform/testing/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace duel;

namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.CueSink = [this](const QString& path) { cues.push_back(path); };
        form.show();
        form.activateWindow();
        ASSERT_TRUE(testing_support::waitUntil([&] { return form.isActiveWindow(); }));
    }

    bool playing() const { return form.Timer1.enabled() && form.Timer3.enabled() && form.DXTimer1Enabled(); }
    bool stopped() const
    {
        return !form.Timer1.enabled() && !form.Timer3.enabled() && !form.DXTimer1Enabled();
    }
    void key(Qt::Key k) { QTest::keyClick(&form, k); }
    // Makes side 1 go out at its next gravity tick.
    void topOutSideOne()
    {
        TDuelSide& s = form.Match().Side(0);
        s.PieceRow = 2;
        for (int c = 1; c <= 15; ++c)
            for (int r = 4; r <= 24; ++r)
                s.Grid.set(c, r, true);
        form.Timer1Timer();
    }

    TForm1 form;
    std::vector<QString> cues;
};

TEST_F(WindowTest, CaptionClientAreaAndControlPositions)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("双人对战Stackora"));
    EXPECT_EQ(form.centralWidget()->size(), QSize(509, 455));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    struct Case {
        const char* name;
        QWidget* control;
        QRect geometry;
    };
    const Case cases[] = {
        {"PaintBox1", form.PaintBox1, {10, 80, 225, 360}},
        {"PaintBox2", form.PaintBox2, {272, 80, 225, 360}},
        {"Panel1", form.Panel1, {10, 6, 225, 82}},
        {"Panel2", form.Panel2, {272, 6, 225, 82}},
        {"PaintBox3", form.PaintBox3, {143, 2, 82, 76}},
        {"PaintBox4", form.PaintBox4, {8, 1, 82, 76}},
        {"Label1", form.Label1, {2, 8, 126, 25}},
        {"Label2", form.Label2, {2, 42, 126, 25}},
        {"Label3", form.Label3, {98, 8, 125, 25}},
        {"Label4", form.Label4, {98, 42, 125, 25}},
        {"Label5", form.Label5, {21, 210, 202, 62}},
        {"Label6", form.Label6, {22, 288, 202, 62}},
        {"Label7", form.Label7, {284, 208, 202, 62}},
        {"Label8", form.Label8, {285, 288, 202, 62}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.name;
    EXPECT_EQ(form.PaintBox3->parentWidget(), form.Panel1);
    EXPECT_EQ(form.PaintBox4->parentWidget(), form.Panel2);
    EXPECT_EQ(form.Label1->text(), QStringLiteral("won  0"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("lost  0"));
    for (QLabel* l : {form.Label5, form.Label6, form.Label7, form.Label8})
        EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(form.Label5->font().family(), QStringLiteral("幼圆"));
    EXPECT_EQ(form.Label5->font().pixelSize(), 59);
    EXPECT_EQ(form.Label1->font().pixelSize(), 24);
    // The panel lies over the top of the board.
    EXPECT_EQ(form.childAt(form.centralWidget()->mapTo(&form, QPoint(100, 85))), form.Panel1);
}

TEST_F(WindowTest, MenusAsLaidOut)
{
    struct Case {
        QAction* item;
        const char* caption;
        QKeySequence shortcut;
        bool enabled;
    };
    const Case cases[] = {
        {form.MenuStart, "开始游戏(&S)    ", QKeySequence(Qt::Key_F3), true},
        {form.MenuPause, "暂停游戏(&P)", QKeySequence(Qt::Key_F1), false},
        {form.MenuContinue, "继续游戏(&C)", QKeySequence(Qt::Key_F2), false},
        {form.MenuReplay, "重新开始(&R)", QKeySequence(Qt::Key_F5), true},
        {form.MenuExit, "退出(&X)", QKeySequence(), true},
        {form.MenuSound, "音效(&A)", QKeySequence(Qt::Key_F5), true},
        {form.MenuKeyboard, "键盘设定(&K)...", QKeySequence(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.item->shortcut(), c.shortcut) << c.caption;
        EXPECT_EQ(c.item->isEnabled(), c.enabled) << c.caption;
    }
    EXPECT_EQ(form.MenuGame->title(), QStringLiteral("游戏(&G)"));
    EXPECT_EQ(form.MenuOption->title(), QStringLiteral("选项(&O)"));
    EXPECT_TRUE(form.MenuSound->isChecked());
}

TEST_F(WindowTest, BeforeTheFirstStartNothingChanges)
{
    for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2})
        key(k);
    emit form.MenuGame->aboutToShow();
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(form.MenuPause->isEnabled());
    EXPECT_FALSE(form.MenuContinue->isEnabled());
    EXPECT_TRUE(stopped());
    EXPECT_FALSE(form.Timer4.enabled());
}

TEST_F(WindowTest, PauseStateTable)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        bool pauseEnabled, continueEnabled, running;
    };
    const std::vector<Step> steps = {
        {"F3 starts", [this] { key(Qt::Key_F3); }, true, false, true},
        {"F1 pauses", [this] { key(Qt::Key_F1); }, false, true, false},
        {"F2 continues", [this] { key(Qt::Key_F2); }, true, false, true},
        {"F2 while running pauses and resumes", [this] { key(Qt::Key_F2); }, true, false, true},
        {"opening Game pauses", [this] { emit form.MenuGame->aboutToShow(); }, false, true, false},
        {"F3 from pause: both enabled", [this] { key(Qt::Key_F3); }, true, true, true},
        {"opening Options pauses", [this] { emit form.MenuOption->aboutToShow(); }, false, true, false},
        {"losing the focus keeps it paused",
            [this] { emit qApp->applicationStateChanged(Qt::ApplicationInactive); }, false, true, false},
        {"focus back continues", [this] { emit qApp->applicationStateChanged(Qt::ApplicationActive); }, true,
            false, true},
        {"minimising pauses", [this] { form.showMinimized(); }, false, true, false},
        {"restoring continues", [this] { form.showNormal(); }, true, false, true},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(form.MenuPause->isEnabled(), s.pauseEnabled) << s.what;
        EXPECT_EQ(form.MenuContinue->isEnabled(), s.continueEnabled) << s.what;
        EXPECT_EQ(playing(), s.running) << s.what;
        EXPECT_EQ(stopped(), !s.running) << s.what;
        EXPECT_TRUE(form.Timer4.enabled()) << s.what;
    }
}

TEST_F(WindowTest, UserPauseResumesAfterSwitchingAway)
{
    key(Qt::Key_F3);
    key(Qt::Key_F1);
    ASSERT_TRUE(stopped());
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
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
        form.menuBar()->setFocus(Qt::MenuBarFocusReason);
        ASSERT_TRUE(testing_support::waitUntil([&] { return form.menuBar()->hasFocus(); })) << s.what;
        // A key from the window system goes to the focus widget first.
        QTest::keyClick(form.menuBar(), s.key);
        EXPECT_EQ(playing(), s.running) << s.what;
    }
    form.Match().Side(1).Won = 2;
    form.menuBar()->setFocus(Qt::MenuBarFocusReason);
    ASSERT_TRUE(testing_support::waitUntil([&] { return form.menuBar()->hasFocus(); }));
    QTest::keyClick(form.menuBar(), Qt::Key_F5);
    EXPECT_EQ(form.Match().Side(1).Won, 0) << "F5 replays";
}

TEST_F(WindowTest, AfterAnOutPauseContinueAndFocusChangeNothing)
{
    key(Qt::Key_F3);
    topOutSideOne();
    ASSERT_FALSE(form.Match().MatchRunning);
    const bool pauseBefore = form.MenuPause->isEnabled(), continueBefore = form.MenuContinue->isEnabled();
    for (int phase = 0; phase < 2; ++phase) {
        key(Qt::Key_F1);
        key(Qt::Key_F2);
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        form.showMinimized();
        form.showNormal();
        EXPECT_TRUE(stopped()) << phase;
        EXPECT_EQ(form.MenuPause->isEnabled(), pauseBefore) << phase;
        EXPECT_EQ(form.MenuContinue->isEnabled(), continueBefore) << phase;
        form.Timer5Timer(); // the outcome, then the same again
    }
    EXPECT_FALSE(form.Match().Side(0).HasPiece);
    EXPECT_EQ(form.PaintBox1->Picture().pixel(112, 300), qRgb(0, 0, 0)) << "the board stays empty";
}

TEST_F(WindowTest, OutcomeShowsWordsTalliesAndCue)
{
    key(Qt::Key_F3);
    topOutSideOne();
    EXPECT_TRUE(form.Timer5.enabled());
    EXPECT_EQ(form.Timer5.interval(), 166);
    cues.clear();
    form.Timer5Timer();
    EXPECT_FALSE(form.Timer5.enabled());
    EXPECT_EQ(form.Label5->text(), QStringLiteral("YOU"));
    EXPECT_EQ(form.Label6->text(), QStringLiteral("LOSE"));
    EXPECT_EQ(form.Label7->text(), QStringLiteral("YOU"));
    EXPECT_EQ(form.Label8->text(), QStringLiteral("WIN"));
    for (QLabel* l : {form.Label5, form.Label6, form.Label7, form.Label8})
        EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(form.Label1->text(), QStringLiteral("won  0"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("lost  1"));
    EXPECT_EQ(form.Label3->text(), QStringLiteral("won  1"));
    EXPECT_EQ(form.Label4->text(), QStringLiteral("lost  0"));
    EXPECT_EQ(cues, std::vector<QString> {QStringLiteral(":/cues/GREAT.wav")});
    // F3 keeps the tallies and hides the words; F5 zeroes them.
    key(Qt::Key_F3);
    EXPECT_TRUE(form.Label5->isHidden());
    EXPECT_EQ(form.Label2->text(), QStringLiteral("lost  1"));
    key(Qt::Key_F5);
    for (QLabel* l : {form.Label1, form.Label3})
        EXPECT_EQ(l->text(), QStringLiteral("won  0"));
    for (QLabel* l : {form.Label2, form.Label4})
        EXPECT_EQ(l->text(), QStringLiteral("lost  0"));
    EXPECT_EQ(form.Match().Side(0).Lost, 0);
    EXPECT_TRUE(form.MenuSound->isChecked()) << "F5 never reaches the sound item";
    EXPECT_TRUE(playing());
}

TEST_F(WindowTest, SoundSwitchSilencesLaterCuesIncludingTheOutcome)
{
    key(Qt::Key_F3);
    form.MenuSound->trigger();
    EXPECT_FALSE(form.MenuSound->isChecked());
    topOutSideOne();
    form.Timer5Timer();
    EXPECT_TRUE(cues.empty());
    form.MenuSound->trigger();
    EXPECT_TRUE(form.MenuSound->isChecked());
    key(Qt::Key_F3);
    topOutSideOne();
    form.Timer5Timer();
    ASSERT_FALSE(cues.empty());
    EXPECT_EQ(cues.back(), QStringLiteral(":/cues/GREAT.wav"));
}

TEST_F(WindowTest, CuesAreCompiledIn)
{
    struct Case {
        TDuelCue cue;
        int sampleRate, bits;
        double seconds;
    };
    const Case cases[] = {
        {TDuelCue::Stop, 22050, 8, 0.17},
        {TDuelCue::Succ, 11025, 8, 1.12},
        {TDuelCue::Fail, 22050, 16, 1.50},
        {TDuelCue::Up, 22050, 16, 0.99},
        {TDuelCue::Great, 22050, 16, 4.59},
    };
    for (const Case& c : cases) {
        QFile f(CueResource(c.cue));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QByteArray b = f.readAll();
        ASSERT_GT(b.size(), 44);
        auto u16 = [&](int at) { return int(quint8(b[at])) | int(quint8(b[at + 1])) << 8; };
        auto u32 = [&](int at) { return qint64(u16(at)) | qint64(u16(at + 2)) << 16; };
        EXPECT_EQ(b.left(4), QByteArray("RIFF"));
        EXPECT_EQ(u16(20), 1) << "PCM";
        EXPECT_EQ(u16(22), 1) << "mono";
        EXPECT_EQ(u32(24), c.sampleRate);
        EXPECT_EQ(u16(34), c.bits);
        const double seconds = double(u32(40)) / (c.bits / 8) / c.sampleRate;
        EXPECT_NEAR(seconds, c.seconds, 0.001) << f.fileName().toStdString();
    }
}

TEST_F(WindowTest, KeyHelpPausesAndClosingDoesNotResume)
{
    key(Qt::Key_F3);
    emit form.MenuOption->aboutToShow();
    bool wasModal = false;
    QTimer::singleShot(0, &form, [&] {
        wasModal = form.Form2->isVisible() && form.Form2->isModal();
        form.Form2->reject();
    });
    form.MenuKeyboard->trigger();
    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(stopped());
    EXPECT_TRUE(form.MenuContinue->isEnabled());
    form.activateWindow();
    ASSERT_TRUE(testing_support::waitUntil([&] { return form.isActiveWindow(); }));
    EXPECT_TRUE(stopped()) << "getting the window back from our own dialog is no focus change";
    key(Qt::Key_F2);
    EXPECT_TRUE(playing());
}

TEST(KeyHelpWindow, CaptionSizeAndTexts)
{
    TForm2 help;
    EXPECT_EQ(help.windowTitle(), QStringLiteral("键盘设定"));
    EXPECT_EQ(help.size(), QSize(343, 207));
    struct Case {
        QLabel* label;
        QPoint at;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {help.Label1, {16, 24}, 73, "键盘一"},
        {help.Label3, {96, 24}, 217, "A：向左  S：向下  D：向右  W：变形   "},
        {help.Label5, {96, 53}, 217, "J：向左  K：向下  L：向右    I：变形   "},
        {help.Label6, {146, 74}, 95, "  SPACE：到底"},
        {help.Label2, {15, 100}, 73, "键盘二"},
        {help.Label4, {64, 117}, 257, "Left：向左  Down：向下  Right：向右  Up：变形   "},
        {help.Label7, {96, 146}, 217, "4：向左  5：向下  6：向右    8：变形   "},
        {help.Label8, {146, 167}, 95, "  0 ins：到底"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.label->pos(), c.at) << c.text;
        EXPECT_EQ(c.label->width(), c.width) << c.text;
        EXPECT_EQ(c.label->text(), QString::fromUtf8(c.text));
        // The labels are fixed-size: every visible character must fit, only trailing blanks may not.
        QString shown = c.label->text();
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        EXPECT_LE(c.label->fontMetrics().horizontalAdvance(shown), c.width) << c.text;
        EXPECT_LE(c.label->fontMetrics().height(), c.label->height()) << c.text;
    }
}

TEST_F(WindowTest, KeysAreSampledNotTakenFromKeyMessages)
{
    key(Qt::Key_F3);
    TDuelSide& s = form.Match().Side(0);
    const int col = s.PieceCol;
    QTest::keyPress(&form, Qt::Key_A);
    EXPECT_EQ(s.PieceCol, col) << "a key message alone moves nothing";
    form.DXTimer1Timer();
    EXPECT_EQ(s.PieceCol, col - 1);
    form.DXTimer1Timer();
    EXPECT_EQ(s.PieceCol, col - 2) << "held: one column per tick";
    QTest::keyRelease(&form, Qt::Key_A);
    form.DXTimer1Timer();
    QTest::keyClick(&form, Qt::Key_D); // pressed and released between two samples
    form.DXTimer1Timer();
    EXPECT_EQ(s.PieceCol, col - 2);
    // Player two's keypad by physical key.
    TDuelSide& two = form.Match().Side(1);
    QTest::keyPress(&form, Qt::Key_Left, Qt::KeypadModifier);
    form.DXTimer1Timer();
    EXPECT_EQ(two.PieceCol, col - 1);
    QTest::keyRelease(&form, Qt::Key_Left, Qt::KeypadModifier);
}

TEST_F(WindowTest, InputTimerRunsOnlyWhileTheApplicationIsActive)
{
    key(Qt::Key_F3);
    ASSERT_TRUE(form.DXTimer1.enabled());
    EXPECT_EQ(form.DXTimer1.interval(), 80);
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
        form.Match().Continue(); // as if the program were paused and continued while inactive
        EXPECT_TRUE(form.DXTimer1.enabled());
    }
    EXPECT_EQ(form.Timer1.interval(), 300);
    EXPECT_EQ(form.Timer3.interval(), 300);
    EXPECT_EQ(form.Timer2.interval(), 250);
    EXPECT_EQ(form.Timer4.interval(), 600);
}

TEST_F(WindowTest, ColourTickRecoloursTalliesAndRepaintsPreviewsWhilePaused)
{
    key(Qt::Key_F3);
    key(Qt::Key_F1);
    form.PaintBox3->Draw([](TDuelSurface& s) { s.Canvas.FillRect(0, 0, 82, 76); }); // white
    const QColor before = form.Label1->palette().color(QPalette::WindowText);
    bool changed = false;
    for (int i = 0; i < 5 && !changed; ++i) {
        form.Timer4Timer();
        changed = form.Label1->palette().color(QPalette::WindowText) != before;
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(form.Label1->palette().color(QPalette::WindowText),
        form.Label4->palette().color(QPalette::WindowText));
    EXPECT_EQ(form.PaintBox3->Picture().pixel(5, 5), qRgb(0, 0, 0)) << "preview repainted while paused";

    key(Qt::Key_F2);
    form.PaintBox3->Draw([](TDuelSurface& s) { s.Canvas.FillRect(0, 0, 82, 76); });
    form.Timer4Timer();
    EXPECT_EQ(form.PaintBox3->Picture().pixel(5, 5), qRgb(255, 255, 255)) << "not while running";
}

TEST_F(WindowTest, TimersRunAMatchToItsEnd)
{
    // Nobody plays: the pieces pile up in the middle until both sides are out; real timers.
    key(Qt::Key_F3);
    for (int s : {0, 1})
        for (int r = 8; r <= 24; ++r)
            for (int c = 1; c <= 15; ++c)
                form.Match().Side(s).Grid.set(c, r, c != 1);
    ASSERT_TRUE(testing_support::waitUntil([&] { return form.Label5->isVisible(); }, 20000));
    EXPECT_TRUE(stopped());
    EXPECT_FALSE(form.Timer5.enabled());
    EXPECT_TRUE(form.Timer4.enabled()) << "the colours go on after the match";
}

} // namespace
