#pragma once
// The main window of bricksolo: its controls and menus, the gravity and landing timers, keys
// mapped through the play options, painting, the play's messages, boxes and sounds, and the look
// as SoloLook holds it. The play is SoloGame's: the window calls it and shows what happened; the
// timers follow its state. The window holds no state of the parts it shows; what its menu items
// and timers do is wired by Bricksolo, and what it cannot decide alone it hands out through the
// hooks below.
#include "platform/timer/Timer.h"
#include "solo/FrameClock.h"
#include "solo/SoloGame.h"
#include "solo/SoloMenus.h"

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <optional>

class QColorDialog;
class QImage;
class QLabel;
class QPlainTextEdit;

namespace platform {
class MediaDevice;
}

namespace solo {

class BackgroundPicture;
class BufferedPaintBox;
class LevelLabel;
class PlayOptions;
class SoloLook;
struct LoadedGame;

class SoloWindow : public QMainWindow {
    Q_OBJECT
public:
    // The parts must outlive the window. Sounds are looked for in `programFolder` (Sound/).
    SoloWindow(SoloGame& game, GameRandom& random, SoloLook& look, const PlayOptions& options,
        QString programFolder);
    ~SoloWindow() override;

    const SoloMenus& menus() const { return menus_; }
    platform::Timer& gravityTimer() { return gravityTimer_; } // "MainTimer"
    platform::Timer& landingTimer() { return landingTimer_; } // "StopTimer"

    // The game commands (SoloWindowPlay.cpp). Requested from code they act, like their menu
    // items, only in their state: start while idle, pause while running, continue while paused,
    // replay in a game.
    void startGame();
    void pauseGame();
    void continueGame();
    void replayGame();
    void gravityTick();
    // The landing, when the landing timer fires.
    void landPiece();
    // A key press anywhere in the window (or the clock), as a virtual-key code.
    void handleGameKey(int key);
    // A slot the game has just taken: shown paused, its score in the loaded label until the next
    // tick, its grid drawn under the falling piece.
    void showLoadedGame(const LoadedGame& loaded);

    // The timers and (through gameStateChanged) the game menu follow the game's state.
    void followGameState();
    // The steps of the first show (before it, in this order).
    void placeGamePanel();
    void showWelcome();

    // The look as SoloLook holds it now (SoloWindowLook.cpp).
    void applyFullScreen(); // F4: the frame, the window state and the size rule
    void showBackgroundPicture(); // shown or not
    void setBackgroundPicture(const QImage& picture);
    void showWindowColor();
    void showPlayfieldColor();
    void showBlocks();
    // The windowed size the settings keep, once at start-up.
    void applySavedOuterSize();
    // The colour dialog, opened at `openAt`; empty when cancelled.
    std::optional<TColor> askColor(TColor openAt);

    // What the window hands out.
    std::function<void()> gameStateChanged; // start, pause, continue, replay, game over, load
    std::function<void()> gameBegun; // a start or a replay
    std::function<void(std::int32_t score)> gameEnded; // a game over or a replay: the final score
    std::function<bool()> closeQuery; // false keeps the window open
    std::function<void()> closing; // the window closes

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Window creation and look (SoloWindow.cpp).
    void buildControls();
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
    void redrawBoard(); // SoloWindow.cpp

    // Play (SoloWindowPlay.cpp).
    void beginGame(bool fromReplay);
    void showPieceRedraw(const PieceRedraw& redraw);
    void showLanding(const Landing& landing);
    void endGame(const Landing& landing);

    // Sounds (SoloWindowClose.cpp).
    void playSoundEffect(const QString& windowsPath);

    SoloGame& game_;
    GameRandom& random_;
    SoloLook& look_;
    const PlayOptions& options_;
    // Declared before any control is made and destroyed before them: it keeps pointers to them.
    FrameClock frameClock_;

    platform::Timer gravityTimer_ {this, 200, false}; // "MainTimer"
    platform::Timer landingTimer_ {this, 50, false}; // "StopTimer"
    SoloMenus menus_;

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
    // One colour dialog for both colour commands.
    QColorDialog* colorDialog_ = nullptr; // "ChgBKDlg"

    QString programFolder_;
    std::optional<std::int32_t> shownScore_; // what the score label shows, once the tick has set it
};

} // namespace solo
