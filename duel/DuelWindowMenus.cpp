// DuelWindow: the menus, pause and continue, and the automatic pause on leaving the program.
#include "duel/DuelWindow.h"

#include "duel/KeyHelpWindow.h"
#include "platform/menus/MenuCommands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace {

// The menu owns the returned action, so callers keep a borrowed pointer. The object name makes an
// item findable by name, whatever its caption. Left out, the shortcut is an empty key sequence,
// and the item answers to no key.
QAction* addItem(QMenu* menu, const char* name, const QString& caption, QKeySequence shortcut = {})
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setShortcut(shortcut);
    return item;
}

void addSeparator(QMenu* menu, const char* name)
{
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

} // namespace

// Fills both menus before wiring them. followCommands() needs the pause and continue items to
// exist, and installMenuShortcuts() is handed the finished menus last.
void DuelWindow::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    gameMenu = menuBar()->addMenu(QStringLiteral("游戏(&G)"));
    gameMenu->setObjectName(QStringLiteral("MenuGame"));
    startAction = addItem(gameMenu, "MenuStart", QStringLiteral("开始游戏(&S)    "), Qt::Key_F3);
    pauseAction = addItem(gameMenu, "MenuPause", QStringLiteral("暂停游戏(&P)"), Qt::Key_F1);
    continueAction = addItem(gameMenu, "MenuContinue", QStringLiteral("继续游戏(&C)"), Qt::Key_F2);
    addSeparator(gameMenu, "N1");
    replayAction = addItem(gameMenu, "MenuReplay", QStringLiteral("重新开始(&R)"), Qt::Key_F5);
    addSeparator(gameMenu, "N16");
    exitAction = addItem(gameMenu, "MenuExit", QStringLiteral("退出(&X)"));

    optionsMenu = menuBar()->addMenu(QStringLiteral("选项(&O)"));
    optionsMenu->setObjectName(QStringLiteral("MenuOption"));
    // Shown only: F5 finds the replay item first.
    soundAction = addItem(optionsMenu, "MenuSound", QStringLiteral("音效(&A)"), Qt::Key_F5);
    soundAction->setCheckable(true);
    soundAction->setChecked(true);
    addSeparator(optionsMenu, "N10");
    keyHelpAction = addItem(optionsMenu, "MenuKeyboard", QStringLiteral("键盘设定(&K)..."));
    // Gives pause and continue their first enabled state from the match, before a menu can open.
    followCommands();

    connect(gameMenu, &QMenu::aboutToShow, this, &DuelWindow::gameMenuOpened);
    connect(optionsMenu, &QMenu::aboutToShow, this, &DuelWindow::optionsMenuOpened);
    connect(startAction, &QAction::triggered, this, &DuelWindow::startMatch);
    connect(pauseAction, &QAction::triggered, this, &DuelWindow::pauseMatch);
    connect(continueAction, &QAction::triggered, this, &DuelWindow::continueMatch);
    connect(replayAction, &QAction::triggered, this, &DuelWindow::replayMatch);
    connect(exitAction, &QAction::triggered, this, &DuelWindow::exitProgram);
    // The check mark flips on its own before triggered; the handler decides it instead.
    connect(soundAction, &QAction::triggered, this, [this] {
        // With sound on, a click makes Qt clear the mark, this line sets it again, and
        // toggleSound() clears it: one net change per click.
        soundAction->setChecked(!soundAction->isChecked());
        toggleSound();
    });
    connect(keyHelpAction, &QAction::triggered, this, &DuelWindow::showKeyHelp);
    // The shortcuts act as classic menus' do, also while the menu bar holds the focus (after
    // Escape leaves a drop-down).
    platform::installMenuShortcuts(this, {gameMenu, optionsMenu});
}

// Opening a menu pauses the match; closing it connects to nothing here, so play goes on through
// continueMatch().
void DuelWindow::gameMenuOpened()
{
    pauseMatch();
}
void DuelWindow::optionsMenuOpened()
{
    pauseMatch();
}
// This and the next three handlers share one pattern: the match acts first, and its result goes to
// follow().
void DuelWindow::startMatch()
{
    follow(match_.start());
}
void DuelWindow::pauseMatch()
{
    follow(match_.pause());
}
void DuelWindow::continueMatch()
{
    follow(match_.resume());
}
void DuelWindow::replayMatch()
{
    follow(match_.replay());
}
// close() sends a close event instead of ending the process, so closing takes the window's normal
// path.
void DuelWindow::exitProgram()
{
    close();
}
// The check mark itself holds the sound setting. setChecked() does not emit triggered, so this
// cannot call itself again.
void DuelWindow::toggleSound()
{
    soundAction->setChecked(!soundAction->isChecked());
}

// exec() runs its own event loop until the dialog closes. When the item is chosen from the menu,
// opening that menu has already paused the match.
void DuelWindow::showKeyHelp()
{
    keyHelp->exec();
}

void DuelWindow::followCommands()
{
    // The items follow the match; a shortcut still chooses its item only while it is enabled.
    pauseAction->setEnabled(match_.pauseOffered());
    continueAction->setEnabled(match_.continueOffered());
}

// Resumes whatever caused the pause, since nothing here records whether the player or a focus
// change did it.
void DuelWindow::applicationActivated()
{
    continueMatch();
}
void DuelWindow::applicationDeactivated()
{
    pauseMatch();
}
// Minimizing can also deactivate the application, so pauseMatch() may be called twice in a row.
void DuelWindow::windowMinimized()
{
    pauseMatch();
}
void DuelWindow::windowRestored()
{
    continueMatch();
}

void DuelWindow::followApplicationState()
{
    // A modal window of our own keeps the application active: only other programs count.
    applicationActive_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Stored before the calls below, so they already see the new state.
        applicationActive_ = state == Qt::ApplicationActive;
        updateInputTimer();
        if (applicationActive_)
            applicationActivated();
        else
            applicationDeactivated();
    });
}

void DuelWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const bool minimized = isMinimized();
        // The event also arrives for changes such as maximizing. Comparing with minimized_ lets
        // just a real switch through: from normal to maximized both are false, and neither branch
        // runs.
        if (minimized && !minimized_) {
            minimized_ = true;
            windowMinimized();
        } else if (!minimized && minimized_) {
            minimized_ = false;
            windowRestored();
        }
    }
    QMainWindow::changeEvent(event);
}
