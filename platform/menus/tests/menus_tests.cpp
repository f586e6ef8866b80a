#include "platform/menus/MenuCommands.h"
#include "platform/testing/TestSupport.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window shaped like the two-player game's menus: opening either drop-down pauses.
struct GameMenus {
    QMainWindow window;
    QMenu* game = window.menuBar()->addMenu(QStringLiteral("游戏(&G)"));
    QMenu* option = window.menuBar()->addMenu(QStringLiteral("选项(&O)"));
    QAction* pause = game->addAction(QStringLiteral("暂停游戏(&P)"));
    QAction* cont = game->addAction(QStringLiteral("继续游戏(&C)"));
    QAction* replay = game->addAction(QStringLiteral("重新开始(&R)"));
    QAction* sound = option->addAction(QStringLiteral("音效(&A)"));
    bool running = true;
    std::vector<QString> chosen;

    GameMenus()
    {
        pause->setShortcut(Qt::Key_F1);
        cont->setShortcut(Qt::Key_F2);
        replay->setShortcut(Qt::Key_F5);
        sound->setShortcut(Qt::Key_F5);
        pause->setEnabled(true);
        cont->setEnabled(false);
        auto doPause = [this] {
            running = false;
            pause->setEnabled(false);
            cont->setEnabled(true);
        };
        QObject::connect(game, &QMenu::aboutToShow, doPause);
        QObject::connect(option, &QMenu::aboutToShow, doPause);
        for (QAction* a : {pause, cont, replay, sound})
            QObject::connect(a, &QAction::triggered, [this, a] { chosen.push_back(a->text()); });
        QObject::connect(cont, &QAction::triggered, [this] { running = true; });
        platform::installMenuShortcuts(&window, {game, option});
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

TEST(MenuShortcuts, DropDownHandlerRunsBeforeTheItemIsChosen)
{
    struct Case {
        Qt::Key key;
        std::vector<QString> chosen;
        bool runningAfter;
    };
    const Case cases[] = {
        {Qt::Key_F1, {}, false}, // the drop-down's pause disabled it first
        {Qt::Key_F2, {QStringLiteral("继续游戏(&C)")}, true}, // enabled by that pause, then chosen
        {Qt::Key_F5, {QStringLiteral("重新开始(&R)")}, false}, // first in menu order wins
    };
    for (const auto& c : cases) {
        GameMenus m;
        QTest::keyClick(&m.window, c.key);
        EXPECT_EQ(m.chosen, c.chosen) << c.key;
        EXPECT_EQ(m.running, c.runningAfter) << c.key;
    }
}

// The menu bar keeps the focus after a drop-down was left with the keyboard; the keys must still
// go through the drop-down, never straight to the item or nowhere (two items share F5).
TEST(MenuShortcuts, WorkWhileTheMenuBarHoldsTheFocus)
{
    GameMenus m;
    m.window.menuBar()->setFocus();
    QTest::keyClick(m.window.menuBar(), Qt::Key_F5);
    EXPECT_EQ(m.chosen, std::vector<QString> {QStringLiteral("重新开始(&R)")});
    QTest::keyClick(m.window.menuBar(), Qt::Key_F2);
    EXPECT_TRUE(m.running);
}

TEST(MenuShortcuts, InvokeCommandDoesNothingWhileDisabled)
{
    QAction a;
    int n = 0;
    QObject::connect(&a, &QAction::triggered, [&] { ++n; });
    a.setEnabled(false);
    EXPECT_FALSE(platform::invokeCommand(&a));
    a.setEnabled(true);
    EXPECT_TRUE(platform::invokeCommand(&a));
    EXPECT_EQ(n, 1);
}
