// The music in the game window, on the real media device and the silent output: start-up, the
// repetition, a play after a stop that runs once, the music menu and the game, choosing a file.
#include "solo/GameTexts.h"
#include "solo/tests/support/MusicWindowFixture.h"

#include <QFileDialog>
#include <QPlainTextEdit>

namespace solo {
namespace {

using platform::MediaMode;
using testing_support::messageBoxes;
using testing_support::waitUntil;

// Runs the game window with real sound files and checks what its music commands do to the media
// device, the menu items and the stored music path. A test builds a window on a tone, an
// unplayable file or no file, then presses F6, F7 or F8 or answers the file dialog through a
// scripted step. The outcome is read back from the device's mode, the enabled state of the three
// commands, the settings and the recorded message boxes. Repetition shows only as time passes, so
// those tests count the device's notify signals and wait with a limit.
class MusicWindowTest : public testing::MusicWindowFixture {
protected:
    // Play, stop and pause in this order, so {true, false, false} means that just play can be
    // used. The defaulted comparison lets one EXPECT_EQ check the three flags together.
    struct Commands {
        bool play, stop, pause;
        bool operator==(const Commands&) const = default;
    };
    Commands commands() const
    {
        return {action("menuPlayMusic")->isEnabled(), action("menuStopMusic")->isEnabled(),
            action("menuPauseMusic")->isEnabled()};
    }

    // Plays another device on the same file to its end: what ran out there has run out here.
    void playReferenceToItsEnd(const QString& file)
    {
        platform::MediaDevice reference;
        bool ended = false;
        // Connected before Play, so that the end of even a very short file cannot be missed.
        QObject::connect(&reference, &platform::MediaDevice::notify, [&] { ended = true; });
        reference.setFileName(file);
        reference.Open();
        reference.Play();
        // An ASSERT needs a function that returns void; a failure here leaves this helper, not the
        // test that called it.
        ASSERT_TRUE(waitUntil([&] { return ended; }, 20000));
    }
};

TEST_F(MusicWindowTest, MenuItemsInTheirOrder)
{
    makeWindow();
    auto* menu = window->findChild<QMenu*>(QStringLiteral("MenuMusic"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("音乐(&M)"));
    const QList<QAction*> items = menu->actions();
    // Must hold before the loop, which uses an item's index to pick one of the five expected rows.
    ASSERT_EQ(items.size(), 5);
    const struct {
        const char* name;
        const char* text;
        QKeySequence key;
    } expected[] = {{"ItemOpenMusic", "打开其他(&O)...", {}}, {"", "", {}},
        {"menuPlayMusic", "开始播放(&L)    ", QKeySequence(Qt::Key_F6)},
        {"menuStopMusic", "停止播放(&S)", QKeySequence(Qt::Key_F7)},
        {"menuPauseMusic", "暂停音乐(&P)", QKeySequence(Qt::Key_F8)}};
    for (int i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->isSeparator(), *expected[i].name == 0);
        if (items[i]->isSeparator())
            continue;
        EXPECT_EQ(items[i]->objectName(), QLatin1String(expected[i].name));
        EXPECT_EQ(items[i]->text(), QString::fromUtf8(expected[i].text));
        EXPECT_EQ(items[i]->shortcut(), expected[i].key);
    }
}

TEST_F(MusicWindowTest, StartUp)
{
    const struct {
        const char* what;
        QString music;
        int boxes;
        platform::MsgIcon icon;
        MediaMode mode;
        Commands commands;
    } cases[] = {
        {"no file", QString(), 1, platform::MsgIcon::Information, MediaMode::NoMode, {false, false, false}},
        {"a tone", writeTone("tone.wav", 2.0), 0, platform::MsgIcon::None, MediaMode::Playing,
            {true, true, true}},
        {"a file that does not play", writeUnplayable("noise.wav"), 1, platform::MsgIcon::Error,
            MediaMode::NoMode, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeWindow(c.music);
        // An ASSERT, as shown[0] is read below. The count is per window: the tone expects 0 boxes
        // although the case before it showed 1, so makeWindow has to begin with an empty list.
        ASSERT_EQ(int(messageBoxes().shown.size()), c.boxes);
        if (c.boxes == 1) {
            EXPECT_EQ(messageBoxes().shown[0].icon, c.icon);
            if (c.icon == platform::MsgIcon::Information) {
                EXPECT_EQ(messageBoxes().shown[0].text, QString::fromUtf8(texts::NoMusic));
            } else {
                EXPECT_TRUE(messageBoxes().shown[0].text.contains(QStringLiteral("noise.wav")))
                    << messageBoxes().shown[0].text.toStdString();
            }
        }
        EXPECT_EQ(musicMode(), c.mode);
        EXPECT_EQ(commands(), c.commands);
        EXPECT_TRUE(window->isVisible()) << "the game starts all the same";
        // Without a file the setting is expected to hold none.mid, and the unplayable file keeps
        // its path too: a failed start does not erase the setting.
        EXPECT_EQ(QString::fromStdString(solo->settings().musicPath),
            c.music.isEmpty() ? path("none.mid") : c.music)
            << "the path read stays";
    }
}

TEST_F(MusicWindowTest, TheMusicRepeats)
{
    makeWindow(writeTone("short.wav", 0.4));
    int ends = 0;
    int playingAgain = 0;
    QObject::connect(audio(), &platform::MediaDevice::notify, [&] {
        ++ends;
        // Samples the mode while the end is being reported. Qt calls slots in the order they were
        // connected, so those connected during makeWindow have already run, and the replay must
        // have begun by now to be counted.
        playingAgain += musicMode() == MediaMode::Playing ? 1 : 0;
    });
    ASSERT_TRUE(waitUntil([&] { return ends >= 3; }, 30000));
    EXPECT_EQ(playingAgain, ends) << "each end plays it again";
}

TEST_F(MusicWindowTest, AfterStopAndPlayItPlaysOnceAndStaysSilent)
{
    const QString tone = writeTone("short.wav", 0.4);
    makeWindow(tone);
    press(Qt::Key_F7);
    // A stop leaves the device at NoMode, while a tone that runs out ends at Stopped, as checked
    // further down.
    EXPECT_EQ(musicMode(), MediaMode::NoMode);
    EXPECT_EQ(commands(), (Commands {true, false, false}));
    press(Qt::Key_F6);
    EXPECT_EQ(musicMode(), MediaMode::Playing);
    EXPECT_EQ(commands(), (Commands {true, true, true}));
    EXPECT_LT(audio()->Position(), 300) << "from the beginning";
    int ends = 0;
    QObject::connect(audio(), &platform::MediaDevice::notify, [&] { ++ends; });
    ASSERT_TRUE(waitUntil([&] { return ends == 1; }, 20000));
    // Serves as a clock: had the game's device started a repeat after its first end, that would
    // have run out by now too and ends would be 2.
    playReferenceToItsEnd(tone);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(musicMode(), MediaMode::Stopped);

    // Pause brings the repetition back: the next play goes on and repeats.
    press(Qt::Key_F8);
    press(Qt::Key_F6);
    QObject::connect(audio(), &platform::MediaDevice::notify, [&] { ++ends; });
    ASSERT_TRUE(waitUntil([&] { return ends >= 3; }, 30000));
    EXPECT_EQ(musicMode(), MediaMode::Playing);
}

// Opening the music menu, or any of its keys (also a disabled one's), pauses a running game and
// changes nothing else in the game menus.
TEST_F(MusicWindowTest, TheMusicMenuPausesTheGameAndOtherwiseLeavesTheGameMenus)
{
    const auto gameMenus = [this] {
        return std::vector<bool> {action("MenuStart")->isEnabled(), action("MenuPause")->isEnabled(),
            action("MenuContinue")->isEnabled(), action("MenuReplay")->isEnabled()};
    };
    // Flags in the order of gameMenus: start, pause, continue, replay.
    const std::vector<bool> idle {true, false, false, false};
    const std::vector<bool> paused {false, false, true, true};
    const struct {
        const char* what;
        std::function<void()> use;
    } uses[] = {
        {"menu opened",
            [this] { emit window->findChild<QMenu*>(QStringLiteral("MenuMusic"))->aboutToShow(); }},
        {"F6", [this] { press(Qt::Key_F6); }},
        {"F7", [this] { press(Qt::Key_F7); }},
        {"F8", [this] { press(Qt::Key_F8); }},
    };
    const QString tone = writeTone("tone.wav", 3.0);
    // Two kinds of music times four uses give eight fresh windows. Without music the three
    // commands start disabled, so those rounds cover the keys of disabled items.
    for (const QString& music : {tone, QString()}) {
        for (const auto& use : uses) {
            SCOPED_TRACE(std::string(use.what) + (music.isEmpty() ? ", no music" : ", music"));
            makeWindow(music);
            use.use();
            EXPECT_EQ(gameMenus(), idle);
            startGame();
            // The same use again, now on a running game. With music, the second F7 meets a stop
            // item that the first F7 disabled, and still has to pause the game.
            use.use();
            EXPECT_EQ(gameMenus(), paused);
            EXPECT_FALSE(window->findChild<QPlainTextEdit*>(QStringLiteral("MemoShow"))->isHidden());
        }
    }
}

TEST_F(MusicWindowTest, AChosenFilePlaysAndBecomesTheMusicPath)
{
    makeWindow(writeTone("first.wav", 3.0));
    const QString chosen = writeTone("chosen.wav", 0.4);
    press(Qt::Key_F7);
    // Queued before the trigger, because the checks right after it rely on the dialog having been
    // answered by then.
    dialogs.then([&](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.nameFilters(), QStringList {QStringLiteral("所有音乐文件 (*.mp3 *.wav *.mid)")});
        dialog.selectFile(chosen);
        // QFileDialog declares accept as protected, while QDialog has it public. The call through
        // the base still runs the file dialog's own override.
        static_cast<QDialog&>(dialog).accept();
    });
    startGame();
    trigger("ItemOpenMusic");
    EXPECT_TRUE(game().isPaused()) << "the dialog pauses the game";
    // Zero steps left shows that a dialog did appear and was answered.
    EXPECT_EQ(dialogs.stepsLeft(), 0);
    EXPECT_EQ(QString::fromStdString(solo->settings().musicPath), chosen);
    EXPECT_EQ(audio()->fileName(), chosen);
    EXPECT_EQ(musicMode(), MediaMode::Playing);
    EXPECT_EQ(commands(), (Commands {true, true, true}));
    // The stop before the choice is forgotten: it repeats.
    int ends = 0;
    QObject::connect(audio(), &platform::MediaDevice::notify, [&] { ++ends; });
    ASSERT_TRUE(waitUntil([&] { return ends >= 2; }, 30000));
    EXPECT_EQ(musicMode(), MediaMode::Playing);
    EXPECT_TRUE(messageBoxes().shown.empty());
}

TEST_F(MusicWindowTest, ACancelledChoiceEnablesTheCommands)
{
    makeWindow();
    messageBoxes().clear(); // the note on the missing music at start-up
    dialogs.then([](QDialog& d) { d.reject(); });
    trigger("ItemOpenMusic");
    // Even a cancelled choice turns the three commands on, although a start without music leaves
    // them off.
    EXPECT_EQ(commands(), (Commands {true, true, true}));
    // With nothing ever open, the three commands say nothing and change nothing.
    for (Qt::Key key : {Qt::Key_F8, Qt::Key_F7, Qt::Key_F6, Qt::Key_F8})
        press(key);
    EXPECT_TRUE(messageBoxes().shown.empty());
    EXPECT_EQ(musicMode(), MediaMode::NoMode);
    EXPECT_EQ(commands(), (Commands {true, true, true}));
    EXPECT_EQ(QString::fromStdString(solo->settings().musicPath), path("none.mid"));
}

TEST_F(MusicWindowTest, AChosenFileThatDoesNotPlayKeepsTheMusicBeforeIt)
{
    const QString first = writeTone("first.wav", 3.0);
    makeWindow(first);
    const QString broken = writeUnplayable("broken.mp3");
    dialogs.then([&](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        dialog.selectFile(broken);
        static_cast<QDialog&>(dialog).accept();
    });
    trigger("ItemOpenMusic");
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    EXPECT_EQ(messageBoxes().shown[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(messageBoxes().shown[0].text.contains(QStringLiteral("broken.mp3")));
    // The failed choice must leave the music alone: the file, the mode and the stored path are
    // still those of first.wav.
    EXPECT_EQ(audio()->fileName(), first);
    EXPECT_EQ(musicMode(), MediaMode::Playing);
    EXPECT_EQ(QString::fromStdString(solo->settings().musicPath), first);
    // One device named Audio remains under the window, so the failed attempt may not leave a
    // second one behind.
    EXPECT_EQ(window->findChildren<platform::MediaDevice*>(QStringLiteral("Audio")).size(), 1);
}

} // namespace
} // namespace solo
