// TForm1: the menus, pause and continue, and the automatic pause on leaving the program.
#include "duel/Unit1.h"

#include "duel/Unit2.h"
#include "platform/menus/MenuCommands.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWindowStateChangeEvent>

void TForm1::BuildMenus()
{
    MenuGame = menuBar()->addMenu(QStringLiteral("游戏(&G)"));
    MenuStart = MenuGame->addAction(QStringLiteral("开始游戏(&S)    "));
    MenuStart->setShortcut(Qt::Key_F3);
    MenuPause = MenuGame->addAction(QStringLiteral("暂停游戏(&P)"));
    MenuPause->setShortcut(Qt::Key_F1);
    MenuPause->setEnabled(false);
    MenuContinue = MenuGame->addAction(QStringLiteral("继续游戏(&C)"));
    MenuContinue->setShortcut(Qt::Key_F2);
    MenuContinue->setEnabled(false);
    MenuGame->addSeparator(); // N1
    MenuReplay = MenuGame->addAction(QStringLiteral("重新开始(&R)"));
    MenuReplay->setShortcut(Qt::Key_F5);
    MenuGame->addSeparator(); // N16
    MenuExit = MenuGame->addAction(QStringLiteral("退出(&X)"));

    MenuOption = menuBar()->addMenu(QStringLiteral("选项(&O)"));
    MenuSound = MenuOption->addAction(QStringLiteral("音效(&A)"));
    MenuSound->setShortcut(Qt::Key_F5); // shown only: F5 finds MenuReplay first
    MenuSound->setCheckable(true);
    MenuSound->setChecked(true);
    MenuOption->addSeparator(); // N10
    MenuKeyboard = MenuOption->addAction(QStringLiteral("键盘设定(&K)..."));

    connect(MenuGame, &QMenu::aboutToShow, this, &TForm1::MenuGameClick);
    connect(MenuOption, &QMenu::aboutToShow, this, &TForm1::MenuOptionClick);
    connect(MenuStart, &QAction::triggered, this, &TForm1::MenuStartClick);
    connect(MenuPause, &QAction::triggered, this, &TForm1::MenuPauseClick);
    connect(MenuContinue, &QAction::triggered, this, &TForm1::MenuContinueClick);
    connect(MenuReplay, &QAction::triggered, this, &TForm1::MenuReplayClick);
    connect(MenuExit, &QAction::triggered, this, &TForm1::MenuExitClick);
    // The check mark flips on its own before triggered; the handler decides it instead.
    connect(MenuSound, &QAction::triggered, this, [this] {
        MenuSound->setChecked(!MenuSound->isChecked());
        MenuSoundClick();
    });
    connect(MenuKeyboard, &QAction::triggered, this, &TForm1::MenuKeyboardClick);
    platform::installMenuShortcuts(this, {MenuGame, MenuOption});
    menuBar()->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A drop-down left with Escape, or the key-help window closing, leaves the focus on the menu
    // bar, and there the items' own shortcuts compete with the window's: a shortcut key would do
    // nothing. The key hands the focus back to the client area before the shortcut is looked up.
    if (watched == menuBar() && event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* item : {MenuStart, MenuPause, MenuContinue, MenuReplay, MenuSound})
            if (item->shortcut() == pressed) {
                centralWidget()->setFocus(Qt::ShortcutFocusReason);
                break;
            }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::MenuGameClick()
{
    MenuPauseClick();
}
void TForm1::MenuOptionClick()
{
    MenuPauseClick();
}
void TForm1::MenuStartClick()
{
    match_.Start();
}
void TForm1::MenuPauseClick()
{
    match_.Pause();
}
void TForm1::MenuContinueClick()
{
    match_.Continue();
}
void TForm1::MenuReplayClick()
{
    match_.Replay();
}
void TForm1::MenuExitClick()
{
    close();
}
void TForm1::MenuSoundClick()
{
    MenuSound->setChecked(!MenuSound->isChecked());
}

void TForm1::MenuKeyboardClick()
{
    Form2->exec();
}

bool TForm1::MatchPaused() const
{
    return !MenuPause->isEnabled() && MenuContinue->isEnabled();
}

void TForm1::SetMenuPauseEnabled(bool enabled)
{
    MenuPause->setEnabled(enabled);
}
void TForm1::SetMenuContinueEnabled(bool enabled)
{
    MenuContinue->setEnabled(enabled);
}

void TForm1::ApplicationEvents1Activate()
{
    MenuContinueClick();
}
void TForm1::ApplicationEvents1Deactivate()
{
    MenuPauseClick();
}
void TForm1::ApplicationEvents1Minimize()
{
    MenuPauseClick();
}
void TForm1::ApplicationEvents1Restore()
{
    MenuContinueClick();
}

void TForm1::ConnectApplicationEvents()
{
    // A modal window of our own keeps the application active: only other programs count.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        UpdateDXTimer1();
        if (state == Qt::ApplicationActive)
            ApplicationEvents1Activate();
        else
            ApplicationEvents1Deactivate();
    });
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const bool minimized = isMinimized();
        if (minimized && !minimized_) {
            minimized_ = true;
            ApplicationEvents1Minimize();
        } else if (!minimized && minimized_) {
            minimized_ = false;
            ApplicationEvents1Restore();
        }
    }
    QMainWindow::changeEvent(event);
}
