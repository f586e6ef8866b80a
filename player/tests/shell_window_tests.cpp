// The window shell on the real player window: collapsing, hiding to the tray and back, skins,
// help, games, the banner control, closing from every way, the language menu and the plug-ins.
#include "FakeMedia.h"
#include "PlayerFixture.h"

#include "player/CheckListView.h"
#include "player/PlaybackTimers.h"
#include "player/PlayerWindowShell.h"
#include "player/plugins/PluginMenu.h"
#include "player/shell/AdBanner.h"
#include "player/shell/ProgramIcon.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/help/ChmLibrary.h"
#include "platform/help/HelpWindow.h"
#include "platform/ini/ProfileIni.h"
#include "platform/lang/LanguagePack.h"
#include "platform/skin/TextContrast.h"
#include "platform/timer/Timer.h"
#include "platform/tray/TrayIcon.h"

#include <QAction>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

namespace {

using player::MediaMode;
using player_test::FakeMedia;
using player_test::PlayerFixture;
using testing_support::waitUntil;

// Drives a complete player window the way a user would, through actions and buttons found by
// object name, tray icon signals and window calls, then reads the outcome from the window, the
// media and the files in the test's folder. ShellWindowTest builds the players; its callbacks
// answer the skin dialog from a queue and record game launches, so no dialog opens and no game
// runs through them. Files that a player reads at start have to be written before shellPlayer is
// called. What depends on the window system or on another process is polled with waitUntil.
QAction* action(player::Tunedeck& deck, const char* designName)
{
    auto* found = deck.window().findChild<QAction*>(QLatin1String(designName));
    if (!found)
        ADD_FAILURE() << "no action " << designName;
    return found;
}

// findChild searches the whole tree below the window and matches type and name together, so a
// button inside a panel is found and an action of the same name is not.
QPushButton* button(player::Tunedeck& deck, const char* designName)
{
    auto* found = deck.window().findChild<QPushButton*>(QLatin1String(designName));
    if (!found)
        ADD_FAILURE() << "no button " << designName;
    return found;
}

using testing_support::CurrentFolder;

class ShellWindowTest : public PlayerFixture {
protected:
    // Outlives the players, which are locals of the tests and are given its address.
    FakeMedia media;
    QStringList skinAnswers; // the skin dialog's answers in turn; none left is a cancel
    QStringList skinQuestions; // filter@folder of each time the dialog was shown
    QStringList gamesStarted;
    // Read when shellPlayer fills the options, so it has to be set before that call.
    bool endProgramOnClose = false; // as the program does; only where the test runs exec()

    std::unique_ptr<player::Tunedeck> shellPlayer(const QString& helpLibrary = {})
    {
        player::PlayerOptions o = options({}, &media);
        o.helpLibraryFile = helpLibrary;
        o.endProgramOnClose = endProgramOnClose;
        // Asked each time the dialog would be shown, so a test can queue answers after the player
        // is built. The callbacks use this fixture, and a player must not outlive it.
        o.askSkinFile = [this](const QString& filter, const QString& folder) {
            skinQuestions << filter + QLatin1Char('@') + folder;
            return skinAnswers.isEmpty() ? QString() : skinAnswers.takeFirst();
        };
        o.startGame = [this](const QString& program) {
            gamesStarted << program;
            return true;
        };
        return std::make_unique<player::Tunedeck>(o);
    }

    // The list files come first because the player loads them as it is built. Row 1 counts from
    // zero, so /m/b.mp3 is selected and playing, with a track on either side.
    std::unique_ptr<player::Tunedeck> playingShellPlayer()
    {
        writeProgramFile(player::kPathListFile, "/m/a.mp3\r\n/m/b.mp3\r\n/m/c.mp3\r\n");
        writeProgramFile(player::kNameListFile, "a.mp3\r\nb.mp3\r\nc.mp3\r\n");
        auto deck = shellPlayer();
        deck->playlistController().selectByUser(1);
        deck->transport().playSelected();
        return deck;
    }

    void writeFile(const QString& file, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Read from skin.ini on disk and not from the player, so it shows what the next start would
    // find. With nothing recorded the result is the empty default.
    QString skinChoiceRecorded() const
    {
        return platform::readProfileString(
            programFolder() + QStringLiteral("skin.ini"), QStringLiteral("vesk"), QStringLiteral("皮肤"), {});
    }

    // Waits until the window is on screen, since the frame size and the tray icon are only there
    // afterwards.
    static void showAndWait(player::Tunedeck& deck)
    {
        deck.window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&deck.window()));
    }
};

// Under a window manager the frame arrives after the window is mapped; offscreen there is none.
int outerHeight(QWidget& window)
{
    // The result is dropped on purpose: without a frame the two geometries stay equal, the wait
    // runs to its limit and the height is that of the window itself.
    waitUntil([&] { return window.frameGeometry() != window.geometry(); }, 1000);
    return window.frameGeometry().height();
}

TEST_F(ShellWindowTest, CollapseButtonFoldsToOneHundredEightyThenOpensToFiveHundredThirtySix)
{
    auto deck = shellPlayer();
    showAndWait(*deck);
    QWidget& window = deck->window();
    ASSERT_GT(outerHeight(window), 500);
    QPushButton* collapse = button(*deck, "Button9");
    // The window starts open, so the clicks fold, open and fold again; the third shows that
    // opening left the button ready to fold.
    for (int expected : {180, 536, 180}) {
        collapse->click();
        EXPECT_TRUE(waitUntil([&] { return window.frameGeometry().height() == expected; }))
            << "outer height " << window.frameGeometry().height() << ", wanted " << expected;
        // Equal limits fix the size, and they have to move along with each fold or the window
        // could not take its new height.
        EXPECT_EQ(window.minimumSize(), window.maximumSize()); // still not resizable
    }
    // Folded, the top panel with its buttons stays in sight.
    EXPECT_TRUE(window.rect().contains(collapse->mapTo(&window, collapse->rect().bottomRight())));
}

TEST_F(ShellWindowTest, StartsWithBannerOpenTrayShownAndTheBuiltInSkin)
{
    auto deck = shellPlayer();
    player::AdBanner* banner = deck->window().adBanner;
    EXPECT_TRUE(banner->isOpen());
    EXPECT_EQ(banner->rotationProperty(), 1);
    EXPECT_TRUE(deck->skins().isActive());
    EXPECT_TRUE(deck->skins().currentSkinFile().isEmpty());
    EXPECT_FALSE(deck->window().menus.languageMenu->menuAction()->isVisible());
    QWidget* agent = deck->window().agentPlaceholder;
    EXPECT_EQ(agent->objectName(), QStringLiteral("Agent1"));
    EXPECT_TRUE(agent->children().isEmpty());

    // The tray icon follows the window's first paint, so that it costs the start nothing.
    auto trayIcon
        = [&] { return deck->window().findChild<QSystemTrayIcon*>(QStringLiteral("CoolTrayIcon1")); };
    // Looked up afresh on each call, as the icon does not exist until the window has been painted.
    EXPECT_EQ(trayIcon(), nullptr);
    showAndWait(*deck);
    ASSERT_TRUE(waitUntil([&] { return trayIcon() && trayIcon()->isVisible(); }));
    EXPECT_TRUE(trayIcon()->toolTip().isEmpty());
    EXPECT_EQ(trayIcon()->contextMenu(), deck->window().menus.trayPopupMenu);
    EXPECT_EQ(trayIcon(), deck->shell().tray().systemTrayIcon());
    // The window and the tray show the program's icon, with its picture for screens of ratio 2.
    for (const QIcon& icon : {deck->window().windowIcon(), trayIcon()->icon()})
        for (qreal ratio : {1.0, 2.0})
            EXPECT_EQ(icon.pixmap(QSize(32, 32), ratio)
                          .toImage()
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                player::programIconPicture(ratio))
                << ratio;
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
}

// Every way of hiding and every way back: the playlist, its selection and the playback go on.
TEST_F(ShellWindowTest, HiddenToTheTrayAndShownAgainTheListSelectionAndPlaybackStay)
{
    auto deck = playingShellPlayer();
    // Replaces the question to the desktop, so the test takes the tray branch on a machine without
    // a tray too.
    deck->shell().tray().setAvailability([] { return true; });
    showAndWait(*deck);
    player::PlayerWindow& window = deck->window();
    QSystemTrayIcon* icon = deck->shell().tray().systemTrayIcon();
    // Paired by index with showWays, and the loop takes its length from this array, so both need
    // the same number of entries.
    const std::function<void()> hideWays[] = {
        [&] { action(*deck, "N23")->trigger(); },
        [&] { action(*deck, "N41")->trigger(); },
        [&] { button(*deck, "Button11")->click(); },
    };
    // The two signals are emitted by hand, as Qt does for a click and a double click on the icon.
    const std::function<void()> showWays[] = {
        [&] { action(*deck, "N20")->trigger(); },
        [&] { emit icon->activated(QSystemTrayIcon::Trigger); },
        [&] { emit icon->activated(QSystemTrayIcon::DoubleClick); },
    };
    // One player goes through all passes, so each hiding starts from the state that the showing
    // before it left.
    for (size_t way = 0; way < std::size(hideWays); ++way) {
        SCOPED_TRACE(way);
        hideWays[way]();
        ASSERT_TRUE(waitUntil([&] { return window.isHidden(); }));
        EXPECT_FALSE(window.isMinimized());
        EXPECT_EQ(window.adBanner->rotationProperty(), 0);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(media.mode, MediaMode::Playing);
        EXPECT_TRUE(deck->timers().positionPollTimer->enabled());

        showWays[way]();
        ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }));
        EXPECT_EQ(window.adBanner->rotationProperty(), 1);
        EXPECT_EQ(deck->playlist().paths.items(), (QStringList {"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}));
        EXPECT_EQ(deck->playlist().names.selectedIndex(), 1);
        EXPECT_EQ(deck->playlist().paths.selectedIndex(), 1);
        EXPECT_EQ(media.mode, MediaMode::Playing);
        // One entry after every pass: coming back must not start the track a second time.
        EXPECT_EQ(media.played, QStringList {"/m/b.mp3"});
    }
}

TEST_F(ShellWindowTest, WithoutATrayHostHidingMinimisesAndPlaybackGoesOn)
{
    auto deck = playingShellPlayer();
    // With no tray to come back from, hiding has to leave the window where the desktop can still
    // restore it: minimised, not hidden.
    deck->shell().tray().setAvailability([] { return false; });
    showAndWait(*deck);
    action(*deck, "N23")->trigger();
    EXPECT_TRUE(deck->window().isMinimized());
    EXPECT_EQ(deck->window().adBanner->rotationProperty(), 0);
    EXPECT_EQ(media.mode, MediaMode::Playing);
    action(*deck, "N20")->trigger();
    // Both are needed, since a minimised window still counts as visible to Qt.
    EXPECT_TRUE(waitUntil([&] { return !deck->window().isMinimized() && deck->window().isVisible(); }));
    EXPECT_EQ(deck->window().adBanner->rotationProperty(), 1);
}

TEST_F(ShellWindowTest, MinimisedAndRestoredTheBannerPropertyFollows)
{
    auto deck = shellPlayer();
    deck->shell().tray().setAvailability([] { return false; });
    showAndWait(*deck);
    deck->window().showMinimized();
    // Read straight after the call with no wait, so the property has to change together with the
    // window state.
    EXPECT_EQ(deck->window().adBanner->rotationProperty(), 0);
    deck->window().showNormal();
    EXPECT_EQ(deck->window().adBanner->rotationProperty(), 1);
}

// The close steps run however the window is closed: plug-ins freed, the banner's closing call,
// both list files written.
TEST_F(ShellWindowTest, EveryWayOfClosingRunsTheCloseSteps)
{
    const std::pair<const char*, std::function<void(player::Tunedeck&)>> ways[] = {
        {"Alt+F4", [](player::Tunedeck& d) { QTest::keyClick(&d.window(), Qt::Key_F4, Qt::AltModifier); }},
        {"E1", [](player::Tunedeck& d) { action(d, "E1")->trigger(); }},
        {"N39", [](player::Tunedeck& d) { action(d, "N39")->trigger(); }},
        {"N22", [](player::Tunedeck& d) { action(d, "N22")->trigger(); }},
        {"title bar", [](player::Tunedeck& d) { d.window().close(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        // Empties what the pass before wrote, or the new player would start with that entry
        // already in its list.
        writeProgramFile(player::kPathListFile, "");
        writeProgramFile(player::kNameListFile, "");
        auto deck = shellPlayer();
        showAndWait(*deck);
        deck->playlistController().addDroppedFiles({QStringLiteral("/m/dropped.mp3")});
        // Dropping files changes the list in memory only. With the file still empty here, what it
        // holds below can come only from the close.
        ASSERT_EQ(programFile(player::kPathListFile), QByteArray());
        close(*deck);
        EXPECT_TRUE(waitUntil([&] { return !deck->window().isVisible(); }));
        EXPECT_EQ(programFile(player::kPathListFile), QByteArray("/m/dropped.mp3\r\n"));
        EXPECT_EQ(programFile(player::kNameListFile), QByteArray("dropped.mp3\r\n"));
        // The player object outlives its closed window, so the banner can still be asked.
        EXPECT_FALSE(deck->window().adBanner->isOpen());
    }
}

// The program ends with its window, also with one hidden in the tray, where Qt sees no last
// window closing and the tray icon would stay behind alone.
TEST_F(ShellWindowTest, ClosingEndsTheProgramAlsoFromTheTray)
{
    endProgramOnClose = true;
    for (const bool hiddenFirst : {false, true}) {
        SCOPED_TRACE(hiddenFirst ? "hidden in the tray" : "shown");
        writeProgramFile(player::kPathListFile, "");
        auto deck = shellPlayer();
        deck->shell().tray().setAvailability([] { return true; });
        showAndWait(*deck);
        deck->playlistController().addDroppedFiles({QStringLiteral("/m/dropped.mp3")});
        if (hiddenFirst) {
            action(*deck, "N23")->trigger();
            ASSERT_TRUE(waitUntil([&] { return deck->window().isHidden(); }));
        }
        // Queued to run inside exec, because an exit asked for before the event loop runs has no
        // effect.
        QTimer::singleShot(0, &deck->window(), [&] { action(*deck, "N22")->trigger(); });
        QTimer stays; // a program that stays would run on
        stays.callOnTimeout([] { QCoreApplication::exit(1); });
        // After ten seconds the watchdog ends the loop with code 1, so a player that does not end
        // the program fails the check for 0 and does not hang the run.
        stays.start(10000);
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_EQ(programFile(player::kPathListFile), QByteArray("/m/dropped.mp3\r\n"));
    }
}

// The tests look for these values again: the name Harbour, #102030 as the banner's background,
// split into 0x10, 0x20 and 0x30, and #f4f1ea on the tray menu.
const QByteArray kSkinText
    = "[skin]\nformat = 1\nname = Harbour\n[window]\nbackground = #f4f1ea\ntext = #1d1d1d\n"
      "[banner]\nbackground = #102030\ntext = #e0e0e0\n[end]\n";

TEST_F(ShellWindowTest, AChosenSkinIsAppliedRecordedAndKeptWhenTheNextDialogIsCancelled)
{
    const QString chosen = path(QStringLiteral("skins/harbour.skn"));
    writeFile(chosen, kSkinText);
    auto deck = shellPlayer();
    skinAnswers = QStringList {chosen};
    action(*deck, "N24")->trigger();
    EXPECT_EQ(deck->skins().currentSkinName(), QStringLiteral("Harbour"));
    EXPECT_EQ(skinChoiceRecorded(), chosen);
    // Every window of the program is re-skinned, the pop-ups too.
    EXPECT_EQ(deck->window().banner->palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(
        deck->window().menus.trayPopupMenu->palette().color(QPalette::Window), QColor(0xf4, 0xf1, 0xea));

    // Switched off first, so the check below shows that even a cancelled dialog turns the skin
    // back on.
    deck->skins().setActive(false);
    action(*deck, "N24")->trigger(); // cancelled
    EXPECT_EQ(skinChoiceRecorded(), chosen);
    EXPECT_TRUE(deck->skins().isActive());
    EXPECT_EQ(deck->skins().currentSkinName(), QStringLiteral("Harbour"));
    EXPECT_EQ(skinQuestions.size(), 2);
    // value(0) gives an empty text if no question was asked, where an index would abort. The
    // dialog has to open in skins below the current folder, given as an absolute path.
    EXPECT_EQ(skinQuestions.value(0),
        QStringLiteral("皮肤文件|*.skn@") + QDir(QDir::currentPath()).filePath(QStringLiteral("skins")));
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ShellWindowTest, ABrokenSkinIsRefusedWithAMessageAndTheRecordStays)
{
    const QString good = path(QStringLiteral("skins/harbour.skn"));
    const QString broken = path(QStringLiteral("skins/broken.skn"));
    writeFile(good, kSkinText);
    // Stops after the format line: no name, no colours and no closing end section.
    writeFile(broken, "[skin]\nformat = 1\n");
    auto deck = shellPlayer();
    // The good skin comes first, so there is a record and an active skin for the refusal to leave
    // alone.
    skinAnswers = QStringList {good, broken};
    action(*deck, "N24")->trigger();
    action(*deck, "N24")->trigger();
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts().first().contains(QStringLiteral("broken.skn")))
        << errorTexts().first().toStdString();
    EXPECT_EQ(deck->skins().currentSkinName(), QStringLiteral("Harbour"));
    EXPECT_EQ(skinChoiceRecorded(), good);
}

TEST_F(ShellWindowTest, TheRecordedSkinIsAppliedAgainAtTheNextStart)
{
    const QString chosen = path(QStringLiteral("skins/harbour.skn"));
    writeFile(chosen, kSkinText);
    {
        // The block destroys the first player, so the skin of the next one can come only from the
        // record on disk.
        auto first = shellPlayer();
        skinAnswers = QStringList {chosen};
        action(*first, "N24")->trigger();
    }
    auto again = shellPlayer();
    EXPECT_EQ(again->skins().currentSkinName(), QStringLiteral("Harbour"));
    EXPECT_EQ(again->window().banner->palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));

    // A recorded file that has gone leaves the built-in skin, without a word.
    QFile::remove(chosen);
    auto third = shellPlayer();
    EXPECT_TRUE(third->skins().currentSkinFile().isEmpty());
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
}

// Every text of the shown window readable, under the built-in skin and each shipped one; the
// colours the design names stay where the built-in skin is on.
TEST_F(ShellWindowTest, EveryTextOfTheShownWindowIsReadableUnderEachSkin)
{
    const QString skins = testing_support::distFolder() + QStringLiteral("skins/");
    // The empty name stands for the built-in skin, which is therefore tried first.
    QStringList files {QString()};
    for (const QString& name : QDir(skins).entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Name))
        files << skins + name;
    // Four are the built-in skin and at least three shipped ones. Without this an empty or missing
    // folder would let the loop pass with almost nothing checked.
    ASSERT_GE(files.size(), 4) << "shipped skins in " << skins.toStdString();
    auto deck = playingShellPlayer();
    showAndWait(*deck);
    for (const QString& file : files) {
        SCOPED_TRACE(file.isEmpty() ? std::string("built-in") : file.toStdString());
        if (file.isEmpty())
            deck->skins().applyBuiltInSkin();
        else
            ASSERT_TRUE(deck->skins().loadSkinFile(file));
        // Delivers the pending style and palette changes before the window is painted and
        // measured.
        QApplication::processEvents();
        deck->window().grab(); // painted as a user would see it
        for (const auto& low : platform::skin::lowContrastTexts(&deck->window()))
            ADD_FAILURE() << low.widget->objectName().toStdString() << " \"" << low.text.toStdString()
                          << "\" contrast " << low.ratio;
    }
    // Goes back from the last shipped skin, so the colours below also show that it leaves nothing
    // behind.
    deck->skins().applyBuiltInSkin();
    player::PlayerWindow& w = deck->window();
    EXPECT_EQ(w.banner->palette().color(QPalette::WindowText), QColor(192, 192, 192));
    EXPECT_EQ(w.levelLabel->palette().color(QPalette::WindowText), QColor(192, 192, 192));
    EXPECT_EQ(w.playlistView->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(w.playlistView->palette().color(QPalette::Text), QColor(0, 255, 0));
    // The time and the volume were 1.3:1 on the light panel; now they lie on the dark display.
    EXPECT_GE(platform::skin::contrastRatio(platform::skin::textColourOf(w.playTimeLabel),
                  platform::skin::backgroundColourOf(w.playTimeLabel)),
        platform::skin::minimumTextContrast);
}

TEST_F(ShellWindowTest, HelpWithoutTheHelpLibraryShowsTheErrorEachTime)
{
    // The file does not exist, so loading the library fails on any machine, whether the library is
    // installed there or not.
    auto deck = shellPlayer(path(QStringLiteral("no/libchm.so.1")));
    action(*deck, "N26")->trigger();
    action(*deck, "N26")->trigger();
    // Two copies of the same text, one for each trigger: the first failure must not silence the
    // second.
    EXPECT_EQ(errorTexts(), QStringList(2, platform::help::libraryMissingText()));
    EXPECT_FALSE(deck->shell().help().engineLoaded());
}

TEST_F(ShellWindowTest, HelpShowsTheHelpFileOfTheCurrentFolder)
{
    const QString shipped = testing_support::distFolder() + QStringLiteral("help.chm");
    ASSERT_TRUE(QFileInfo::exists(shipped)) << shipped.toStdString();
    QDir().mkpath(path(QStringLiteral("current")));
    // A copy in a folder of the test's own, so finding it shows that the current folder was
    // searched.
    ASSERT_TRUE(QFile::copy(shipped, path(QStringLiteral("current/help.chm"))));
    // A named object, so the setting holds until the end of the test, past the trigger.
    CurrentFolder here(path(QStringLiteral("current")));
    auto deck = shellPlayer();
    action(*deck, "N26")->trigger();
    ASSERT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
    platform::help::HelpWindow* help = deck->shell().help().window();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->parentWidget(), &deck->window());
    EXPECT_TRUE(help->windowFlags() & Qt::WindowStaysOnTopHint); // not behind the topmost player
}

TEST_F(ShellWindowTest, GamesStartFromTheCurrentFolderAndAMissingOneDoesNothing)
{
    QDir().mkpath(path(QStringLiteral("current")));
    // The script's body is never run, since startGame only records the path.
    const QString duel = path(QStringLiteral("current/brickduel"));
    writeFile(duel, "#!/bin/sh\n");
    QFile::setPermissions(duel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CurrentFolder here(path(QStringLiteral("current")));
    auto deck = shellPlayer();
    action(*deck, "N29")->trigger();
    action(*deck, "N30")->trigger(); // no bricksolo here
    EXPECT_EQ(gamesStarted, QStringList {QFileInfo(duel).absoluteFilePath()});
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
}

// Ten seconds of silence as a WAVE file, 8 kHz mono 8-bit: something the real device keeps open.
QByteArray silentWave()
{
    // 8000 samples a second for ten seconds, one byte each, so the count of samples is also the
    // size of the data in bytes.
    const quint32 samples = 80000;
    QByteArray wave;
    // Copies the number as it lies in memory. The format wants the low byte first, which is the
    // order on a little-endian machine.
    const auto u32 = [&](quint32 v) { wave.append(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](quint16 v) { wave.append(reinterpret_cast<const char*>(&v), 2); };
    wave += "RIFF";
    // The size leaves out the first eight bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36, plus 80000 samples, so 80036 in a file of 80044.
    u32(36 + samples);
    wave += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1);
    u32(8000);
    // Bytes per second, equal to the rate above as one mono 8-bit sample takes one byte.
    u32(8000);
    u16(1);
    u16(8);
    wave += "data";
    u32(samples);
    // Samples of 8 bits are unsigned in this format, so silence is the middle value 0x80 and not
    // zero.
    wave += QByteArray(int(samples), char(0x80));
    return wave;
}

// A game started while a track plays holds only its own descriptors: the three standard ones and
// the script the shell reads, none of the player's (the track, sockets, pipes).
TEST_F(ShellWindowTest, AStartedGameHoldsNoneOfThePlayersDescriptors)
{
    QDir().mkpath(path(QStringLiteral("current")));
    const QString solo = path(QStringLiteral("current/bricksolo"));
    // ls runs in a child of the shell, so it lists what the game's process itself holds.
    writeFile(solo,
        "#!/bin/sh\nexec >\"$0.part\"\nls -l /proc/$$/fd\nexec >/dev/null\nmv \"$0.part\" \"$0.fds\"\n");
    QFile::setPermissions(solo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString track = path(QStringLiteral("tracks/silence.wav"));
    writeFile(track, silentWave());
    CurrentFolder here(path(QStringLiteral("current")));

    player::PlayerOptions o = options(); // the real device and the real launch
    auto deck = std::make_unique<player::Tunedeck>(o);
    deck->transport().loadAndPlay(track);
    ASSERT_TRUE(waitUntil([&] { return deck->media().Mode() == MediaMode::Playing; }, 10000));
    ASSERT_TRUE(QFile::exists(QStringLiteral("/proc/self/fd"))) << "no /proc here";

    // Asked again right before the game starts: if the track had ended, its descriptor could be
    // closed already and the test would prove nothing.
    ASSERT_EQ(deck->media().Mode(), MediaMode::Playing);
    action(*deck, "N30")->trigger();
    // The script lists into a .part file and renames it at the end, so once .fds exists the
    // listing is complete.
    QFile fds(solo + QStringLiteral(".fds"));
    ASSERT_TRUE(waitUntil([&] { return fds.exists(); }, 20000)) << "the game never ran";
    ASSERT_TRUE(fds.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(fds.readAll());
    QMap<int, QString> targets;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype arrow = line.indexOf(QStringLiteral(" -> "));
        // A line that ends in 10 -> /tmp/game gives key 10, the last word before the arrow, and
        // the target /tmp/game, which begins four characters after the arrow's leading space.
        if (arrow >= 0) // not the "total" line
            targets.insert(line.left(arrow).section(QLatin1Char(' '), -1).toInt(), line.mid(arrow + 4));
    }
    // The shell keeps the script open and may keep copies of the standard three.
    const QStringList own {solo, targets.value(0), targets.value(1), targets.value(2)};
    QStringList held;
    // Descriptors above 2 are accepted when their target is the script or that of one of the
    // standard three, so a copy the shell made, such as 10 for the script, is no failure.
    for (auto fd = targets.cbegin(); fd != targets.cend(); ++fd)
        if (fd.key() > 2 && !own.contains(fd.value()))
            held << QString::number(fd.key()) + QStringLiteral(" -> ") + fd.value();
    // Searches the whole listing, so the track is also found where it took the place of descriptor
    // 0, 1 or 2, which held leaves out.
    EXPECT_FALSE(text.contains(track)) << text.toStdString();
    EXPECT_TRUE(held.isEmpty()) << held.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(text.contains(solo)) << "the positive control: the listing shows the script\n"
                                     << text.toStdString();
}

TEST_F(ShellWindowTest, EnglishLoadsTheDelfaultLanguageThroughLang1)
{
    QDir().mkpath(path(QStringLiteral("current")));
    CurrentFolder here(path(QStringLiteral("current")));
    auto deck = shellPlayer();
    platform::LanguagePack* lang = deck->window().findChild<platform::LanguagePack*>(QStringLiteral("Lang1"));
    ASSERT_NE(lang, nullptr);
    EXPECT_EQ(lang->langDir(), QStringLiteral("Language"));
    action(*deck, "GB1")->trigger(); // no action
    // Shows that the file checked later comes from the N32 action and not from the start or from
    // GB1.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("current/Language"))));
    action(*deck, "N32")->trigger();
    QFile file(path(QStringLiteral("current/Language/Default.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Form1]")) << text.toStdString();
    EXPECT_TRUE(text.contains("000000=Vesk-orbiplay 8.0 build 0112")) << text.toStdString();
    // The title has to match the text stored in the file as entry 000000.
    EXPECT_EQ(deck->window().windowTitle(), QStringLiteral("Vesk-orbiplay 8.0 build 0112"));
}

// The two plug-ins the program folder ships, found by the real window at start.
TEST_F(ShellWindowTest, TheShippedPlugInsAreListedWithTagsZeroAndOneAndFreedAtClose)
{
    const QDir shipped(testing_support::distFolder() + QStringLiteral("plugins"));
    const QStringList libraries = shipped.entryList({QStringLiteral("*.so")}, QDir::Files);
    ASSERT_EQ(libraries.size(), 2) << shipped.path().toStdString();
    QDir(programFolder()).mkpath(QStringLiteral("plugins"));
    // Copied before the player is built, because it looks for plug-ins as it starts.
    for (const QString& library : libraries)
        ASSERT_TRUE(
            QFile::copy(shipped.filePath(library), programFolder() + QStringLiteral("plugins/") + library));

    auto deck = shellPlayer();
    ASSERT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
    const QList<QAction*> entries = deck->window().menus.pluginsMenu->actions();
    ASSERT_EQ(entries.size(), 2);
    for (int tag = 0; tag < 2; ++tag) {
        // Tag, menu position and caption index are one and the same number.
        EXPECT_EQ(player::pluginTag(entries[tag]), tag);
        EXPECT_EQ(entries[tag]->text(), deck->plugins().caption(tag));
        EXPECT_FALSE(entries[tag]->text().isEmpty());
    }
    deck->window().close();
    // The player object is still alive here, so the count of 0 comes from the close and not from
    // its destructor.
    EXPECT_EQ(deck->plugins().count(), 0);
}

} // namespace
