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
    , ownMedia_(options.media ? nullptr : std::make_unique<MediaDeviceControl>())
    , media_(options.media ? options.media : ownMedia_.get())
    , window_(std::make_unique<PlayerWindow>(playlist_.names, positionBar_))
    , transport_(playlist_, *media_, [this](const QString& text) { window_->banner->setText(text); })
    , ownPicker_(options.filePicker ? nullptr : std::make_unique<MediaOpenDialog>(window_.get()))
    , picker_(options.filePicker ? options.filePicker : ownPicker_.get())
    , playlistController_(playlist_, transport_, *picker_, options.programFolder)
    , timers_(new PlaybackTimers(transport_, positionBar_, window_.get()))
    , shell_(std::make_unique<PlayerWindowShell>(*window_, skins_,
          ShellOptions {
              options.programFolder, options.helpLibraryFile, options.askSkinFile, options.startGame}))
    , language_(new platform::LanguagePack(window_.get()))
{
    language_->setObjectName(QStringLiteral("Lang1"));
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
    struct Command {
        QList<QAction*> items;
        QList<QPushButton*> buttons;
        std::function<void()> run;
    };
    const Command commands[] = {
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
    };
    for (const Command& command : commands) {
        for (QAction* item : command.items)
            QObject::connect(item, &QAction::triggered, &w, reported(command.run));
        for (QPushButton* button : command.buttons)
            QObject::connect(button, &QPushButton::clicked, &w, reported(command.run));
    }
    ShellCommands shellCommands;
    shellCommands.hideWindow = [this] { shell_->hideWindow(); };
    shellCommands.showWindow = [this] { shell_->showWindow(); };
    shellCommands.closeWindow = [this] { window_->close(); };
    shellCommands.changeSkin = [this] { shell_->changeSkin(); };
    shellCommands.startDuelGame = [this] { shell_->games().startDuelGame(); };
    shellCommands.startSoloGame = [this] { shell_->games().startSoloGame(); };
    shellCommands.showHelp = [this] { shell_->showHelp(); };
    shellCommands.applyEnglish = [this] { language_->loadLanguage(QStringLiteral("delfault")); };
    connectShellCommands(m, shellCommands, &w);

    QObject::connect(w.volumeBar, &QScrollBar::valueChanged, &w, reported([this] { volumeMoved(); }));
    QObject::connect(w.balanceBar, &QScrollBar::valueChanged, &w, reported([this] { balanceMoved(); }));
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
        // painted.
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
    mpris::MprisHooks hooks = mpris::playerHooks(*window_, *media_, transport_);
    hooks.raise = [this] { raiseWindow(); };
    auto service = std::make_unique<mpris::MprisService>(std::move(hooks));
    if (!service->publish())
        return;
    mpris::refreshOnPlayerChanges(*window_, *timers_, *service);
    bus_ = std::move(service);
}

void Tunedeck::volumeMoved()
{
    const int volume = window_->volumeBar->value();
    window_->levelLabel->setText(volumeLabel(volume));
    setWaveVolume(volume, volume);
}

void Tunedeck::balanceMoved()
{
    const int balance = window_->balanceBar->value();
    window_->levelLabel->setText(balanceLabel(balance));
    const ChannelLevels levels = balanceLevels(window_->volumeBar->value(), balance);
    setWaveVolume(levels.right, levels.left);
}

} // namespace player
