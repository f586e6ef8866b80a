#pragma once
// The main window of bricksolo: menus, the gravity and landing timers, keys mapped through the
// settings, painting, message boxes and sounds. The play is SoloGame's: the window calls it and
// shows what happened; the menus and timers follow its state.
#include "platform/timer/Timer.h"
#include "platform/userfiles/UserFiles.h"
#include "solo/CloseQuestion.h"
#include "solo/FrameClock.h"
#include "solo/GameRandom.h"
#include "solo/PictureFiles.h"
#include "solo/SoloGame.h"
#include "solo/SoloHighScores.h"
#include "solo/SoloLook.h"
#include "solo/SoloSettings.h"
#include "solo/tray/WindowHiding.h"

#include <QMainWindow>
#include <memory>
#include <optional>

class QAction;
class QColorDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace platform {
class MediaDevice;
}

namespace solo {

class BackgroundPicture;
class BufferedPaintBox;
class LevelLabel;

struct SoloWindowOptions {
    bool showSplash = true; // the 400 ms splash at start-up
    std::unique_ptr<GameRandom> random; // empty: the clock-seeded generator
    QString programFolder; // holds game.ini and Sound/; empty: the executable's folder
    // An installed program folder keeps each user's game.ini and saved games in the user's
    // folders, taken from this.
    platform::UserEnvironment environment = platform::UserEnvironment::ofProcess();
    PicturePicker pickPicture; // empty: the picture-open dialog
};

class SoloWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit SoloWindow(SoloWindowOptions options = {});
    ~SoloWindow() override;

    // The game commands. Requested from code they act, like their menu items, only in their
    // state: start while idle, pause while running, continue while paused, replay in a game.
    void startGame();
    void pauseGame();
    void continueGame();
    void replayGame();

    void gravityTick();
    // The landing, when the landing timer fires.
    void landPiece();
    // A key press anywhere in the window, as a virtual-key code.
    void handleGameKey(int key);
    // The question asked before closing once a game has started; false keeps the window.
    bool confirmClose();

    // The option dialogs: each pauses a running game first and leaves it paused.
    void chooseLevel();
    void chooseKeys();

    // The saved-game slots; file names are taken against the current folder (the user's data
    // folder for an installed copy). A slot that fails throws SaveFileError and changes nothing;
    // the slot commands show it.
    void saveGame(const QString& fileName);
    void loadGame(const QString& fileName);

    // The high-score table window, from the menu: pauses a running game first.
    void showHighScores();
    const HighScoreTable& highScores() const { return highScores_.table(); }

    const SoloGame& game() const { return game_; }
    // For the level and saved-game commands, and for tests that arrange a game.
    SoloGame& game() { return game_; }
    // The options as the settings file would keep them now.
    SoloSettings settings() const;
    const KeyBindings& keyBindings() const { return settings_.keys; }
    void setKeyBindings(const KeyBindings& keys) { settings_.keys = keys; }
    void setSoundEffects(bool on);

    // The look (SoloWindowLook.cpp). The dialogs pause a running game first.
    void setFullScreen(bool on); // F4
    void choosePlayfieldColor();
    void chooseWindowColor();
    void chooseBackgroundPicture();
    void chooseBlockStyle();
    void showBackgroundPicture(bool shown);
    const SoloLook& look() const { return look_; }
    bool closesWithoutAsking() const { return !closeQuestion_.asks(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Window creation and look (SoloWindow.cpp).
    void buildMenus();
    void buildControls();
    void startUp();
    void applyLookOnShow();
    void applyWindowColor(TColor color);
    void showCoverColors();
    void applySizeRule();
    void setWindowedLayout();
    void resizeOuter(int width, int height);
    void centreOnScreen();
    // The size the frame adds around the client area, as far as it is known.
    QSize knownFrame();
    void resizeOuterOnceFramed();
    void repaintGamePicture();
    void showScore();
    void setMessage(const QString& text);

    // The look (SoloWindowLook.cpp).
    void buildLookControls();
    void addHideKey();
    void connectLookCommands();
    void followLookSettings();
    void loadBackgroundPictureAtStart();
    std::optional<TColor> askColor();
    void applyPlayfieldColor(TColor color);
    void redrawBoard();

    // Settings (SoloWindowSettings.cpp).
    void buildOptionsMenu();
    void loadSettings();
    void saveSettings();
    void applySavedOuterSize();

    // Saved games (SoloWindowSaves.cpp).
    void buildSaveMenu();

    // Play (SoloWindowPlay.cpp).
    void beginGame(bool fromReplay);
    void followGameState();
    void showPieceRedraw(const PieceRedraw& redraw);
    void showLanding(const Landing& landing);
    void endGame(const Landing& landing);

    // High scores (SoloWindowScores.cpp).
    void loadHighScoreTable();
    // EnterHighScore: a score that beats an entry asks for the name, enters and shows the table.
    void offerHighScore(std::int32_t score);
    bool askPlayerName(QString& name);

    // Sounds (SoloWindowClose.cpp).
    void playSoundEffect(const QString& windowsPath);

    // ---- Music, clock and hiding to the tray (SoloWindowMusic.cpp, SoloWindowHide.cpp) ----
public:
    void toggleClock(); // F9: shows or hides the clock; the item's check mark follows
    void hideToTray(); // F12
    void restoreFromTray(); // the tray menu's "恢复窗口(&W)"
    void quitFromTray(); // the tray menu's "退出程序(&X)": closes without the question
    // The music commands as their items run them (opening the music menu pauses the game).
    void chooseMusic();
    void playMusic();
    void stopMusic();
    void pauseMusic();

private:
    // The music controller and its device, the clock window and the tray icon.
    struct MusicClockTray;
    struct MusicClockTrayDeleter {
        void operator()(MusicClockTray* parts) const;
    };
    std::unique_ptr<MusicClockTray, MusicClockTrayDeleter> makeMusicClockTray();
    void buildMusicMenu(); // the music menu, after the options menu; the tray's menu
    // At start-up, once the settings are read: plays the music file, or says it is missing.
    void startMusic();
    void runMusicCommand(const std::function<void()>& command);
    void followMusicState();
    void comeBackFromHiding();
    QMenu* musicMenu_ = nullptr;
    QAction* openMusicAction_ = nullptr;
    QAction* playMusicAction_ = nullptr;
    QAction* stopMusicAction_ = nullptr;
    QAction* pauseMusicAction_ = nullptr;
    QMenu* trayMenu_ = nullptr;
    WindowHiding hiding_;
    // Made before the window's own controls; destroyed after them.
    std::unique_ptr<MusicClockTray, MusicClockTrayDeleter> musicClockTray_ = makeMusicClockTray();
    // ---- end of music, clock and tray ----

    // Read at start; the look's and the music's keys are theirs from then on (settings()).
    SoloSettings settings_;
    SoloLook look_;
    std::unique_ptr<GameRandom> random_;
    SoloGame game_;
    // Declared before any control is made and destroyed before them: it keeps pointers to them.
    FrameClock frameClock_;

    platform::Timer gravityTimer_ {this, 200, false}; // "MainTimer"
    platform::Timer landingTimer_ {this, 50, false}; // "StopTimer"

    QMenu* gameMenu_ = nullptr;
    QAction* startAction_ = nullptr;
    QAction* pauseAction_ = nullptr;
    QAction* continueAction_ = nullptr;
    QAction* replayAction_ = nullptr;
    QAction* highScoreAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QMenu* saveMenu_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QAction* fullScreenAction_ = nullptr; // "MenuFull"
    QAction* soundAction_ = nullptr; // "MenuSound"
    QAction* showClockAction_ = nullptr; // "MenuShowClock": its check mark follows hiding_
    QAction* showBackAction_ = nullptr; // "MenuShowBack"
    QAction* levelAction_ = nullptr;
    QAction* keysAction_ = nullptr;
    QAction* blockStyleAction_ = nullptr;
    QAction* playfieldColorAction_ = nullptr; // "MenuChgBK"
    QAction* windowColorAction_ = nullptr; // "MenuFormColor"
    QAction* backgroundPictureAction_ = nullptr; // "MenuBackImage"
    QAction* hideAction_ = nullptr; // "MenuHide": invisible, F12

    QWidget* gamePanel_ = nullptr;
    BufferedPaintBox* paintBox_ = nullptr;
    QLabel* scoreLabel_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    LevelLabel* levelLabel_ = nullptr;
    QLabel* usageLabel_ = nullptr;
    QLabel* duckPicture_ = nullptr;
    // Covers the playfield before the first game and while paused.
    QPlainTextEdit* playfieldCover_ = nullptr;
    platform::MediaDevice* effectsPlayer_ = nullptr;
    BackgroundPicture* backgroundPicture_ = nullptr; // "BackImage"
    // One colour dialog for both colour commands; it opens at the colour last chosen in it.
    QColorDialog* colorDialog_ = nullptr; // "ChgBKDlg"

    bool showSplash_;
    QString programFolder_;
    platform::UserFiles userFiles_; // where game.ini and the saved games live
    PicturePicker pickPicture_; // "OpenPicDlg"
    CloseQuestion closeQuestion_;
    SoloHighScores highScores_;
    std::optional<std::int32_t> shownScore_; // what the score label shows, once the tick has set it
};

} // namespace solo
