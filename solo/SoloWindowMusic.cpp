// The background music and its menu.
#include "solo/SoloWindow.h"

#include "platform/core/AccessibleControl.h"
#include "platform/core/Application.h"
#include "platform/core/MessageBox.h"
#include "solo/GameTexts.h"
#include "solo/music/MusicClockTray.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>

namespace solo {

// Must run before startMusic, because followMusicState uses the three actions made here.
// musicClockTray_ must already exist, as its tray receives the popup menu at the end.
void SoloWindow::buildMusicMenu()
{
    musicMenu_ = menuBar()->addMenu(QStringLiteral("音乐(&M)"));
    musicMenu_->setObjectName(QStringLiteral("MenuMusic"));
    // Qt::Key_unknown stands for no shortcut; "ItemOpenMusic" is the entry that passes it.
    const auto addAction = [this](const QString& text, const char* name, Qt::Key key) {
        QAction* action = musicMenu_->addAction(text);
        action->setObjectName(QLatin1String(name));
        if (key != Qt::Key_unknown)
            action->setShortcut(QKeySequence(key));
        return action;
    };
    openMusicAction_ = addAction(QStringLiteral("打开其他(&O)..."), "ItemOpenMusic", Qt::Key_unknown);
    musicMenu_->addSeparator();
    playMusicAction_ = addAction(QStringLiteral("开始播放(&L)    "), "menuPlayMusic", Qt::Key_F6);
    stopMusicAction_ = addAction(QStringLiteral("停止播放(&S)"), "menuStopMusic", Qt::Key_F7);
    pauseMusicAction_ = addAction(QStringLiteral("暂停音乐(&P)"), "menuPauseMusic", Qt::Key_F8);

    // The menu shortcuts open the drop-down first, so the keys pause the game too.
    connect(musicMenu_, &QMenu::aboutToShow, this, [this] { pauseGame(); });
    connect(openMusicAction_, &QAction::triggered, this, [this] { chooseMusic(); });
    connect(playMusicAction_, &QAction::triggered, this, [this] { playMusic(); });
    connect(stopMusicAction_, &QAction::triggered, this, [this] { stopMusic(); });
    connect(pauseMusicAction_, &QAction::triggered, this, [this] { pauseMusic(); });

    // The window is the parent and so deletes the menu; the tray is only handed a pointer to it.
    trayMenu_ = new QMenu(this);
    trayMenu_->setObjectName(QStringLiteral("SysPopMenu"));
    QAction* restore = trayMenu_->addAction(QStringLiteral("恢复窗口(&W)"));
    restore->setObjectName(QStringLiteral("MenuOpenWinow"));
    trayMenu_->addAction(QStringLiteral("开启磁盘(&D)"))->setObjectName(QStringLiteral("MenuOpenDisk"));
    trayMenu_->addSeparator();
    QAction* quit = trayMenu_->addAction(QStringLiteral("退出程序(&X)"));
    quit->setObjectName(QStringLiteral("MenuSilentClick"));
    connect(restore, &QAction::triggered, this, [this] { restoreFromTray(); });
    connect(quit, &QAction::triggered, this, [this] { quitFromTray(); });
    musicClockTray_->tray->setPopupMenu(trayMenu_);
}

// Has three outcomes: true from start() only updates the menu, false also brings the information
// box, and an exception goes on to the caller once the menu is right. loadSettings wraps the call
// in reportErrors, so the remaining settings still get applied.
void SoloWindow::startMusic()
{
    SoloMusic& music = musicClockTray_->music;
    bool found = false;
    try {
        found = music.start();
    } catch (...) {
        // A file that is there but does not play: no music, and the error box says why.
        followMusicState();
        // The bare rethrow keeps the original exception type for the caller's error report.
        throw;
    }
    // Done before the box opens, since a modal box runs its own event loop and the menu would show
    // the old state meanwhile.
    followMusicState();
    // The music path stays as read either way and goes back into the file at close.
    if (!found)
        platform::messageBox(this, QString::fromUtf8(texts::NoMusicCaption),
            QString::fromUtf8(texts::NoMusic), platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// The shared path for the menu's choose, play, stop and pause: run the command, report an
// exception, then bring the menu in step. The last step follows a failed command too, so the
// actions show the state the music really ended in.
void SoloWindow::runMusicCommand(const std::function<void()>& command)
{
    // A file that cannot be played is told in the error box; the game goes on.
    platform::reportErrors(command);
    followMusicState();
}

void SoloWindow::chooseMusic()
{
    // Stops the gravity timer through followGameState before the dialog's event loop runs;
    // otherwise the piece would go on falling behind it. Nothing here resumes the game afterwards.
    pauseGame();
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("所有音乐文件 (*.mp3 *.wav *.mid)"));
    platform::nameStandardDialogParts(dialog);
    std::string chosen;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        chosen = dialog.selectedFiles().constFirst().toStdString();
    // Cancelling does not return early: choose() is still called, with an empty string. The lambda
    // borrows the local by reference, so the command has to run before this method returns.
    runMusicCommand([&] { musicClockTray_->music.choose(chosen); });
}

void SoloWindow::playMusic()
{
    runMusicCommand([this] { musicClockTray_->music.play(); });
}

void SoloWindow::stopMusic()
{
    runMusicCommand([this] { musicClockTray_->music.stop(); });
}

void SoloWindow::pauseMusic()
{
    runMusicCommand([this] { musicClockTray_->music.pause(); });
}

// The music object decides which commands are possible and the menu only copies its flags, so this
// has to be called after each change of the music's state.
void SoloWindow::followMusicState()
{
    const MusicCommands& commands = musicClockTray_->music.commands();
    playMusicAction_->setEnabled(commands.play);
    stopMusicAction_->setEnabled(commands.stop);
    pauseMusicAction_->setEnabled(commands.pause);
}

} // namespace solo
