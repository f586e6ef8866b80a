#pragma once
// bricksolo put together: the game and the parts that own the rest of the state (the look, the
// play options, the music, the clock and the window's hiding, the close question, the saved games
// and the high scores), the window that shows them, the clock window and the tray icon. Every
// menu item, key and timer is wired to its command in one table (connectCommands); the menus
// follow the parts' state through their change callbacks; the start-up and close steps run in
// order.
#include "platform/userfiles/UserFiles.h"
#include "solo/CloseQuestion.h"
#include "solo/GameRandom.h"
#include "solo/PictureFiles.h"
#include "solo/PlayOptions.h"
#include "solo/SavedGames.h"
#include "solo/SoloGame.h"
#include "solo/SoloHighScores.h"
#include "solo/SoloLook.h"
#include "solo/SoloSettings.h"
#include "solo/music/SoloMusic.h"
#include "solo/tray/WindowHiding.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace solo {

class ClockWindow;
class MediaMusicDevice;
class SoloWindow;
class SysTray;

// What the game takes from its surroundings; tests point these elsewhere.
struct BricksoloOptions {
    bool showSplash = true; // the 400 ms splash at start-up
    std::unique_ptr<GameRandom> random; // empty: the clock-seeded generator
    QString programFolder; // holds game.ini and Sound/; empty: the executable's folder
    // An installed program folder keeps each user's game.ini and saved games in the user's
    // folders, taken from this.
    platform::UserEnvironment environment = platform::UserEnvironment::ofProcess();
    PicturePicker pickPicture; // empty: the picture-open dialog ("OpenPicDlg")
};

class Bricksolo {
public:
    // Builds and wires everything, then runs the start-up steps (settings, music, high scores)
    // and shows the window; a step that fails is reported and the next one runs.
    explicit Bricksolo(BricksoloOptions options = {});
    ~Bricksolo();
    Bricksolo(const Bricksolo&) = delete;
    Bricksolo& operator=(const Bricksolo&) = delete;

    SoloWindow& window() { return *window_; }
    SoloGame& game() { return game_; }
    const SoloLook& look() const { return look_; }
    PlayOptions& playOptions() { return playOptions_; }
    SavedGames& savedGames() { return savedGames_; }
    const SoloMusic& music() const { return music_; }
    const WindowHiding& hiding() const { return hiding_; }
    const CloseQuestion& closeQuestion() const { return closeQuestion_; }
    const SoloHighScores& highScores() const { return highScores_; }
    // The options as the settings file would keep them now: each part's keys.
    SoloSettings settings() const;

    // The commands that reach over several parts, as their items run them
    // (BricksoloCommands.cpp).
    // The question asked before closing once a game has begun; false keeps the window.
    bool confirmClose();
    void toggleClock(); // F9
    void hideToTray(); // F12
    void restoreFromTray(); // the tray menu's "恢复窗口(&W)"
    void quitFromTray(); // the tray menu's "退出程序(&X)": closes without the question

private:
    // Bricksolo.cpp: wiring, following, start-up and close.
    void setUpClockAndTray();
    void connectCommands();
    void followGame();
    void followLook();
    void followPlayOptions();
    void followHiding();
    void followMusic();
    void runStartUpSteps();
    void loadSettings();
    void saveSettings();
    QString settingsPath() const;

    // BricksoloCommands.cpp.
    void setFullScreen(bool on);
    void showBackgroundPicture(bool shown);
    void chooseLevel();
    void chooseKeys();
    void chooseBlockStyle();
    void choosePlayfieldColor();
    void chooseWindowColor();
    std::optional<TColor> askColor();
    void chooseBackgroundPicture();
    void loadBackgroundPictureAtStart();
    void startMusic();
    void chooseMusic();
    void saveToSlot(const QString& fileName);
    void loadFromSlot(const QString& fileName);
    void showHighScores();
    void offerHighScore(std::int32_t score);
    void comeBackFromHiding();

    bool showSplash_;
    QString programFolder_;
    platform::UserFiles userFiles_; // where game.ini and the saved games live
    PicturePicker pickPicture_;
    std::unique_ptr<GameRandom> random_;
    SoloGame game_;
    SoloLook look_;
    PlayOptions playOptions_;
    WindowHiding hiding_;
    CloseQuestion closeQuestion_;
    SavedGames savedGames_;
    SoloHighScores highScores_;
    std::unique_ptr<SoloWindow> window_; // after the parts it shows, before what lives in it
    // A window of its own, above all others; it must not close with the game window's hide.
    std::unique_ptr<ClockWindow> clock_; // "ClockForm"
    SysTray* tray_ = nullptr; // "SysTray", a child of the window
    std::unique_ptr<MediaMusicDevice> musicDevice_; // "Audio", its devices children of the window
    SoloMusic music_;
    std::unique_ptr<QObject> restoreWatch_; // the window coming back from a minimised hide
};

} // namespace solo
