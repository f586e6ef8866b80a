// The main window as a user first meets it: files at start, layout, places and menus.
#include "WindowFixture.h"

namespace player_test {

// Constructing the player is enough to create both list files; the window is never shown here.
// They must hold no bytes at all, since a lone line break would load as one blank entry and the
// counts below would be 1 instead of 0.
TEST_F(WindowTest, FreshProgramFolderGetsBothFilesEmpty)
{
    auto deck = makePlayer({}, &media);
    EXPECT_EQ(programFile(player::kPathListFile), QByteArray());
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray());
    EXPECT_EQ(deck->playlist().paths.count(), 0);
    EXPECT_EQ(deck->playlist().names.count(), 0);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowTest, WindowStartsAsDesigned)
{
    auto deck = makePlayer({}, &media);
    EXPECT_EQ(deck->window().windowTitle(), QStringLiteral("Vesk-orbiplay 8.0 build 0112"));
    // Measured on the central widget, so whatever the main window adds around it does not count.
    EXPECT_EQ(deck->window().centralWidget()->size(), QSize(487, 537));
    // Read before any show(), so the window manager has had no chance to move the window.
    EXPECT_EQ(deck->window().pos(), QPoint(316, 107));
    const auto flags = deck->window().windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(deck->window().minimumSize(), deck->window().maximumSize()); // not resizable

    EXPECT_EQ(deck->window().banner->text(), QStringLiteral("Tunemesa☆★▽◢●"));
    EXPECT_EQ(deck->window().playTimeLabel->text(), QStringLiteral("00:00"));
    // The starting text is not worked out from the bar, which stands at 0 on the next line. Moving
    // the volume bar rewrites the label (37 gives 37%), and so does the balance bar, as both share
    // it.
    EXPECT_EQ(deck->window().levelLabel->text(), QStringLiteral("音量:50%"));
    EXPECT_EQ(deck->window().volumeBar->value(), 0);
    EXPECT_EQ(deck->window().balanceBar->value(), 0);
    // Negative values lean to the left: -100 reads as left 100%, 60 as right 60%.
    EXPECT_EQ(deck->window().balanceBar->minimum(), -100);
    // Loop play starts off, which goes with Timer1 enabled and Timer6 disabled in the table below;
    // invoking N33 swaps those two.
    EXPECT_FALSE(action(*deck, "N33")->isChecked());

    struct TimerCase {
        const char* designName;
        int interval;
        bool enabled;
    };
    // Intervals are in milliseconds. enabled() is not the same as ticking: a timer with nothing to
    // do can be asleep and still report enabled, so this checks the switch and not the activity.
    for (const auto& t : {TimerCase {"Timer1", 1000, true}, TimerCase {"Timer2", 1000, true},
             TimerCase {"Timer5", 10, true}, TimerCase {"Timer6", 100, false}}) {
        SCOPED_TRACE(t.designName);
        platform::Timer* timer = control<platform::Timer>(*deck, t.designName);
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), t.interval);
        EXPECT_EQ(timer->enabled(), t.enabled);
    }
}

TEST_F(WindowTest, ControlsSitAtTheirDesignPlaces)
{
    auto deck = makePlayer({}, &media);
    struct Place {
        const char* designName;
        QRect rect; // in the client area of its panel
    };
    // Button4 to Button8 step by 48 but are 49 wide, so neighbours share a pixel column: Button4
    // covers x 0 to 48 and Button5 begins at 48.
    const Place places[] = {
        {"Panel1", {8, 8, 473, 129}},
        {"Panel2", {176, 8, 281, 33}},
        {"SecretPanel1", {0, 0, 281, 33}},
        {"Panel3", {16, 8, 145, 65}},
        {"Label1", {4, 0, 101, 25}},
        {"Label2", {40, 32, 97, 25}},
        {"ScrollBarVolume", {200, 56, 81, 9}},
        {"ScrollBarBalance", {296, 56, 73, 9}},
        {"Panel4", {8, 80, 433, 12}},
        {"qavr", {0, 0, 25, 9}},
        {"Button4", {0, 96, 49, 25}},
        {"Button5", {48, 96, 49, 25}},
        {"Button6", {96, 96, 49, 25}},
        {"Button7", {144, 96, 49, 25}},
        {"Button8", {192, 96, 49, 25}},
        {"Button9", {256, 96, 41, 25}},
        {"Button11", {304, 96, 41, 25}},
        {"Agent1", {80, 96, 32, 32}},
        {"checkshow", {8, 141, 473, 337}},
        {"AdBanner", {8, 472, 471, 63}},
    };
    for (const auto& p : places) {
        // Looked up as plain QWidget because the table mixes panels, labels, bars and buttons, and
        // geometry() is all that is needed. It is relative to the parent, so moving a panel leaves
        // its children's rows unchanged.
        const QWidget* widget = control<QWidget>(*deck, p.designName);
        // A missing name ends the test here, before the null pointer is used; a wrong place only
        // records a failure, so one run lists every misplaced control.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), p.rect) << p.designName;
    }
    EXPECT_EQ(button(*deck, "Button4")->text(), QStringLiteral("play"));
    EXPECT_EQ(button(*deck, "Button8")->text(), QStringLiteral("pre"));
    EXPECT_EQ(button(*deck, "Button9")->text(), QStringLiteral("隐藏"));
    EXPECT_EQ(button(*deck, "Button11")->text(), QStringLiteral("最小化"));
    EXPECT_EQ(deck->window().playlistView->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(deck->window().playlistView->palette().color(QPalette::Text), QColor(0, 255, 0));
    // The two keyboard-only buttons lie below other controls.
    for (QPushButton* hidden : {button(*deck, "BitBtn1"), button(*deck, "Button1")})
        EXPECT_NE(deck->window().centralWidget()->childAt(hidden->geometry().center()), hidden)
            << hidden->objectName().toStdString();
}

TEST_F(WindowTest, MenusCarryTheirTexts)
{
    auto deck = makePlayer({}, &media);
    EXPECT_EQ(deck->window().menus.fileMenu->title(), QStringLiteral("文件"));
    // text() keeps the ampersand that marks the menu mnemonic; the Ctrl+O shortcut is a separate
    // property, hence its own check.
    EXPECT_EQ(action(*deck, "N2")->text(), QStringLiteral("载入文件(&O)"));
    EXPECT_EQ(action(*deck, "N2")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(deck->window().menus.controlMenu->title(), QStringLiteral("控制(&W)"));
    // Separators are written as "-", so the one list comparison covers the grouping as well as the
    // order, and an extra, lost or moved entry fails it.
    QStringList control;
    for (QAction* a : deck->window().menus.controlMenu->actions())
        control << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(control, (QStringList {"下一首", "上一首", "-", "播放", "停止", "暂停"}));
    QStringList popup;
    for (QAction* a : deck->window().menus.listPopupMenu->actions())
        popup << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(popup,
        (QStringList {
            "添加", "清空列表", "-", "删除", "控制", "播放顺序", "循环播放", "-", "最小化", "退出"}));
}

} // namespace player_test
