// The tray icon: what hiding does with and without a tray host, and what the icon's clicks ask.
#include "platform/testing/TestSupport.h"
#include "platform/tray/TrayIcon.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform::tray;

namespace {

// Drawn in memory, so the tests need no image file.
QIcon someIcon()
{
    QPixmap p(16, 16);
    p.fill(Qt::green);
    return QIcon(p);
}

// The order of members matters: the tray takes the address of the menu, and members are destroyed
// in reverse, so the tray goes before the menu and the window it may be watching.
struct TrayFixture {
    QWidget window;
    QMenu menu;
    TrayIcon tray {someIcon(), &menu};
    bool hostThere = true;

    TrayFixture()
    {
        // Replaces the real query, so results do not depend on the desktop running the tests. The
        // flag is read at each call, which lets a test switch the host on and off midway.
        tray.setAvailability([this] { return hostThere; });
        window.show();
    }
};

} // namespace

TEST(TrayIcon, IconHasTheMenuAndNoTooltip)
{
    TrayFixture f;
    EXPECT_EQ(f.tray.systemTrayIcon()->contextMenu(), &f.menu);
    EXPECT_TRUE(f.tray.systemTrayIcon()->toolTip().isEmpty());
    EXPECT_FALSE(f.tray.systemTrayIcon()->icon().isNull());
}

TEST(TrayIcon, HidingGoesToTheTrayOnlyWhenAHostIsThere)
{
    TrayFixture f;
    int customHides = 0;
    EXPECT_EQ(f.tray.hideWindow(&f.window,
                  [&] {
                      // hideWindow() does not hide the window itself when given a function, so
                      // this one has to.
                      ++customHides;
                      f.window.hide();
                  }),
        HideOutcome::HiddenToTray);
    EXPECT_EQ(customHides, 1);
    EXPECT_FALSE(f.window.isVisible());

    // No host: minimised, still reachable from the task bar; the hide function is not used.
    f.window.showNormal();
    f.hostThere = false;
    // This function only counts: a call would raise customHides to 2 and fail the next check.
    EXPECT_EQ(f.tray.hideWindow(&f.window, [&] { ++customHides; }), HideOutcome::Minimised);
    EXPECT_EQ(customHides, 1);
    EXPECT_TRUE(f.window.isVisible());
    EXPECT_TRUE(f.window.isMinimized());

    // A host that turns up later is used at the next hide.
    f.window.showNormal();
    f.hostThere = true;
    // Without a function the tray falls back to window->hide().
    EXPECT_EQ(f.tray.hideWindow(&f.window), HideOutcome::HiddenToTray);
    EXPECT_FALSE(f.window.isVisible());
}

TEST(TrayIcon, ClickAndDoubleClickAskForTheWindowRightClickDoesNot)
{
    TrayFixture f;
    QSignalSpy asked(&f.tray, &TrayIcon::showRequested);
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        int asks;
    } cases[] = {
        {QSystemTrayIcon::Trigger, 1},
        {QSystemTrayIcon::DoubleClick, 1},
        {QSystemTrayIcon::Context, 0},
        {QSystemTrayIcon::MiddleClick, 0},
    };
    for (const auto& c : cases) {
        // Each case counts from zero, so the signals of earlier rows do not add up.
        asked.clear();
        // Emitting Qt's own signal takes the place of a real click and runs the connection made in
        // the constructor.
        emit f.tray.systemTrayIcon()->activated(c.reason);
        EXPECT_EQ(asked.count(), c.asks) << int(c.reason);
    }
}

TEST(TrayIcon, MinimisedWindowGoesToTheTrayWhenThereIsOne)
{
    TrayFixture f;
    f.tray.setMinimiseToTray(&f.window);
    QSignalSpy hidden(&f.tray, &TrayIcon::hiddenToTray);
    f.window.showMinimized();
    // The hide is queued on a zero timer, so the event loop has to run before it shows. A failure
    // stops the test here, as the checks below need the window hidden.
    ASSERT_TRUE(testing_support::waitUntil([&] { return hidden.count() == 1; }));
    EXPECT_FALSE(f.window.isVisible());
    EXPECT_FALSE(f.window.isMinimized()); // shown again, it comes back normal

    f.window.showNormal();
    f.hostThere = false;
    f.window.showMinimized();
    // Absence of a signal cannot be waited for, so two passes give the state change and a call
    // queued by it the chance to run.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.window.isVisible()); // nowhere else to go
    // Still the one signal from the first half of the test.
    EXPECT_EQ(hidden.count(), 1);
}
