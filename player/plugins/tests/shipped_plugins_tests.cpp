// The two plug-ins we ship, loaded by the host from a program folder laid out as the build's.
#include "player/plugins/PluginHost.h"
#include "player/plugins/PluginMenu.h"
#include "player/plugins/tests/PluginFolder.h"

#include "platform/testing/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

using plugin_test::PluginFolder;

// A stand-in for the player's window: a stop command "N8" and a record of what happened.
class PlayerStandIn : public QMainWindow {
public:
    PlayerStandIn()
    {
        QMenu* control = menuBar()->addMenu(QStringLiteral("控制(&W)"));
        QAction* stop = control->addAction(QStringLiteral("停止"));
        stop->setObjectName(QStringLiteral("N8"));
        connect(stop, &QAction::triggered, this, [this] { events.push_back("stop"); });
    }
    std::vector<std::string> events;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        events.push_back("close");
        // Accepting lets the close hide the window, which is what the countdown tests wait for.
        event->accept();
    }
};

// Acts on the next modal dialog from inside its event loop; the action must close it.
class ModalDriver {
public:
    // Create the driver before opening the dialog: the opening call blocks until the dialog
    // closes, and the timer fires from the dialog's own event loop.
    explicit ModalDriver(std::function<void(QWidget*)> action)
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this, action] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // Stopped before the action runs, so events processed inside the action cannot
                // start it a second time.
                poll_.stop();
                ran = true;
                action(modal);
            }
        });
        poll_.start();
    }
    bool ran = false;

private:
    QTimer poll_;
};

// Uses EXPECT because a function that returns a value cannot use ASSERT. Callers test the pointer
// before using it, so they still get to close the dialog when a child is missing.
template<typename T> T* child(QWidget* dialog, const char* name)
{
    T* found = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class ShippedPluginsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::messageBoxes().clear();
        folder.add(SLEEP_TIMER_PLUGIN, QStringLiteral("plugins/sleeptimer.so"));
        folder.add(PLAYLIST_STATS_PLUGIN, QStringLiteral("plugins/playliststats.so"));
        host.load(folder.root());
        // Both files share a folder, so their order is the file system's; tags are looked up by
        // caption. A plug-in that is not listed gives -1.
        sleepTimer = host.captions().indexOf(QStringLiteral("睡眠定时"));
        stats = host.captions().indexOf(QStringLiteral("播放列表统计"));
    }

    // Searches the window's children, so it finds only a timer that the window owns, and gives
    // null when there is none.
    QTimer* countdown() { return window.findChild<QTimer*>(QStringLiteral("sleepTimer")); }

    // Opens the sleep timer and sets a countdown of the given minutes.
    void startCountdown(int minutes)
    {
        ModalDriver driver([minutes](QWidget* dialog) {
            if (auto* spin = child<QSpinBox>(dialog, "minutes"))
                spin->setValue(minutes);
            if (auto* start = child<QPushButton>(dialog, "start"))
                start->click();
            // Closes the dialog even if a child was missing; otherwise openPluginWindow would not
            // return.
            dialog->close();
        });
        player::openPluginWindow(host, sleepTimer, &window);
        EXPECT_TRUE(driver.ran);
    }

    // Destruction runs upwards: the window with its countdown goes first, then the host, then the
    // folder.
    PluginFolder folder;
    player::PluginHost host;
    PlayerStandIn window;
    int sleepTimer = -1;
    int stats = -1;
};

TEST_F(ShippedPluginsTest, BothAreListedByTheirCaptions)
{
    EXPECT_EQ(host.count(), 2);
    EXPECT_GE(sleepTimer, 0);
    EXPECT_GE(stats, 0);
}

TEST_F(ShippedPluginsTest, SleepTimerStopsPlaybackThenClosesThePlayer)
{
    window.show();
    startCountdown(2);
    ASSERT_NE(countdown(), nullptr);
    EXPECT_TRUE(countdown()->isActive());
    EXPECT_EQ(countdown()->interval(), 2 * 60 * 1000);
    EXPECT_TRUE(window.events.empty());
    EXPECT_TRUE(testing_support::messageBoxes().shown.empty());

    // Restarting the same timer with 1 ms keeps its connections and only shortens the wait from
    // 120000 ms.
    countdown()->start(1); // the time is up
    ASSERT_TRUE(testing_support::waitUntil([&] { return !window.isVisible(); }));
    EXPECT_EQ(window.events, (std::vector<std::string> {"stop", "close"}));
}

TEST_F(ShippedPluginsTest, SleepTimerFiresAfterThePlayerFreedIt)
{
    window.show();
    startCountdown(1);
    host.freeAll(); // the close steps unload plug-ins; the countdown belongs to the window

    // The plug-in has been freed by now, yet the timer must still exist and carry out both steps.
    ASSERT_NE(countdown(), nullptr);
    countdown()->start(1);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !window.isVisible(); }));
    EXPECT_EQ(window.events, (std::vector<std::string> {"stop", "close"}));
}

TEST_F(ShippedPluginsTest, SleepTimerShowsTheRunningCountdownAndCancelsIt)
{
    startCountdown(5);
    QString status;
    // Opened while a countdown runs, the dialog shows the time left. The text is read before the
    // cancel click, which could change it.
    ModalDriver driver([&status](QWidget* dialog) {
        if (auto* label = child<QLabel>(dialog, "status"))
            status = label->text();
        if (auto* cancel = child<QPushButton>(dialog, "cancelTimer"))
            cancel->click();
        dialog->close();
    });
    player::openPluginWindow(host, sleepTimer, &window);

    EXPECT_TRUE(driver.ran);
    EXPECT_EQ(status, "还剩 5 分钟停止播放并关闭播放器");
    // Cancelling stops the timer but leaves the object in place. Setting a new countdown must not
    // add a second one, hence the count of 1 at the end.
    ASSERT_NE(countdown(), nullptr);
    EXPECT_FALSE(countdown()->isActive());
    startCountdown(3); // and it can be set again
    EXPECT_TRUE(countdown()->isActive());
    EXPECT_EQ(window.findChildren<QTimer*>(QStringLiteral("sleepTimer")).size(), 1);
}

TEST_F(ShippedPluginsTest, SleepTimerWithoutAPlayerWindowShowsNothing)
{
    // No ModalDriver here: the call must return false without opening a dialog, as nothing would
    // close one.
    EXPECT_FALSE(host.show(sleepTimer, 0));
}

TEST_F(ShippedPluginsTest, StatisticsOpenAModalWindowWithTheCaption)
{
    QString title;
    QString entries;
    ModalDriver driver([&](QWidget* dialog) {
        title = dialog->windowTitle();
        if (auto* label = child<QLabel>(dialog, "entries"))
            entries = label->text();
        EXPECT_NE(child<QLabel>(dialog, "totalSize"), nullptr);
        EXPECT_NE(child<QLabel>(dialog, "missingCount"), nullptr);
        dialog->close();
    });
    // The window travels as its native id, the form in which the host hands it to a plug-in.
    EXPECT_TRUE(host.show(stats, window.winId()));
    EXPECT_TRUE(driver.ran);
    EXPECT_EQ(title, "播放列表统计");
    EXPECT_FALSE(entries.isEmpty());
}

} // namespace
