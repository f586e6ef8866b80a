/*
 * Creates the menu bar's drop-downs and two pop-up menus in one pass and returns a struct of
 * pointers to them. The helpers create an entry, give it its objectName and, where asked, a
 * picture from menuIcon, so the entries can be reached through the struct or by name. Nothing is
 * connected to the actions here; that is left to the caller. The Qt parents own the objects, and
 * the struct merely points at them.
 */
#include "player/shell/PlayerMenus.h"

#include "player/shell/MenuIcons.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace player {

namespace {

// Hands back the same pointer with its own type, so creating, naming and storing an object fit in
// one expression. The name is read as Latin-1 and must stay within it.
template<typename T> T* named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// Without a glyph the action keeps a null icon and shows its caption alone.
QAction* item(QMenu* menu, const char* name, const QString& caption, std::optional<MenuGlyph> glyph = {})
{
    QAction* a = named(menu->addAction(caption), name);
    if (glyph)
        a->setIcon(menuIcon(*glyph));
    return a;
}

void separator(QMenu* menu, const char* name)
{
    named(menu->addSeparator(), name);
}

} // namespace

QList<QMenu*> PlayerMenus::topLevelMenus() const
{
    // Same order as on the bar. The language menu is included although it is hidden; the two
    // pop-ups are not, as they do not hang from the bar.
    return {fileMenu, gamesMenu, pluginsMenu, helpMenu, languageMenu};
}

// Entries appear in the order they are added, so moving a line here moves the entry on screen. The
// bar must not be null. The struct's pointers stay valid no longer than the bar and the owner do.
PlayerMenus buildPlayerMenus(QMenuBar* bar, QWidget* owner)
{
    PlayerMenus m;
    m.fileMenu = named(bar->addMenu(QStringLiteral("文件")), "N1");
    m.addFilesAction = item(m.fileMenu, "N2", QStringLiteral("载入文件(&O)"), MenuGlyph::Add);
    m.addFilesAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    separator(m.fileMenu, "N34");
    m.openFileAction = item(m.fileMenu, "N3", QStringLiteral("打开文件"), MenuGlyph::Open);
    m.controlMenu = named(m.fileMenu->addMenu(QStringLiteral("控制(&W)")), "N4");
    m.nextAction = item(m.controlMenu, "N5", QStringLiteral("下一首"), MenuGlyph::Next);
    m.previousAction = item(m.controlMenu, "N6", QStringLiteral("上一首"), MenuGlyph::Previous);
    separator(m.controlMenu, "N37");
    m.playAction = item(m.controlMenu, "N7", QStringLiteral("播放"), MenuGlyph::Play);
    m.stopAction = item(m.controlMenu, "N8", QStringLiteral("停止"), MenuGlyph::Stop);
    m.pauseAction = item(m.controlMenu, "N9", QStringLiteral("暂停"), MenuGlyph::Pause);
    separator(m.fileMenu, "N36");
    m.changeSkinAction = item(m.fileMenu, "N24", QStringLiteral("更改皮肤"), MenuGlyph::Skin);
    separator(m.fileMenu, "N35");
    m.hideAction = item(m.fileMenu, "N23", QStringLiteral("最小化"), MenuGlyph::Hide);
    m.exitAction = item(m.fileMenu, "E1", QStringLiteral("退出(&E)"), MenuGlyph::Exit);
    m.exitAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    m.gamesMenu = named(bar->addMenu(QStringLiteral("休闲游戏")), "N27");
    m.stackoraMenu = named(m.gamesMenu->addMenu(QStringLiteral("Stackora")), "N28");
    // Submenus are not made by item(), so a picture for one has to be set on the menu itself.
    m.stackoraMenu->setIcon(menuIcon(MenuGlyph::Game));
    m.duelGameAction = item(m.stackoraMenu, "N29", QStringLiteral("双人"));
    m.soloGameAction = item(m.stackoraMenu, "N30", QStringLiteral("单人"));

    // Created empty; its entries are added later from outside this function.
    m.pluginsMenu = named(bar->addMenu(QStringLiteral("插件中心")), "N_Plugins");

    m.helpMenu = named(bar->addMenu(QStringLiteral("帮助")), "N25");
    m.helpAction = item(m.helpMenu, "N26", QStringLiteral("简单说明"), MenuGlyph::Help);

    m.languageMenu = named(bar->addMenu(QStringLiteral("多语言")), "N31");
    m.chineseAction = item(m.languageMenu, "GB1", QStringLiteral("GB中文"));
    m.englishAction = item(m.languageMenu, "N32", QStringLiteral("英文"));
    // A drop-down's title on the bar is its menuAction, so hiding that removes the whole menu from
    // view while its entries still exist and can be found by name.
    m.languageMenu->menuAction()->setVisible(false);

    // The owner is the parent for lifetime and name lookup; being a child does not put the menu on
    // the bar.
    m.listPopupMenu = named(new QMenu(owner), "PopupMenu1");
    m.popupAddAction = item(m.listPopupMenu, "N10", QStringLiteral("添加"), MenuGlyph::Add);
    m.clearListAction = item(m.listPopupMenu, "N11", QStringLiteral("清空列表"), MenuGlyph::Clear);
    separator(m.listPopupMenu, "N38");
    m.removeEntryAction = item(m.listPopupMenu, "N12", QStringLiteral("删除"), MenuGlyph::Remove);
    m.popupControlMenu = named(m.listPopupMenu->addMenu(QStringLiteral("控制")), "N13");
    m.popupPlayAction = item(m.popupControlMenu, "N14", QStringLiteral("播放"), MenuGlyph::Play);
    m.popupPauseAction = item(m.popupControlMenu, "N15", QStringLiteral("暂停"), MenuGlyph::Pause);
    m.popupStopAction = item(m.popupControlMenu, "N16", QStringLiteral("停止"), MenuGlyph::Stop);
    m.playOrderMenu = named(m.listPopupMenu->addMenu(QStringLiteral("播放顺序")), "N17");
    m.playOrderNextAction = item(m.playOrderMenu, "N18", QStringLiteral("下一首"));
    m.playOrderPreviousAction = item(m.playOrderMenu, "N19", QStringLiteral("上一首"));
    m.loopPlayAction = item(m.listPopupMenu, "N33", QStringLiteral("循环播放"));
    // Checkable makes a trigger flip the tick by itself; the action starts unticked.
    m.loopPlayAction->setCheckable(true);
    separator(m.listPopupMenu, "N40");
    m.popupHideAction = item(m.listPopupMenu, "N41", QStringLiteral("最小化"), MenuGlyph::Hide);
    m.popupExitAction = item(m.listPopupMenu, "N39", QStringLiteral("退出"), MenuGlyph::Exit);

    m.trayPopupMenu = named(new QMenu(owner), "PopupMenu2");
    m.trayShowAction = item(m.trayPopupMenu, "N20", QStringLiteral("显示"), MenuGlyph::Show);
    m.trayAddFilesAction = item(m.trayPopupMenu, "N21", QStringLiteral("添加文件"), MenuGlyph::Add);
    m.trayExitAction = item(m.trayPopupMenu, "N22", QStringLiteral("退出"), MenuGlyph::Exit);
    return m;
}

} // namespace player
