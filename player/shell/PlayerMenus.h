#pragma once
// The player's three menus, complete: the main menu, the list and window pop-up `PopupMenu1` and
// the tray pop-up `PopupMenu2`. Every entry and separator keeps its design name as objectName;
// the members are named as the window names them. The composition connects the commands
// (`connectCommandTable`).
#include <QList>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace player {

struct PlayerMenus {
    // Main menu.
    QMenu* fileMenu = nullptr; // N1 "文件"
    QAction* addFilesAction = nullptr; // N2 "载入文件(&O)", Ctrl+O
    QAction* openFileAction = nullptr; // N3 "打开文件"
    QMenu* controlMenu = nullptr; // N4 "控制(&W)"
    QAction* nextAction = nullptr; // N5
    QAction* previousAction = nullptr; // N6
    QAction* playAction = nullptr; // N7
    QAction* stopAction = nullptr; // N8
    QAction* pauseAction = nullptr; // N9
    QAction* changeSkinAction = nullptr; // N24 "更改皮肤"
    QAction* hideAction = nullptr; // N23 "最小化"
    QAction* exitAction = nullptr; // E1 "退出(&E)", Alt+F4
    QMenu* gamesMenu = nullptr; // N27 "休闲游戏"
    QMenu* stackoraMenu = nullptr; // N28 "Stackora"
    QAction* duelGameAction = nullptr; // N29 "双人"
    QAction* soloGameAction = nullptr; // N30 "单人"
    QMenu* pluginsMenu = nullptr; // N_Plugins "插件中心": one entry per plug-in, added by the host
    QMenu* helpMenu = nullptr; // N25 "帮助"
    QAction* helpAction = nullptr; // N26 "简单说明"
    QMenu* languageMenu = nullptr; // N31 "多语言": hidden, never reachable
    QAction* chineseAction = nullptr; // GB1 "GB中文": no action
    QAction* englishAction = nullptr; // N32 "英文"

    // PopupMenu1, the list's and the window's right-click menu.
    QMenu* listPopupMenu = nullptr;
    QAction* popupAddAction = nullptr; // N10 "添加"
    QAction* clearListAction = nullptr; // N11 "清空列表"
    QAction* removeEntryAction = nullptr; // N12 "删除"
    QMenu* popupControlMenu = nullptr; // N13 "控制"
    QAction* popupPlayAction = nullptr; // N14
    QAction* popupPauseAction = nullptr; // N15
    QAction* popupStopAction = nullptr; // N16
    QMenu* playOrderMenu = nullptr; // N17 "播放顺序": its two entries do nothing
    QAction* playOrderNextAction = nullptr; // N18
    QAction* playOrderPreviousAction = nullptr; // N19
    QAction* loopPlayAction = nullptr; // N33 "循环播放", checkable
    QAction* popupHideAction = nullptr; // N41 "最小化"
    QAction* popupExitAction = nullptr; // N39 "退出"

    // PopupMenu2, the tray icon's menu.
    QMenu* trayPopupMenu = nullptr;
    QAction* trayShowAction = nullptr; // N20 "显示"
    QAction* trayAddFilesAction = nullptr; // N21 "添加文件"
    QAction* trayExitAction = nullptr; // N22 "退出"

    // The menu bar's drop-downs, for platform::installMenuShortcuts.
    QList<QMenu*> topLevelMenus() const;
};

// Builds the three menus: the main menu into `bar`, the two pop-ups owned by `owner`.
PlayerMenus buildPlayerMenus(QMenuBar* bar, QWidget* owner);

} // namespace player
