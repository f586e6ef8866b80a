/*
 * Builds the window's four menu-bar menus, the tray menu and a hidden key action, and hands back
 * pointers to them in a SoloMenus. Nothing here decides what a command does: apart from the hide
 * key, no action is connected, so the caller attaches the behaviour. Qt's parent objects own the
 * menus and actions, so the pointers are good only as long as the window and its menus live. The
 * shortcuts of the menu-bar menus are installed after those menus are filled, and the hide key
 * comes last.
 */
#include "solo/SoloMenus.h"

#include "platform/menus/MenuCommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace solo {

namespace {

// The menu owns the new action. `name` is read as Latin-1, so it should stay plain ASCII; captions
// from the slot table are UTF-8 and are converted by the caller.
QAction* addItem(QMenu* menu, const QString& text, const char* name)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

void buildGameMenu(QMainWindow& window, SoloMenus& m)
{
    m.game = window.menuBar()->addMenu(QStringLiteral("游戏(&G)"));
    m.game->setObjectName(QStringLiteral("MenuGame"));
    m.start = addItem(m.game, QStringLiteral("开始游戏(&S)    "), "MenuStart");
    m.start->setShortcut(QKeySequence(Qt::Key_F3));
    m.pause = addItem(m.game, QStringLiteral("暂停游戏(&P)"), "MenuPause");
    m.pause->setShortcut(QKeySequence(Qt::Key_F1));
    m.cont = addItem(m.game, QStringLiteral("继续游戏(&C)"), "MenuContinue");
    m.cont->setShortcut(QKeySequence(Qt::Key_F2));
    m.replay = addItem(m.game, QStringLiteral("重新开始(&R)"), "MenuReplay");
    m.game->addSeparator();
    m.highScores = addItem(m.game, QStringLiteral("高分(&H)..."), "MenuHighScore");
    m.game->addSeparator();
    m.exit = addItem(m.game, QStringLiteral("退出(&X)"), "MenuExit");
}

void buildSaveMenu(QMainWindow& window, SoloMenus& m)
{
    m.saveLoad = window.menuBar()->addMenu(QStringLiteral("存储(&S)"));
    m.saveLoad->setObjectName(QStringLiteral("MenuSaveLoad"));
    QMenu* saveItems = m.saveLoad->addMenu(QStringLiteral("存储游戏(&S) "));
    saveItems->setObjectName(QStringLiteral("SaveDataItem"));
    QMenu* loadItems = m.saveLoad->addMenu(QStringLiteral("读取游戏(&L)"));
    loadItems->setObjectName(QStringLiteral("LoadDataItem"));
    // One pass fills both submenus, so m.save[i] and m.load[i] belong to SaveSlots[i], and an
    // index is enough to find the slot's file name.
    for (std::size_t i = 0; i < SaveSlots.size(); ++i) {
        const SaveSlot& slot = SaveSlots[i];
        // The separators go in before the items are added, which puts them just above the default
        // slot.
        if (i == DefaultSaveSlot) {
            saveItems->addSeparator();
            loadItems->addSeparator();
        }
        m.save[i] = addItem(saveItems, QString::fromUtf8(slot.caption), slot.saveItem);
        m.load[i] = addItem(loadItems, QString::fromUtf8(slot.caption), slot.loadItem);
        if (i == DefaultSaveSlot) {
            m.save[i]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
            m.load[i]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
        }
    }
}

void buildOptionsMenu(QMainWindow& window, SoloMenus& m)
{
    m.options = window.menuBar()->addMenu(QStringLiteral("选项(&O)"));
    m.options->setObjectName(QStringLiteral("MenuOption"));
    // Without a shortcut argument the sequence is empty, which leaves the action with no key.
    const auto add = [&m](const QString& text, const char* name, QKeySequence shortcut = {}) {
        QAction* action = addItem(m.options, text, name);
        action->setShortcut(shortcut);
        return action;
    };
    // A checkable action starts unchecked and flips by itself when triggered, so the caller has to
    // set the first check mark from the actual state.
    const auto addToggle = [&](const QString& text, const char* name, QKeySequence shortcut = {}) {
        QAction* action = add(text, name, shortcut);
        action->setCheckable(true);
        return action;
    };
    m.fullScreen = addToggle(QStringLiteral("全屏(&F)"), "MenuFull", QKeySequence(Qt::Key_F4));
    m.sound = addToggle(QStringLiteral("音效(&A)"), "MenuSound", QKeySequence(Qt::Key_F5));
    m.showClock = addToggle(QStringLiteral("显示时钟"), "MenuShowClock", QKeySequence(Qt::Key_F9));
    m.showBackground = addToggle(QStringLiteral("显示背景(&S)"), "MenuShowBack");
    m.options->addSeparator();
    m.level = add(QStringLiteral("等级(&L)..."), "MenuSpeed");
    m.keys = add(QStringLiteral("键盘设定(&K)..."), "MenuKeyboard");
    m.blockStyle = add(QStringLiteral("方块式样(&I)..."), "MenuBlockStyle");
    m.options->addSeparator();
    m.playfieldColor = add(QStringLiteral("游戏区背景颜色(&B)..."), "MenuChgBK");
    m.windowColor = add(QStringLiteral("窗体背景颜色(&O)..."), "MenuFormColor");
    m.backgroundPicture = add(QStringLiteral("背景图象(&I)..."), "MenuBackImage");
    // Only its key reaches it (addHideKey).
    m.hide = add(QStringLiteral("Hide"), "MenuHide");
    m.hide->setVisible(false);
}

void buildMusicMenu(QMainWindow& window, SoloMenus& m)
{
    m.music = window.menuBar()->addMenu(QStringLiteral("音乐(&M)"));
    m.music->setObjectName(QStringLiteral("MenuMusic"));
    const auto add = [&m](const QString& text, const char* name, Qt::Key key) {
        QAction* action = addItem(m.music, text, name);
        action->setShortcut(QKeySequence(key));
        return action;
    };
    // Goes through addItem() directly because it has no key, while the local add() demands one.
    m.openMusic = addItem(m.music, QStringLiteral("打开其他(&O)..."), "ItemOpenMusic");
    m.music->addSeparator();
    m.playMusic = add(QStringLiteral("开始播放(&L)    "), "menuPlayMusic", Qt::Key_F6);
    m.stopMusic = add(QStringLiteral("停止播放(&S)"), "menuStopMusic", Qt::Key_F7);
    m.pauseMusic = add(QStringLiteral("暂停音乐(&P)"), "menuPauseMusic", Qt::Key_F8);
}

void buildTrayMenu(QMainWindow& window, SoloMenus& m)
{
    // A popup outside the menu bar: the window is its parent and deletes it, but does not show it.
    // Whoever handles the tray icon has to pop it up.
    m.tray = new QMenu(&window);
    m.tray->setObjectName(QStringLiteral("SysPopMenu"));
    m.restore = addItem(m.tray, QStringLiteral("恢复窗口(&W)"), "MenuOpenWinow");
    m.openDisk = addItem(m.tray, QStringLiteral("开启磁盘(&D)"), "MenuOpenDisk");
    m.tray->addSeparator();
    m.quit = addItem(m.tray, QStringLiteral("退出程序(&X)"), "MenuSilentClick");
}

// Qt disables an invisible action, so neither the menus' shortcut handling nor Qt's shortcut map
// would choose the hidden item: a key action of the window's own does.
void addHideKey(QMainWindow& window, SoloMenus& m)
{
    m.hide->setShortcut(QKeySequence(Qt::Key_F12));
    m.hideKey = new QAction(&window);
    m.hideKey->setObjectName(QStringLiteral("HideKey"));
    m.hideKey->setShortcut(QKeySequence(Qt::Key_F12));
    m.hideKey->setShortcutContext(Qt::WindowShortcut);
    // Passes the key press on to the menu item, so the hide command needs to be connected only to
    // m.hide.
    QObject::connect(m.hideKey, &QAction::triggered, m.hide, &QAction::trigger);
    // Being the parent only gives the window ownership; a shortcut works only for an action that
    // has been added to a widget.
    window.addAction(m.hideKey);
}

} // namespace

SoloMenus buildSoloMenus(QMainWindow& window)
{
    SoloMenus m;
    // The order of these calls is the order of the menus in the bar.
    buildGameMenu(window, m);
    buildSaveMenu(window, m);
    buildOptionsMenu(window, m);
    buildMusicMenu(window, m);
    buildTrayMenu(window, m);
    // The tray menu is left out, as its items have no shortcuts.
    platform::installMenuShortcuts(&window, {m.game, m.saveLoad, m.options, m.music});
    addHideKey(window, m); // after: the menus' shortcut handling must not claim its key
    return m;
}

} // namespace solo
