// Tunedeck: the one place where the player's parts are made, connected and started.
#include "player/Tunedeck.h"

#include "player/BringToFront.h"
#include "player/CheckListView.h"
#include "player/FileTypes.h"
#include "player/MediaOpenDialog.h"
#include "player/Panels.h"
#include "player/PlaybackTimers.h"
#include "player/PlayerWindow.h"
#include "player/PlayerWindowShell.h"
#include "player/WaveVolumeSetter.h"
#include "player/mpris/FirstPaint.h"
#include "player/mpris/PlayerBus.h"
#include "player/plugins/PluginMenu.h"
#include "player/shell/AdBanner.h"
#include "player/shell/CommandTable.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/banner/WindowVisibility.h"
#include "platform/core/Application.h"
#include "platform/core/Folders.h"
#include "platform/lang/LanguagePack.h"
#include "platform/text/Ansi.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace player {

namespace {
// Handlers reached through signals report their errors here rather than unwinding through Qt.
template<typename F> auto reported(F f)
{
    return [f] { platform::reportErrors(f); };
}

// Runs work once, right after the window's first paint, ahead of the other work queued for that
// moment: the file's own open then chooses the sound output on this thread, instead of waiting
// for (and racing) the choice made on a worker once the window is up.
class FirstPaintOpen : public QObject {
public:
    FirstPaintOpen(QWidget* window, std::function<void()> work)
        : QObject(window)
        , window_(window)
        , work_(std::move(work))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && receiver->isWidgetType()
            && static_cast<QWidget*>(receiver)->window() == window_) {
            qApp->removeEventFilter(this);
            // Posted behind the paint, so the frame reaches the screen first.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        const std::function<void()> work = std::move(work_);
        deleteLater();
        work();
        return true;
    }

private:
    QWidget* window_;
    std::function<void()> work_;
};
} // namespace

PlayerOptions PlayerOptions::fromApplication()
{
    PlayerOptions o;
    o.programFolder = platform::programFolder();
    o.executable = QCoreApplication::applicationFilePath();
    o.arguments = QCoreApplication::arguments();
    o.copyDataName = copyDataSocketName();
    o.endProgramOnClose = true;
    o.publishOnBus = true;
    return o;
}

Tunedeck::Tunedeck(const PlayerOptions& options)
    : options_(options)
    , userFiles_(options.programFolder, options.environment)
    , ownMedia_(options.media ? nullptr : std::make_unique<MediaDeviceControl>())
    , media_(options.media ? options.media : ownMedia_.get())
    , window_(std::make_unique<PlayerWindow>(playlist_.names, positionBar_))
    , transport_(playlist_, *media_, [this](const QString& text) { window_->banner->setText(text); })
    , soundLevels_(setWaveVolume)
    , ownPicker_(options.filePicker ? nullptr : std::make_unique<MediaOpenDialog>(window_.get()))
    , picker_(options.filePicker ? options.filePicker : ownPicker_.get())
    , playlistController_(playlist_, transport_, *picker_, userFiles_)
    , timers_(new PlaybackTimers(transport_, positionBar_, window_.get()))
    , shell_(std::make_unique<PlayerWindowShell>(*window_, skins_,
          ShellOptions {userFiles_.folder(platform::UserFileKind::Settings), options.helpLibraryFile,
              options.askSkinFile, options.startGame}))
    , language_(new platform::LanguagePack(window_.get()))
{
    language_->setObjectName(QStringLiteral("Lang1"));
    // Plug-ins that read the playlist find its files through the application object.
    qApp->setProperty("playlistFolder", userFiles_.folder(platform::UserFileKind::Data));
    // The language files it writes go where the user may write.
    if (userFiles_.installed())
        language_->setLangDir(userFiles_.folder(platform::UserFileKind::Data) + QStringLiteral("Language"));
    connectCommands();
    runCreationSteps();
    if (options.publishOnBus)
        mpris::runAfterFirstPaint(window_.get(), [this] { publishOnBus(); });
}

Tunedeck::~Tunedeck() = default;

void Tunedeck::connectCommands()
{
    PlayerWindow& w = *window_;
    const PlayerMenus& m = w.menus;
    // Every menu entry and button with its command. The two play-order entries and "GB中文" have
    // none.
    connectCommandTable(
        {
            {{m.addFilesAction, m.popupAddAction, m.trayAddFilesAction}, {w.keyboardAddButton},
                [this] { playlistController_.addFiles(); }},
            {{m.openFileAction}, {}, [this] { playlistController_.openFile(); }},
            {{m.removeEntryAction}, {w.keyboardRemoveButton},
                [this] { playlistController_.removeSelectedEntry(); }},
            {{m.clearListAction}, {}, [this] { playlistController_.clear(); }},
            {{m.playAction, m.popupPlayAction}, {w.playButton}, [this] { transport_.play(); }},
            // The button labelled "stop" pauses too.
            {{m.pauseAction, m.popupPauseAction}, {w.pauseButton, w.stopButton},
                [this] { transport_.pauseToggle(); }},
            {{m.stopAction, m.popupStopAction}, {}, [this] { transport_.stop(); }},
            {{m.nextAction}, {w.nextButton}, [this] { transport_.next(); }},
            {{m.previousAction}, {w.previousButton}, [this] { transport_.previous(); }},
            {{m.loopPlayAction}, {}, [this] { timers_->toggleLoopPlay(); }},
            {{m.hideAction, m.popupHideAction}, {w.hideButton}, [this] { shell_->hideWindow(); }},
            {{m.trayShowAction}, {}, [this] { shell_->showWindow(); }},
            {{m.exitAction, m.popupExitAction, m.trayExitAction}, {}, [this] { window_->close(); }},
            {{m.changeSkinAction}, {}, [this] { shell_->changeSkin(); }},
            {{m.duelGameAction}, {}, [this] { shell_->games().startDuelGame(); }},
            {{m.soloGameAction}, {}, [this] { shell_->games().startSoloGame(); }},
            {{m.helpAction}, {}, [this] { shell_->showHelp(); }},
            {{m.englishAction}, {},
                [this] {
                    // No file of that name: the default one, which an installed copy may ship.
                    userFiles_.seed(platform::UserFileKind::Data, QStringLiteral("Language/Default.ini"));
                    language_->loadLanguage(QStringLiteral("delfault"));
                }},
        },
        &w);

    QObject::connect(w.volumeBar, &QScrollBar::valueChanged, &w,
        [this](int volume) { platform::reportErrors([this, volume] { soundLevels_.setVolume(volume); }); });
    QObject::connect(w.balanceBar, &QScrollBar::valueChanged, &w, [this](int balance) {
        platform::reportErrors([this, balance] { soundLevels_.setBalance(balance); });
    });
    soundLevels_.showLabel = [&w](const QString& text) { w.levelLabel->setText(text); };
    soundLevels_.changed = [this, &w] {
        w.volumeBar->setValue(soundLevels_.volume());
        w.balanceBar->setValue(soundLevels_.balance());
        if (bus_)
            bus_->refresh();
    };
    w.positionPanel->onMouseDown
        = [this](Qt::MouseButton, QPoint at) { transport_.seekAt(positionBar_, at.x()); };
    w.playlistView->onUserSelect = [this](int row) { playlistController_.selectByUser(row); };
    w.playlistView->onDoubleClick = [this] { platform::reportErrors([this] { transport_.playSelected(); }); };
    w.onFilesDropped = [this](const QStringList& paths) { playlistController_.addDroppedFiles(paths); };
    w.onClose = [this] { runCloseSteps(); };

    timers_->showPlayTime = [&w](const QString& text) { w.showPlayTime(text); };
    timers_->moveThumb = [&w](int left) { w.moveThumb(left); };
    timers_->loopPlayChanged = [&m](bool on) { m.loopPlayAction->setChecked(on); };
    // The thumb is followed only while someone can see it: not in the tray, minimised or covered.
    auto* visibility = new platform::WindowVisibility(&w, &w);
    timers_->setBarSeen(visibility->seen());
    QObject::connect(visibility, &platform::WindowVisibility::seenChanged, timers_,
        [this](bool seen) { timers_->setBarSeen(seen); });

    copyData_.onCopyData = [this](const QByteArray& text) {
        platform::reportErrors(
            [this, &text] { transport_.loadAndPlay(copyDataPath(platform::fromAnsi(text))); });
    };
    copyData_.onRaise = [this] { raiseWindow(); }; // a second start
}

void Tunedeck::runCreationSteps()
{
    platform::runSteps({
        [this] { window_->adBanner->openBanner(); },
        [this] { timers_->setLoopPlay(false); },
        [] {
            // Topmost from the window flags; position and size stay.
        },
        [this] { registerMediaOpener(options_.executable, options_.registerDesktopOpener); },
        [this] {
            // A file from the command line plays, titled with its extension, and stays out of the
            // playlist. Loading it waits until the window has been painted: the window appears
            // without waiting for the media framework, and a file that fails has a window to
            // show its box over.
            const QString file = options_.arguments.value(1);
            if (file.isEmpty())
                return;
            new FirstPaintOpen(window_.get(), [this, file] {
                platform::reportErrors([this, &file] {
                    transport_.loadAndPlay(file);
                    transport_.setBanner(displayName(file));
                });
            });
        },
        [this] { copyData_.start(options_.copyDataName); },
        [this] { playlistController_.createMissingListFiles(); },
        [this] { playlistController_.loadListFiles(); },
        [this] { window_->setAcceptDrops(true); },
        [this] {
            plugins_.load(options_.programFolder, [this](int tag, const QString& caption) {
                QAction* entry = addPluginMenuEntry(window_->menus.pluginsMenu, tag, caption);
                QObject::connect(entry, &QAction::triggered, window_.get(),
                    reported([this, tag] { openPluginWindow(plugins_, tag, window_.get()); }));
            });
        },
        // Not one of the classic steps: the skin chosen last time, before the window is first
        // painted (an installed copy first gives a user without a skin.ini the one it ships).
        [this] { userFiles_.seed(platform::UserFileKind::Settings, QStringLiteral("skin.ini")); },
        [this] { shell_->restoreChosenSkin(); },
    });
}

void Tunedeck::runCloseSteps()
{
    plugins_.freeAll();
    window_->adBanner->closeBanner();
    playlistController_.saveListFiles();
    if (options_.endProgramOnClose)
        QCoreApplication::exit(0);
}

void Tunedeck::raiseWindow()
{
    // From the tray too: the tray's own way back, with its animation and the banner's property.
    if (window_->isVisible())
        bringToFront(*window_);
    else
        shell_->showWindow();
}

void Tunedeck::publishOnBus()
{
    mpris::MprisHooks hooks = mpris::playerHooks(*window_, *media_, transport_, soundLevels_);
    hooks.raise = [this] { raiseWindow(); };
    auto service = std::make_unique<mpris::MprisService>(std::move(hooks));
    if (!service->publish())
        return;
    mpris::refreshOnPlayerChanges(*window_, *timers_, *service);
    mpris::refreshOnNewTags(*media_, *service);
    bus_ = std::move(service);
}

} // namespace player
