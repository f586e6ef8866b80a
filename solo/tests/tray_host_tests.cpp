// The game hidden in a real tray (an X server with a tray host, see platform/testing/x_server_run.sh --tray):
// the icon docks with its tip, only a right press opens its menu, right-aligned at the pointer, and the
// window comes back from it. Skipped without such a server.
#include "solo/tests/support/MusicWindowFixture.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <functional>

namespace solo {
namespace {

using testing_support::waitUntil;

class TrayHostTest : public testing::MusicWindowFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != u"xcb")
            GTEST_SKIP() << "needs an X server (run through x_server_run.sh --tray)";
        if (!waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000))
            GTEST_SKIP() << "no tray host on this display";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is needed to click the icon";
    }

    // Real clicks of the pointer on the icon until `done` holds: a busy tray host may still be
    // laying its icons out when the first one comes.
    static bool clickUntil(const QSystemTrayIcon& icon, int button, const std::function<bool()>& done)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const QPoint place = icon.geometry().center();
            const int status = QProcess::execute(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(place.x()), QString::number(place.y()),
                    QStringLiteral("click"), QString::number(button)});
            if (status != 0)
                return false;
            if (waitUntil(done, 3000))
                return true;
        }
        return false;
    }
};

TEST_F(TrayHostTest, HiddenInTheTrayAndBackFromItsMenu)
{
    makeWindow();
    ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }));
    startGame();
    solo->hideToTray();
    EXPECT_FALSE(window->isVisible());
    QSystemTrayIcon* icon = tray()->systemTrayIcon();
    // Docked: the tray host has taken it in and placed it (the tray sits at the screen's bottom).
    ASSERT_TRUE(waitUntil([&] { return icon->geometry().width() > 0 && icon->geometry().y() > 0; }, 10000));
    EXPECT_EQ(icon->toolTip(), QStringLiteral("系统分析器"));
    auto* menu = window->findChild<QMenu*>(QStringLiteral("SysPopMenu"));

    // A left click reaches the component (the positive control) and opens nothing.
    int leftClicks = 0;
    tray()->onIconMouseDown = [&](TrayButton button, QPoint) { leftClicks += button == TrayButton::Left; };
    ASSERT_TRUE(clickUntil(*icon, 1, [&] { return leftClicks > 0; }));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(window->isVisible());

    ASSERT_TRUE(clickUntil(*icon, 3, [&] { return menu->isVisible(); }));
    // Its right edge at the pointer, unless the screen's edge pushed it back.
    EXPECT_LE(menu->geometry().right(), icon->geometry().center().x());
    menu->hide();

    ASSERT_TRUE(trigger("MenuOpenWinow"));
    EXPECT_TRUE(waitUntil([&] { return window->isVisible(); }));
    EXPECT_FALSE(icon->isVisible());
    EXPECT_TRUE(game().isRunning());
}

} // namespace
} // namespace solo
