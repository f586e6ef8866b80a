// The three menus: names, captions, shortcuts, separators and pictures, and the command table
// that connects them.
#include "player/shell/PlayerMenus.h"

#include "player/shell/CommandTable.h"
#include "player/shell/MenuIcons.h"

#include "platform/core/Error.h"
#include "platform/testing/TestSupport.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <span>

using namespace player;

namespace {

// One expected entry. Rows leave out trailing fields they do not need, so the defaults mean no
// shortcut and no picture expected.
struct Entry {
    const char* name;
    const char* caption; // empty for a separator
    const char* parent; // the menu's objectName; "" for the menu bar
    QKeySequence shortcut = {};
    bool icon = false;
};

// In menu order, drop-down by drop-down.
const Entry mainMenu[] = {
    {"N1", "文件", ""},
    {"N2", "载入文件(&O)", "N1", QKeySequence(Qt::CTRL | Qt::Key_O), true},
    {"N34", "", "N1"},
    {"N3", "打开文件", "N1", {}, true},
    {"N4", "控制(&W)", "N1"},
    {"N36", "", "N1"},
    {"N24", "更改皮肤", "N1", {}, true},
    {"N35", "", "N1"},
    {"N23", "最小化", "N1", {}, true},
    {"E1", "退出(&E)", "N1", QKeySequence(Qt::ALT | Qt::Key_F4), true},
    {"N5", "下一首", "N4", {}, true},
    {"N6", "上一首", "N4", {}, true},
    {"N37", "", "N4"},
    {"N7", "播放", "N4", {}, true},
    {"N8", "停止", "N4", {}, true},
    {"N9", "暂停", "N4", {}, true},
    {"N27", "休闲游戏", ""},
    {"N28", "Stackora", "N27"},
    {"N29", "双人", "N28"},
    {"N30", "单人", "N28"},
    {"N_Plugins", "插件中心", ""},
    {"N25", "帮助", ""},
    {"N26", "简单说明", "N25", {}, true},
    {"N31", "多语言", ""},
    {"GB1", "GB中文", "N31"},
    {"N32", "英文", "N31"},
};

// Rows of one parent must stand in menu order, but a submenu's own rows may follow later: N14 to
// N16 belong to N13 and come after the last row of PopupMenu1.
const Entry popupMenus[] = {
    {"N10", "添加", "PopupMenu1", {}, true},
    {"N11", "清空列表", "PopupMenu1", {}, true},
    {"N38", "", "PopupMenu1"},
    {"N12", "删除", "PopupMenu1", {}, true},
    {"N13", "控制", "PopupMenu1"},
    {"N17", "播放顺序", "PopupMenu1"},
    {"N33", "循环播放", "PopupMenu1"},
    {"N40", "", "PopupMenu1"},
    {"N41", "最小化", "PopupMenu1", {}, true},
    {"N39", "退出", "PopupMenu1", {}, true},
    {"N14", "播放", "N13", {}, true},
    {"N15", "暂停", "N13", {}, true},
    {"N16", "停止", "N13", {}, true},
    {"N18", "下一首", "N17"},
    {"N19", "上一首", "N17"},
    {"N20", "显示", "PopupMenu2", {}, true},
    {"N21", "添加文件", "PopupMenu2", {}, true},
    {"N22", "退出", "PopupMenu2", {}, true},
};

// The entries of one menu, in order, as Entry-like names.
QStringList namesIn(const QWidget* menu)
{
    QStringList names;
    // A submenu shows up in its parent as an action, but the design name was set on the QMenu, so
    // the name is taken from there.
    for (QAction* a : menu->actions())
        names << (a->menu() ? a->menu()->objectName() : a->objectName());
    return names;
}

class MenusTest : public ::testing::Test {
protected:
    QMainWindow window;
    // Members are initialised in declaration order, so this must stay below window, whose menu bar
    // the builder uses.
    PlayerMenus menus = buildPlayerMenus(window.menuBar(), &window);

    // Finds an entry by design name, or gives null. Menus are tried first because their name is on
    // the QMenu and a search among the actions would miss it.
    QAction* action(const QString& name) const
    {
        if (auto* menu = window.findChild<QMenu*>(name))
            return menu->menuAction();
        return window.findChild<QAction*>(name);
    }
    const QWidget* container(const QString& name) const
    {
        // An empty name stands for the menu bar, as in the parent column of the tables.
        if (name.isEmpty())
            return window.menuBar();
        return window.findChild<QMenu*>(name);
    }
};

} // namespace

// Checks each row by itself, then the order of the rows within each parent.
TEST_F(MenusTest, EveryEntryHasItsNameCaptionShortcutAndPlace)
{
    std::map<QString, QStringList> expectedOrder;
    for (const auto& table : {std::span<const Entry>(mainMenu), std::span<const Entry>(popupMenus)}) {
        for (const Entry& e : table) {
            SCOPED_TRACE(e.name);
            const QString name = QString::fromLatin1(e.name);
            QAction* a = action(name);
            // Stops the test here, since the pointer is used in the checks that follow.
            ASSERT_NE(a, nullptr);
            const bool isSeparator = *e.caption == '\0';
            EXPECT_EQ(a->isSeparator(), isSeparator);
            if (!isSeparator) {
                // Captions hold Chinese text and are read as UTF-8, unlike the plain names. A
                // submenu is checked by its title, another entry by its text.
                EXPECT_EQ((a->menu() ? a->menu()->title() : a->text()), QString::fromUtf8(e.caption));
            }
            // Rows without a shortcut compare with an empty sequence, so an unplanned shortcut
            // fails too.
            EXPECT_EQ(a->shortcut(), e.shortcut);
            // Checked in one direction: a row without the flag says nothing about the picture.
            // N28, for instance, has one although its row leaves the flag false.
            if (e.icon) {
                EXPECT_FALSE(a->icon().isNull());
            }
            const QWidget* parent = container(QString::fromLatin1(e.parent));
            ASSERT_NE(parent, nullptr);
            EXPECT_TRUE(parent->actions().contains(a));
            // Collects the names per parent: N4 goes into the list of N1, while N5 goes into the
            // list of N4.
            expectedOrder[QString::fromLatin1(e.parent)] << name;
        }
    }
    // Comparing whole lists also catches an extra, missing or misplaced entry, which the contains
    // check above cannot. A menu with no rows, such as N_Plugins, gets no list here; StatesAtStart
    // checks that it is empty.
    for (const auto& [parent, names] : expectedOrder)
        EXPECT_EQ(namesIn(container(parent)), names) << parent.toStdString();
}

TEST_F(MenusTest, StatesAtStart)
{
    EXPECT_TRUE(menus.loopPlayAction->isCheckable());
    EXPECT_FALSE(menus.loopPlayAction->isChecked());
    EXPECT_FALSE(menus.languageMenu->menuAction()->isVisible()); // never reachable
    EXPECT_TRUE(menus.pluginsMenu->actions().isEmpty());
    EXPECT_EQ(menus.listPopupMenu->objectName(), QStringLiteral("PopupMenu1"));
    EXPECT_EQ(menus.trayPopupMenu->objectName(), QStringLiteral("PopupMenu2"));
    EXPECT_EQ(menus.topLevelMenus(),
        (QList<QMenu*> {
            menus.fileMenu, menus.gamesMenu, menus.pluginsMenu, menus.helpMenu, menus.languageMenu}));
}

// A row's command runs once from each of its entries and buttons, and from nothing else.
TEST_F(MenusTest, EachEntryAndButtonRunsItsRowsCommand)
{
    QStringList ran;
    // Makes a command that notes its label. The label is kept as a pointer, which is fine for the
    // string literals passed here; the list is held by reference and must outlive the connections'
    // use.
    auto record = [&ran](const char* what) { return [&ran, what] { ran << QString::fromLatin1(what); }; };
    // A local with a parent: it is destroyed before the fixture's window and takes itself off the
    // window's children, so it is not deleted twice.
    QPushButton hide(&window);
    connectCommandTable(
        {
            {{menus.hideAction, menus.popupHideAction}, {&hide}, record("hide")},
            {{menus.trayExitAction}, {}, record("close")},
            {{}, {}, {}}, // a row without entries changes nothing
        },
        &window);

    // Pairs a press with the label it should leave; a null label means that no command may run.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { menus.hideAction->trigger(); }, "hide"}, {[&] { menus.popupHideAction->trigger(); }, "hide"},
        {[&] { hide.click(); }, "hide"}, {[&] { menus.trayExitAction->trigger(); }, "close"},
        {[&] { menus.exitAction->trigger(); }, nullptr}, // not in the table
    };
    for (const auto& [press, what] : cases) {
        // Emptied before each press, so a list of exactly one label proves that the command ran
        // once and that no other row's command ran with it.
        ran.clear();
        press();
        EXPECT_EQ(ran, what ? QStringList {QString::fromLatin1(what)} : QStringList {});
    }
}

// The command throws inside trigger(); the test passes if the exception is turned into one message
// box with the error's text.
TEST_F(MenusTest, ErrorOfACommandReachesTheErrorBox)
{
    auto& boxes = testing_support::messageBoxes();
    // The recorder is reached by reference and may hold boxes from earlier tests, which would
    // upset the count below.
    boxes.clear();
    connectCommandTable(
        {{{menus.helpAction}, {},
            [] { throw platform::Error(QStringLiteral("Function HTMLHELP cannot loaded!")); }}},
        &window);
    menus.helpAction->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Function HTMLHELP cannot loaded!"));
}

// The pictures are drawn when asked for, on a clear ground, at every size, fainter when disabled.
TEST(MenuIcons, EveryGlyphDrawsOnAClearGroundAtEachSize)
{
    // Walks the enum by number, which relies on Add being first, Loop last and the values between
    // them having no gaps. A glyph added after Loop would not be covered.
    for (int g = int(MenuGlyph::Add); g <= int(MenuGlyph::Loop); ++g) {
        SCOPED_TRACE(g);
        const QIcon icon = menuIcon(MenuGlyph(g));
        for (int side : {16, 32}) {
            const QImage normal = icon.pixmap(side, side).toImage();
            ASSERT_EQ(normal.size(), QSize(side, side));
            // Counts the nearly solid pixels of the normal picture and sums the alpha of both
            // pictures, so the disabled one can be compared as a whole and not pixel by pixel.
            int opaque = 0, alphaNormal = 0, alphaDisabled = 0;
            const QImage disabled = icon.pixmap(QSize(side, side), QIcon::Disabled).toImage();
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    // The comparison adds 0 or 1; the limit of 200 leaves out the faint pixels of
                    // smoothed edges.
                    opaque += qAlpha(normal.pixel(x, y)) > 200;
                    alphaNormal += qAlpha(normal.pixel(x, y));
                    alphaDisabled += qAlpha(disabled.pixel(x, y));
                }
            // Integer division: at side 16 the bound is 256 / 20 = 12, so at least 13 solid pixels
            // are needed; at side 32 it is 51, so at least 52.
            EXPECT_GT(opaque, side * side / 20);
            EXPECT_LT(opaque, side * side); // not a filled square: the ground stays clear
            EXPECT_LT(alphaDisabled, alphaNormal);
        }
    }
}
