#pragma once
// What lies around the main window: the tray icon, the show and hide animation, the skin choice,
// the help file and the two games. Made once, after the window; the composition connects the
// menu entries to it, the window's own buttons and the tray icon it connects itself.
#include "player/shell/GameLauncher.h"
#include "player/shell/SkinChoice.h"

#include "platform/help/HtmlHelp.h"

#include <QObject>

namespace platform::animation {
class WindowAnimator;
}
namespace platform::skin {
class SkinEngine;
}
namespace platform::tray {
class TrayIcon;
}

namespace player {

class PlayerWindow;

struct ShellOptions {
    QString settingsFolder; // "skin.ini" lives here: the program folder, or the user's own
    QString helpLibraryFile; // the help engine; the system's when empty
    SkinFileQuestion askSkinFile; // the skin dialog when empty
    GameLauncher::Starter startGame; // a detached process when empty
};

class PlayerWindowShell : public QObject {
    Q_OBJECT
public:
    PlayerWindowShell(PlayerWindow& window, platform::skin::SkinEngine& skins, const ShellOptions& options);
    ~PlayerWindowShell() override;
    PlayerWindowShell(const PlayerWindowShell&) = delete;
    PlayerWindowShell& operator=(const PlayerWindowShell&) = delete;

    // "最小化" (N23, N41, Button11): the window goes to the tray, playing on; minimised instead
    // where no tray host runs, so that there is a way back.
    void hideWindow();
    // "显示" (N20) and a click or double-click on the tray icon: shown, in front.
    void showWindow();
    // "更改皮肤" (N24).
    void changeSkin();
    // At start: the skin recorded in "skin.ini", when there is one.
    void restoreChosenSkin();
    // "简单说明" (N26): "help.chm" of the current folder.
    void showHelp();

    GameLauncher& games() { return games_; }
    // The tray icon comes right after the window's first paint (a tray host takes its time to
    // embed it), or as soon as something needs it.
    platform::tray::TrayIcon& tray();
    platform::animation::WindowAnimator& animator() { return *animator_; }
    platform::help::HtmlHelp& help() { return help_; }
    SkinChoiceStore& skinChoice() { return skinChoice_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlayerWindow& window_;
    platform::skin::SkinEngine& skins_;
    SkinChoiceStore skinChoice_;
    SkinFileQuestion askSkinFile_;
    GameLauncher games_;
    platform::help::HtmlHelp help_;
    platform::tray::TrayIcon* tray_ = nullptr; // owned by the window
    platform::animation::WindowAnimator* animator_; // owned by the window
};

} // namespace player
