// Bricksolo: the one place where bricksolo's parts are made, wired to the window's items and
// timers, followed by the menus, and started.
#include "solo/Bricksolo.h"

#include "platform/core/Application.h"
#include "platform/core/Folders.h"
#include "platform/core/MessageBox.h"
#include "platform/timer/Timer.h"
#include "solo/Delay.h"
#include "solo/SettingsFile.h"
#include "solo/SoloSplash.h"
#include "solo/SoloWindow.h"
#include "solo/clock/ClockWindow.h"
#include "solo/music/MediaMusicDevice.h"
#include "solo/tray/SysTray.h"
#include "solo/tray/TrayPicture.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPixmap>
#include <utility>
#include <vector>

namespace solo {

namespace {

// Shows the watched object's events to a function; they go on to the object as before.
class EventWatch : public QObject {
public:
    EventWatch(QObject* watched, std::function<void(QEvent*)> seen)
        : seen_(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        seen_(event);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QEvent*)> seen_;
};

} // namespace

Bricksolo::Bricksolo(BricksoloOptions options)
    : showSplash_(options.showSplash)
    , programFolder_(
          options.programFolder.isEmpty() ? platform::programFolder() : std::move(options.programFolder))
    , userFiles_(programFolder_, options.environment)
    , pickPicture_(options.pickPicture ? std::move(options.pickPicture) : PicturePicker(pickPictureFile))
    , random_(options.random ? std::move(options.random) : makeClockSeededRandom())
    , game_(*random_)
    , savedGames_(game_, closeQuestion_, userFiles_)
    , highScores_([](const QString& text) { platform::showErrorBox(text); })
    , window_(std::make_unique<SoloWindow>(game_, *random_, look_, playOptions_, programFolder_))
    , clock_(std::make_unique<ClockWindow>())
    , tray_(new SysTray(window_.get()))
    , musicDevice_(std::make_unique<MediaMusicDevice>(window_.get(), QStringLiteral("Audio"),
          [this] { platform::reportErrors([this] { music_.playbackEnded(); }); }))
    , music_(*musicDevice_)
{
    setUpClockAndTray();
    connectCommands();
    runStartUpSteps();
}

Bricksolo::~Bricksolo() = default;

void Bricksolo::setUpClockAndTray()
{
    // The clock is made hidden with the window.
    clock_->setAttribute(Qt::WA_ShowWithoutActivating);

    SysTray& tray = *tray_;
    tray.setObjectName(QStringLiteral("SysTray"));
    tray.setIcon(analyserTrayIcon());
    tray.setHint(QStringLiteral("系统分析器"));
    tray.popupMode = PopupOnRightClick;
    tray.popupAlign = TrayPopupAlign::Right;
    tray.setPopupMenu(window_->menus().tray);

    restoreWatch_ = std::make_unique<EventWatch>(window_.get(), [this](QEvent* event) {
        if (event->type() != QEvent::WindowStateChange || hiding_.hidden() != WindowHiding::Hidden::Minimised
            || window_->isMinimized())
            return;
        hiding_.cameBack();
        // Not inside the state change: the window manager is still busy with it.
        QMetaObject::invokeMethod(
            window_.get(),
            [this] {
                if (hiding_.clockWanted())
                    clock_->show();
                comeBackFromHiding();
            },
            Qt::QueuedConnection);
    });
}

// Where every menu item, key and timer goes: one row per command, with what runs it (an item is
// chosen, a menu opens, a timer ticks). A command's error goes to the standard error box.
void Bricksolo::connectCommands()
{
    SoloWindow& w = *window_;
    const SoloMenus& m = w.menus();
    struct Command {
        std::vector<QObject*> sources;
        std::function<void()> run;
    };
    std::vector<Command> commands = {
        {{m.start}, [&w] { w.startGame(); }},
        {{m.pause}, [&w] { w.pauseGame(); }},
        {{m.cont}, [&w] { w.continueGame(); }},
        {{m.replay}, [&w] { w.replayGame(); }},
        {{m.highScores}, [this] { showHighScores(); }},
        {{m.exit}, [&w] { w.close(); }},
        {{&w.gravityTimer()}, [&w] { w.gravityTick(); }},
        {{&w.landingTimer()}, [&w] { w.landPiece(); }},

        {{m.fullScreen}, [this] { setFullScreen(!look_.fullScreen()); }},
        {{m.sound}, [this] { playOptions_.setSoundEffects(!playOptions_.soundEffects()); }},
        {{m.showClock}, [this] { toggleClock(); }},
        {{m.showBackground}, [this] { showBackgroundPicture(!look_.backgroundShown()); }},
        {{m.level}, [this] { chooseLevel(); }},
        {{m.keys}, [this] { chooseKeys(); }},
        {{m.blockStyle}, [this] { chooseBlockStyle(); }},
        {{m.playfieldColor}, [this] { choosePlayfieldColor(); }},
        {{m.windowColor}, [this] { chooseWindowColor(); }},
        {{m.backgroundPicture}, [this] { chooseBackgroundPicture(); }},
        {{m.hide}, [this] { hideToTray(); }}, // F12, through the window's "HideKey"

        // The menu's shortcuts open the drop-down first, so the music keys pause the game too.
        {{m.music}, [&w] { w.pauseGame(); }},
        {{m.openMusic}, [this] { chooseMusic(); }},
        {{m.playMusic}, [this] { music_.play(); }},
        {{m.stopMusic}, [this] { music_.stop(); }},
        {{m.pauseMusic}, [this] { music_.pause(); }},

        {{m.restore}, [this] { restoreFromTray(); }},
        {{m.quit}, [this] { quitFromTray(); }},
    };
    for (std::size_t i = 0; i < SaveSlots.size(); ++i) {
        const QString fileName = QLatin1String(SaveSlots[i].fileName);
        commands.push_back({{m.save[i]}, [this, fileName] { saveToSlot(fileName); }});
        commands.push_back({{m.load[i]}, [this, fileName] { loadFromSlot(fileName); }});
    }

    for (const Command& command : commands) {
        const auto run = [run = command.run] { platform::reportErrors(run); };
        for (QObject* source : command.sources) {
            if (auto* timer = qobject_cast<platform::Timer*>(source))
                timer->onTimer = run;
            else if (auto* menu = qobject_cast<QMenu*>(source))
                QObject::connect(menu, &QMenu::aboutToShow, &w, run);
            else if (auto* item = qobject_cast<QAction*>(source))
                QObject::connect(item, &QAction::triggered, &w, run);
        }
    }
    // The clock's keys play the game.
    clock_->onKey = [&w](int key) { w.handleGameKey(key); };

    // What the window cannot decide alone.
    w.gameStateChanged = [this] { followGame(); };
    w.gameBegun = [this] { closeQuestion_.gameBegun(); };
    w.gameEnded = [this](std::int32_t score) { offerHighScore(score); };
    w.closeQuery = [this] { return confirmClose(); };
    w.closing = [this] { saveSettings(); };

    // The menus follow the parts.
    look_.changed = [this] { followLook(); };
    playOptions_.changed = [this] { followPlayOptions(); };
    hiding_.changed = [this] { followHiding(); };
    music_.changed = [this] { followMusic(); };
    followGame();
    followLook();
    followPlayOptions();
    followHiding();
    followMusic();
}

void Bricksolo::followGame()
{
    const SoloMenus& m = window_->menus();
    const SoloGame::Phase phase = game_.phase();
    m.start->setEnabled(phase == SoloGame::Phase::Idle);
    m.pause->setEnabled(phase == SoloGame::Phase::Running);
    m.cont->setEnabled(phase == SoloGame::Phase::Paused);
    m.replay->setEnabled(phase != SoloGame::Phase::Idle);
}

void Bricksolo::followLook()
{
    const SoloMenus& m = window_->menus();
    m.fullScreen->setChecked(look_.fullScreen());
    m.showBackground->setChecked(look_.backgroundShown());
}

void Bricksolo::followPlayOptions()
{
    window_->menus().sound->setChecked(playOptions_.soundEffects());
}

void Bricksolo::followHiding()
{
    window_->menus().showClock->setChecked(hiding_.clockWanted());
}

void Bricksolo::followMusic()
{
    const SoloMenus& m = window_->menus();
    const MusicCommands& commands = music_.commands();
    m.playMusic->setEnabled(commands.play);
    m.stopMusic->setEnabled(commands.stop);
    m.pauseMusic->setEnabled(commands.pause);
}

void Bricksolo::runStartUpSteps()
{
    SoloWindow& w = *window_;
    std::unique_ptr<SoloSplash> splash;
    platform::runSteps({
        [&] {
            w.hide();
            if (showSplash_) {
                splash = std::make_unique<SoloSplash>();
                splash->show();
                delayWithEvents(400);
            }
        },
        [&] { loadSettings(); },
        [&] { w.followGameState(); },
        [&] { w.placeGamePanel(); },
        [&] { w.showWelcome(); },
        [&] { highScores_.load(); },
        [&] {
            if (splash)
                splash->hide();
            splash.reset();
            w.show();
        },
    });
}

QString Bricksolo::settingsPath() const
{
    // In the program folder, or in the user's settings folder for an installed copy.
    return userFiles_.folder(platform::UserFileKind::Settings) + QStringLiteral("game.ini");
}

void Bricksolo::loadSettings()
{
    // A file that is there but cannot be read is reported; the game starts with the defaults.
    SoloSettings read;
    // An installed copy first gives a user without a game.ini the one it ships, if any.
    platform::reportErrors(
        [this] { userFiles_.seed(platform::UserFileKind::Settings, QStringLiteral("game.ini")); });
    platform::reportErrors([&] { read = loadSettingsFile(settingsPath()); });
    look_.applySettings(read);
    music_.applySettings(read);
    playOptions_.applySettings(read);
    // Music that does not play is reported; the other settings still apply.
    platform::reportErrors([this] { startMusic(); });
    loadBackgroundPictureAtStart();
    window_->applyFullScreen();
    window_->showBackgroundPicture();
    // Full screen takes the screen's size; the saved size is the windowed layout's.
    if (!look_.fullScreen())
        window_->applySavedOuterSize();
}

SoloSettings Bricksolo::settings() const
{
    SoloSettings settings;
    look_.writeSettings(settings);
    music_.writeSettings(settings);
    playOptions_.writeSettings(settings);
    return settings;
}

void Bricksolo::saveSettings()
{
    look_.setOuterSize(window_->frameGeometry().size());
    saveSettingsFile(settingsPath(), settings());
}

} // namespace solo
