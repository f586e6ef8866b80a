#pragma once
// The game window's menus and the tray icon's menu: their items with their captions, shortcuts
// and original names, and nothing else. What an item does is wired by the composition (Bricksolo),
// and its check mark or enabled state follows the part that owns the state.
#include "solo/SavedGames.h"

#include <array>

class QAction;
class QMainWindow;
class QMenu;

namespace solo {

struct SoloMenus {
    QMenu* game = nullptr; // "MenuGame"
    QAction* start = nullptr; // "MenuStart", F3
    QAction* pause = nullptr; // "MenuPause", F1
    QAction* cont = nullptr; // "MenuContinue", F2
    QAction* replay = nullptr; // "MenuReplay"
    QAction* highScores = nullptr; // "MenuHighScore"
    QAction* exit = nullptr; // "MenuExit"

    QMenu* saveLoad = nullptr; // "MenuSaveLoad"
    std::array<QAction*, SaveSlots.size()> save {}; // "SaveData1" ... "SaveDefaultItem", Ctrl+S
    std::array<QAction*, SaveSlots.size()> load {}; // "LoadData1" ... "LoadDefaultItem", Ctrl+L

    QMenu* options = nullptr; // "MenuOption"
    QAction* fullScreen = nullptr; // "MenuFull", F4
    QAction* sound = nullptr; // "MenuSound", F5
    QAction* showClock = nullptr; // "MenuShowClock", F9
    QAction* showBackground = nullptr; // "MenuShowBack"
    QAction* level = nullptr; // "MenuSpeed"
    QAction* keys = nullptr; // "MenuKeyboard"
    QAction* blockStyle = nullptr; // "MenuBlockStyle"
    QAction* playfieldColor = nullptr; // "MenuChgBK"
    QAction* windowColor = nullptr; // "MenuFormColor"
    QAction* backgroundPicture = nullptr; // "MenuBackImage"
    QAction* hide = nullptr; // "MenuHide": invisible, so only F12 reaches it, through `hideKey`
    QAction* hideKey = nullptr; // "HideKey", the window's own F12: chooses `hide`

    QMenu* music = nullptr; // "MenuMusic"
    QAction* openMusic = nullptr; // "ItemOpenMusic"
    QAction* playMusic = nullptr; // "menuPlayMusic", F6
    QAction* stopMusic = nullptr; // "menuStopMusic", F7
    QAction* pauseMusic = nullptr; // "menuPauseMusic", F8

    QMenu* tray = nullptr; // "SysPopMenu", the tray icon's
    QAction* restore = nullptr; // "MenuOpenWinow"
    QAction* openDisk = nullptr; // "MenuOpenDisk": does nothing
    QAction* quit = nullptr; // "MenuSilentClick"
};

// Builds them on the window, in the menu bar's order, with the classic shortcut handling.
SoloMenus buildSoloMenus(QMainWindow& window);

} // namespace solo
