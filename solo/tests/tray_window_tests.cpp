// Hiding the game in the tray and coming back, quitting from the tray, the clock's F9 and keys,
// and the hide without a tray host (the tray's presence is faked offscreen).
#include "solo/GameTexts.h"
#include "solo/tests/support/MusicWindowFixture.h"

#include <QCloseEvent>
#include <QSystemTrayIcon>
#include <QTimer>

namespace solo {
namespace {

using platform::MediaMode;
using testing_support::messageBoxes;
using testing_support::waitUntil;

enum class GameBefore { None, Running, PausedByPlayer };
// None means that the settings name a file that is not there, so the device has nothing to play;
// Stopped has a playable file.
enum class MusicBefore { Playing, Paused, Stopped, None };

class TrayWindowTest : public testing::MusicWindowFixture {
protected:
    // Brings a new window into the wanted state by the player's own keys and commands. The music
    // is set first and the game started after it, and the player's pause comes last because it
    // needs a running game.
    void makeWindowWith(MusicBefore music, GameBefore game, bool trayHost = true)
    {
        makeWindow(music == MusicBefore::None ? QString() : writeTone("tone.wav", 3.0));
        // The tray's presence is faked before any hide, since it decides between hiding in the
        // tray and minimising.
        tray()->setAvailability([trayHost] { return trayHost; });
        if (music == MusicBefore::Paused)
            press(Qt::Key_F8);
        else if (music == MusicBefore::Stopped)
            press(Qt::Key_F7);
        if (game != GameBefore::None)
            startGame();
        if (game == GameBefore::PausedByPlayer)
            trigger("MenuPause");
        // Drops whatever start-up showed, so that later checks of the log see only boxes from the
        // steps under test.
        messageBoxes().clear();
    }
    // A missing file reads as empty text, so a search in it fails instead of passing by accident.
    QString settingsFile() const
    {
        QFile file(path("game.ini"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
};

// Restoring does not return to the state before the hide: it resumes the game and plays the music.
// A game the player had paused comes back Running, and paused or stopped music comes back Playing.
// Only what was not there stays away: no game remains Idle, and no music remains NoMode.
TEST_F(TrayWindowTest, HideAndRestoreWithEveryGameAndMusicState)
{
    struct Expected {
        SoloGame::Phase game;
        MediaMode music;
    };
    const struct {
        GameBefore game;
        MusicBefore music;
        Expected hidden, restored;
    } cases[] = {
        {GameBefore::Running, MusicBefore::Playing, {SoloGame::Phase::Paused, MediaMode::Paused},
            {SoloGame::Phase::Running, MediaMode::Playing}},
        {GameBefore::PausedByPlayer, MusicBefore::Playing, {SoloGame::Phase::Paused, MediaMode::Paused},
            {SoloGame::Phase::Running, MediaMode::Playing}},
        {GameBefore::None, MusicBefore::Playing, {SoloGame::Phase::Idle, MediaMode::Paused},
            {SoloGame::Phase::Idle, MediaMode::Playing}},
        {GameBefore::Running, MusicBefore::Paused, {SoloGame::Phase::Paused, MediaMode::Paused},
            {SoloGame::Phase::Running, MediaMode::Playing}},
        {GameBefore::Running, MusicBefore::Stopped, {SoloGame::Phase::Paused, MediaMode::NoMode},
            {SoloGame::Phase::Running, MediaMode::Playing}},
        {GameBefore::Running, MusicBefore::None, {SoloGame::Phase::Paused, MediaMode::NoMode},
            {SoloGame::Phase::Running, MediaMode::NoMode}},
        {GameBefore::None, MusicBefore::None, {SoloGame::Phase::Idle, MediaMode::NoMode},
            {SoloGame::Phase::Idle, MediaMode::NoMode}},
    };
    // Each case makes its own window, so no state carries over from the row before.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "game " << int(c.game) << ", music " << int(c.music));
        makeWindowWith(c.music, c.game);
        solo->hideToTray();
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(tray()->active());
        EXPECT_TRUE(tray()->systemTrayIcon()->isVisible());
        EXPECT_EQ(tray()->systemTrayIcon()->toolTip(), QStringLiteral("系统分析器"));
        // While the game is hidden, closing must not ask, even with a game in progress.
        EXPECT_TRUE(closesWithoutAsking());
        EXPECT_EQ(game().phase(), c.hidden.game);
        EXPECT_EQ(musicMode(), c.hidden.music);

        ASSERT_TRUE(trigger("MenuOpenWinow"));
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(tray()->active());
        EXPECT_FALSE(tray()->systemTrayIcon()->isVisible());
        EXPECT_FALSE(closesWithoutAsking()) << "the question comes back, game or not";
        EXPECT_EQ(game().phase(), c.restored.game);
        EXPECT_EQ(musicMode(), c.restored.music);
        if (c.music == MusicBefore::Stopped) {
            // The device is looked up again here because playing after a stop creates a new one; a
            // pointer kept from before the hide would be stale.
            EXPECT_LT(audio()->Position(), 1000) << "a stopped music starts from the beginning";
        }
        EXPECT_TRUE(messageBoxes().shown.empty());
    }
}

TEST_F(TrayWindowTest, TheClockGoesAndComesBackOnlyWhenItIsOn)
{
    for (bool clockOn : {true, false}) {
        SCOPED_TRACE(clockOn ? "clock on" : "clock off");
        makeWindowWith(MusicBefore::None, GameBefore::None);
        ASSERT_NE(clock(), nullptr);
        EXPECT_FALSE(clock()->isVisible()) << "off at every start";
        // The clock starts switched off, so a single toggle turns it on.
        if (clockOn)
            toggleClock();
        EXPECT_EQ(clock()->isVisible(), clockOn);
        solo->hideToTray();
        EXPECT_FALSE(clock()->isVisible());
        trigger("MenuOpenWinow");
        // Restoring must bring back the clock's earlier state, not simply show it: in the second
        // round it stays hidden.
        EXPECT_EQ(clock()->isVisible(), clockOn);
    }
}

TEST_F(TrayWindowTest, TheTrayMenuAndItsClicks)
{
    makeWindowWith(MusicBefore::None, GameBefore::Running);
    auto* menu = window->findChild<QMenu*>(QStringLiteral("SysPopMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(tray()->popupMenu(), menu);
    const QList<QAction*> items = menu->actions();
    // The separator counts as an action, so three commands make four items. The assertion stops
    // the test before a shorter list is indexed out of range.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("MenuOpenWinow"));
    EXPECT_EQ(items[0]->text(), QStringLiteral("恢复窗口(&W)"));
    EXPECT_EQ(items[1]->objectName(), QStringLiteral("MenuOpenDisk"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("开启磁盘(&D)"));
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3]->objectName(), QStringLiteral("MenuSilentClick"));
    EXPECT_EQ(items[3]->text(), QStringLiteral("退出程序(&X)"));
    EXPECT_TRUE(tray()->icon().pixmap(32, 32).toImage().size() == QSize(32, 32));
    // Icons that share their data have the same cache key, so different keys show that the tray
    // was given a picture of its own.
    EXPECT_NE(tray()->icon().cacheKey(), window->windowIcon().cacheKey()) << "not the program's icon";

    solo->hideToTray();
    // Left clicks and double-clicks do nothing, nor does "开启磁盘(&D)"; a right press opens the menu.
    emit tray()->systemTrayIcon()->activated(QSystemTrayIcon::Trigger);
    emit tray()->systemTrayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(menu->isVisible());
    trigger("MenuOpenDisk");
    EXPECT_FALSE(window->isVisible());
    // Starting the game and hiding it left it paused; the disk command must change neither that
    // nor the window.
    EXPECT_TRUE(game().isPaused());
    emit tray()->systemTrayIcon()->activated(QSystemTrayIcon::Context);
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    menu->hide();
    // Opening and closing the menu alone must not bring the game out of the tray.
    EXPECT_TRUE(tray()->active());
}

TEST_F(TrayWindowTest, QuitFromTheTrayAsksNothingAndWritesTheSettings)
{
    for (GameBefore game : {GameBefore::None, GameBefore::Running}) {
        SCOPED_TRACE(int(game));
        QFile::remove(path("game.ini"));
        makeWindowWith(MusicBefore::Playing, game);
        // Making the window wrote a game.ini that already names the music. With it removed, only a
        // file written by the quit can satisfy the last check.
        QFile::remove(path("game.ini"));
        solo->hideToTray();
        ASSERT_TRUE(trigger("MenuSilentClick"));
        EXPECT_TRUE(messageBoxes().shown.empty()) << "no question";
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(tray()->systemTrayIcon()->isVisible()) << "the icon goes";
        EXPECT_TRUE(settingsFile().contains(QStringLiteral("DefaultMusic=")));
    }
}

TEST_F(TrayWindowTest, QuitFromTheTrayEndsTheProgram)
{
    makeWindowWith(MusicBefore::None, GameBefore::Running);
    solo->hideToTray();
    // The quit is queued because it must come while the event loop is running; an exit requested
    // before exec() would have no effect on it.
    QTimer::singleShot(0, window, [this] { trigger("MenuSilentClick"); });
    QTimer stays; // a program that stays would run on
    // If the quit fails, this ends the loop after ten seconds with code 1, so the test fails
    // instead of hanging. The timer is local, so it cannot fire in a later test.
    stays.callOnTimeout([] { QCoreApplication::exit(1); });
    stays.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(TrayWindowTest, AfterRestoreClosingAsksAgainEvenWithoutAGame)
{
    makeWindowWith(MusicBefore::None, GameBefore::None);
    // A fresh window without a game closes without a question, which shows that the question below
    // comes from the restore.
    EXPECT_TRUE(closesWithoutAsking());
    solo->hideToTray();
    trigger("MenuOpenWinow");
    EXPECT_FALSE(closesWithoutAsking());
    messageBoxes().answer = [](const platform::MessageBoxRequest&) { return platform::MsgResult::Yes; };
    // close() returns false when the window refuses the close event.
    EXPECT_FALSE(window->close()) << "Yes keeps the window";
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    EXPECT_EQ(messageBoxes().shown[0].caption, QString::fromUtf8(texts::CloseCaption));
}

// Without a tray host the window is minimised instead: still on the task bar, the game and the
// music paused; coming back from there plays and continues as the tray's restore does.
TEST_F(TrayWindowTest, WithoutATrayHostTheHideMinimises)
{
    makeWindowWith(MusicBefore::Playing, GameBefore::Running, false);
    toggleClock();
    solo->hideToTray();
    // Qt counts a minimised window as visible, so this check tells minimising from hiding and the
    // next one tells it from doing nothing.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
    EXPECT_FALSE(tray()->active());
    EXPECT_FALSE(clock()->isVisible());
    EXPECT_TRUE(game().isPaused());
    EXPECT_EQ(musicMode(), MediaMode::Paused);
    EXPECT_FALSE(closesWithoutAsking()) << "closing from the task bar asks as ever";

    // The window is brought back directly, as the task bar would do it, without the tray's menu
    // command. The game must notice the change of window state by itself, hence the wait.
    window->showNormal();
    ASSERT_TRUE(waitUntil([&] { return game().isRunning(); }));
    EXPECT_EQ(musicMode(), MediaMode::Playing);
    EXPECT_TRUE(clock()->isVisible());
}

TEST_F(TrayWindowTest, F12HidesTheGame)
{
    makeWindowWith(MusicBefore::Playing, GameBefore::Running);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)); // a window's own key needs it active
    press(Qt::Key_F12);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(tray()->active());
    EXPECT_TRUE(game().isPaused());
    EXPECT_EQ(musicMode(), MediaMode::Paused);
}

TEST_F(TrayWindowTest, F9ShowsTheClockAndItsKeysPlayTheGame)
{
    makeWindowWith(MusicBefore::None, GameBefore::Running);
    press(Qt::Key_F9);
    ASSERT_TRUE(clock()->isVisible());
    EXPECT_EQ(clock()->geometry(), QRect(5, 530, 160, 30));
    const int x = game().position().x;
    // The key goes to the clock and not to the game window, so the piece moves only if the clock
    // passes it on. Column x is compared because gravity changes the row alone.
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(clock(), &left);
    EXPECT_EQ(game().position().x, x - 1);
    // Hides the clock through the menu item, the counterpart of the key press that showed it.
    toggleClock();
    EXPECT_FALSE(clock()->isVisible());
    EXPECT_TRUE(game().isRunning()) << "the clock does not pause";
}

} // namespace
} // namespace solo
