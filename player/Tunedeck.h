#pragma once
// tunedeck put together: the playlist and playback models, their controllers, the copy-data
// socket, the skin, the plug-ins, the main window and the shell around it (tray, help, games,
// language), wired in one place and started by the creation steps.
#include "player/CopyDataServer.h"
#include "player/MediaDeviceControl.h"
#include "player/Playlist.h"
#include "player/PlaylistController.h"
#include "player/SoundLevels.h"
#include "player/Transport.h"
#include "player/mpris/MprisService.h"
#include "player/plugins/PluginHost.h"
#include "player/shell/GameLauncher.h"
#include "player/shell/SkinChoice.h"

#include "platform/skin/SkinEngine.h"
#include "platform/userfiles/UserFiles.h"

#include <QStringList>
#include <memory>

namespace platform {
class LanguagePack;
}

namespace player {

class FilePicker;
class PlaybackTimers;
class PlayerWindow;
class PlayerWindowShell;

// What the player takes from its surroundings; tests point these elsewhere.
struct PlayerOptions {
    QString programFolder; // with a trailing separator; the list files and skin.ini live here
    // An installed program folder keeps each user's list files and skin.ini in the user's
    // folders, taken from this.
    platform::UserEnvironment environment = platform::UserEnvironment::ofProcess();
    QString executable; // registered as the opener of the media files
    QStringList arguments; // the command line, program name first
    QString copyDataName; // the socket that stands in for the "Main Form Handle"
    MediaControl* media = nullptr; // the device to drive; the real one when null
    FilePicker* filePicker = nullptr; // where picked files come from; the media dialog when null
    bool registerDesktopOpener = true;
    // The program ends with the window's close steps, also when it is hidden in the tray (Qt ends
    // it only when a visible window closes). Off in tests: exit() outside exec() would make every
    // later event loop of the test return at once.
    bool endProgramOnClose = false;
    QString helpLibraryFile; // the help engine; the system's when empty
    SkinFileQuestion askSkinFile; // where a skin file is chosen; the skin dialog when empty
    GameLauncher::Starter startGame; // how a game starts; a detached process when empty
    // Media keys and desktop widgets reach the player over the session bus, once the window has
    // been painted. Off in tests, which publish on a private bus of their own.
    bool publishOnBus = false;

    static PlayerOptions fromApplication();
};

class Tunedeck {
public:
    // Builds and wires everything, then runs the creation steps; a step that fails is reported
    // and the next one runs.
    explicit Tunedeck(const PlayerOptions& options);
    ~Tunedeck();
    Tunedeck(const Tunedeck&) = delete;
    Tunedeck& operator=(const Tunedeck&) = delete;

    PlayerWindow& window() { return *window_; }
    Playlist& playlist() { return playlist_; }
    MediaControl& media() { return *media_; }
    Transport& transport() { return transport_; }
    SoundLevels& soundLevels() { return soundLevels_; }
    PlaylistController& playlistController() { return playlistController_; }
    PlaybackTimers& timers() { return *timers_; }
    const CopyDataServer& copyDataServer() const { return copyData_; }
    PlayerWindowShell& shell() { return *shell_; }
    platform::skin::SkinEngine& skins() { return skins_; }
    PluginHost& plugins() { return plugins_; }
    platform::LanguagePack& language() { return *language_; }
    // The media-player service on the session bus; null before the first paint, without a bus
    // or when not asked for.
    const mpris::MprisService* busService() const { return bus_.get(); }

private:
    void connectCommands();
    void runCreationSteps();
    void runCloseSteps();
    void publishOnBus();
    // A second start's raise command and the bus's Raise: the window to the front, from the tray too.
    void raiseWindow();

    PlayerOptions options_;
    platform::UserFiles userFiles_; // where the list files, skin.ini and language files live
    platform::skin::SkinEngine skins_; // before the window, which is made under the skin
    PluginHost plugins_; // outlives the window: libraries unload after what they made in it
    std::unique_ptr<MediaDeviceControl> ownMedia_;
    MediaControl* media_;
    const PositionBar positionBar_;
    Playlist playlist_; // outlives the window, whose list view observes it
    std::unique_ptr<PlayerWindow> window_;
    Transport transport_;
    SoundLevels soundLevels_; // the two bars and the bus follow it
    std::unique_ptr<FilePicker> ownPicker_;
    FilePicker* picker_;
    PlaylistController playlistController_;
    PlaybackTimers* timers_; // owned by the window, like its controls
    CopyDataServer copyData_;
    std::unique_ptr<PlayerWindowShell> shell_;
    platform::LanguagePack* language_; // Lang1, owned by the window it re-labels
    std::unique_ptr<mpris::MprisService> bus_; // last: its hooks reach everything above
};

} // namespace player
