// Tunedeck: the one place where the player's parts are made, connected and started.
#include "player/Tunedeck.h"

#include "player/CheckListView.h"
#include "player/FileTypes.h"
#include "player/MediaOpenDialog.h"
#include "player/Panels.h"
#include "player/PlaybackTimers.h"
#include "player/PlayerWindow.h"
#include "player/WaveVolumeSetter.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/core/Application.h"
#include "platform/core/Folders.h"
#include "platform/text/Ansi.h"

#include <QAction>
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
} // namespace

PlayerOptions PlayerOptions::fromApplication()
{
    PlayerOptions o;
    o.programFolder = platform::programFolder();
    o.executable = QCoreApplication::applicationFilePath();
    o.arguments = QCoreApplication::arguments();
    o.copyDataName = copyDataSocketName();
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
{
    connectCommands();
    runCreationSteps();
}

Tunedeck::~Tunedeck() = default;

void Tunedeck::connectCommands()
{
    PlayerWindow& w = *window_;
    struct Command {
        QList<QAction*> items;
        QList<QPushButton*> buttons;
        std::function<void()> run;
    };
    const Command commands[] = {
        {{w.addFilesAction, w.popupAddAction}, {w.keyboardAddButton},
            [this] { playlistController_.addFiles(); }},
        {{w.openFileAction}, {}, [this] { playlistController_.openFile(); }},
        {{w.removeEntryAction}, {w.keyboardRemoveButton},
            [this] { playlistController_.removeSelectedEntry(); }},
        {{w.clearListAction}, {}, [this] { playlistController_.clear(); }},
        {{w.playAction, w.popupPlayAction}, {w.playButton}, [this] { transport_.play(); }},
        // The button labelled "stop" pauses too.
        {{w.pauseAction, w.popupPauseAction}, {w.pauseButton, w.stopButton},
            [this] { transport_.pauseToggle(); }},
        {{w.stopAction, w.popupStopAction}, {}, [this] { transport_.stop(); }},
        {{w.nextAction}, {w.nextButton}, [this] { transport_.next(); }},
        {{w.previousAction}, {w.previousButton}, [this] { transport_.previous(); }},
        {{w.loopPlayAction}, {}, [this] { timers_->toggleLoopPlay(); }},
    };
    for (const Command& command : commands) {
        for (QAction* item : command.items)
            QObject::connect(item, &QAction::triggered, &w, reported(command.run));
        for (QPushButton* button : command.buttons)
            QObject::connect(button, &QPushButton::clicked, &w, reported(command.run));
    }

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
    timers_->loopPlayChanged = [&w](bool on) { w.loopPlayAction->setChecked(on); };

    copyData_.onCopyData = [this](const QByteArray& text) {
        platform::reportErrors(
            [this, &text] { transport_.loadAndPlay(copyDataPath(platform::fromAnsi(text))); });
    };
}

void Tunedeck::runCreationSteps()
{
    platform::runSteps({
        [] {
            // The advertising banner's opening call comes with the window shell.
        },
        [this] { timers_->setLoopPlay(false); },
        [] {
            // Topmost from the window flags; position and size stay.
        },
        [this] { registerMediaOpener(options_.executable, options_.registerDesktopOpener); },
        [this] {
            // A file from the command line plays at once, titled with its extension, and stays
            // out of the playlist.
            const QString file = options_.arguments.value(1);
            if (file.isEmpty())
                return;
            transport_.loadAndPlay(file);
            transport_.setBanner(displayName(file));
        },
        [this] { copyData_.start(options_.copyDataName); },
        [this] { playlistController_.createMissingListFiles(); },
        [this] { playlistController_.loadListFiles(); },
        [this] { window_->setAcceptDrops(true); },
        [] {
            // Plug-ins come with the plug-in host.
        },
    });
}

void Tunedeck::runCloseSteps()
{
    // Plug-ins are freed and the advertising banner closed here once those exist.
    playlistController_.saveListFiles();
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
