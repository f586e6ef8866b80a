#pragma once
// The main window of the one-player game. Handlers keep their classic names; the play itself
// lives in the board model (UBox) and these handlers only sequence it, draw and talk.
#include "platform/gdi/Canvas.h"
#include "platform/timer/Timer.h"
#include "solo/FrameClock.h"
#include "solo/GameRandom.h"
#include "solo/UBox.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace platform {
class MediaDevice;
}

namespace solo {

class TPaintBox;
class TLevelLabel;

struct GameWindowOptions {
    bool showSplash = true; // the 400 ms splash at start-up
    std::unique_ptr<GameRandom> random;
};

class TfrmGame : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmGame(GameWindowOptions options = {});
    ~TfrmGame() override;

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormResize();
    void MenuStartClick();
    void MenuPauseClick();
    void MenuContinueClick();
    void MenuReplayClick();
    void MenuExitClick();
    void MainTimerTimer();
    void StopTimerTimer();
    void FormKeyDown(int key);
    void PaintBoxPaint();
    void FormCloseQuery(bool& canClose);

    // A game counts as running exactly while MenuPause is enabled.
    bool gameRunning() const;

    // Timers.
    platform::Timer MainTimer {this, 200, false};
    platform::Timer StopTimer {this, 50, false};

    // Menus.
    QMenu* MenuGame = nullptr;
    QAction* MenuStart = nullptr;
    QAction* MenuPause = nullptr;
    QAction* MenuContinue = nullptr;
    QAction* MenuReplay = nullptr;
    QAction* MenuHighScore = nullptr;
    QAction* MenuExit = nullptr;

    // Controls.
    QWidget* PanelBack = nullptr;
    TPaintBox* PaintBox = nullptr;
    QLabel* LabelScore = nullptr;
    QLabel* LabelMess = nullptr;
    TLevelLabel* LabelLevel = nullptr;
    QLabel* LabelUsage = nullptr;
    QLabel* DuckImage = nullptr;
    QPlainTextEdit* MemoShow = nullptr;
    platform::MediaDevice* Sound = nullptr;

    // State of the loop beside the board model.
    QString ProgramDir;
    bool NoExitConfirm = true;
    int LeftKey = 37, RightKey = 39, DownKey = 40, ChangeKey = 38, DirectDownKey = 16;
    bool SoundEffectsOn = true; // the effects option's check mark
    TColor WindowColor = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void BuildControls();
    void StartGame(bool fromReplay);
    void GameOver();
    void TakeNextPiece();
    void MoveFallingPiece(int x, int y);
    void LandNow();
    void PlaySoundFile(const QString& path);
    void EnterHighScore(std::int32_t score);
    void ApplyWindowColor(TColor color);
    void SetWindowedLayout();
    void ResizeOuter(int width, int height);
    void CentreOnScreen();
    void ResizeOuterOnceFramed();
    void ShowScore();
    void SetMessage(const QString& text);

    std::unique_ptr<GameRandom> random_;
    // Declared before any control is made and destroyed before them: it keeps pointers to them.
    TFrameClock frameClock_;
    bool showSplash_;
    std::int32_t shownScore_ = -1;
    // The outer size asked for before the window had a frame, applied again once it has one.
    QSize outerSizeAfterShow_;
};

} // namespace solo
