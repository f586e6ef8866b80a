#pragma once
// brickduel's main window: two boards with their header panels, the match timers, the menus and
// the automatic pause when the program loses the focus. The match itself is DuelMatch; the window
// maps events to it, runs the timers it wants and shows what each call returns. Controls keep
// their original names as objectName.
#include "duel/DuelMatch.h"
#include "duel/DuelPaintBox.h"
#include "platform/input/GameInput.h"
#include "platform/timer/Timer.h"

#include <QMainWindow>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QWidget;

class KeyHelpWindow;

class DuelWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit DuelWindow(QWidget* parent = nullptr);
    ~DuelWindow() override;

    // Menu commands, also reached through the shortcuts.
    void gameMenuOpened(); // pauses
    void optionsMenuOpened(); // pauses
    void startMatch();
    void pauseMatch();
    void continueMatch();
    void replayMatch();
    void exitProgram();
    void toggleSound();
    void showKeyHelp();

    // The program losing the focus to another program or being minimised pauses; getting the
    // focus back or being restored continues.
    void applicationActivated();
    void applicationDeactivated();
    void windowMinimized();
    void windowRestored();

    // Timer ticks.
    void playerOneGravityTick();
    void playerTwoGravityTick();
    void queueFillTick();
    void tallyColorTick();
    void outcomeTick();
    void inputTick();

    // Side 0 is player one (left), 1 player two: the board, then the falling piece if any.
    void paintBoard(int side);

    // Mutable for setting up positions in tests and benchmarks.
    duel::DuelMatch& match() { return match_; }
    // Whether the match wants the input timer; it ticks only while the application is active too.
    bool inputTimerWanted() const { return inputTimerWanted_; }
    // Where cues go; the sound switch decides before this is called. Tests record here.
    std::function<void(const QString&)> cueSink;

    QMenu* gameMenu = nullptr; // MenuGame
    QAction* startAction = nullptr; // MenuStart
    QAction* pauseAction = nullptr; // MenuPause
    QAction* continueAction = nullptr; // MenuContinue
    QAction* replayAction = nullptr; // MenuReplay
    QAction* exitAction = nullptr; // MenuExit
    QMenu* optionsMenu = nullptr; // MenuOption
    QAction* soundAction = nullptr; // MenuSound: its check mark is the sound switch
    QAction* keyHelpAction = nullptr; // MenuKeyboard

    struct SideControls {
        QWidget* header = nullptr; // Panel1, Panel2
        duel::DuelPaintBox* board = nullptr; // PaintBox1, PaintBox2
        duel::DuelPaintBox* preview = nullptr; // PaintBox3, PaintBox4
        QLabel* wonLabel = nullptr; // Label1, Label3
        QLabel* lostLabel = nullptr; // Label2, Label4
        std::array<QLabel*, 2> outcomeLabels {}; // Label5 and Label6, Label7 and Label8
    };
    std::array<SideControls, 2> sideControls;

    platform::Timer playerOneGravityTimer {this, 300, false}; // Timer1
    platform::Timer queueFillTimer {this, 250, false}; // Timer2
    platform::Timer playerTwoGravityTimer {this, 300, false}; // Timer3
    platform::Timer tallyColorTimer {this, 600, false}; // Timer4
    platform::Timer outcomeTimer {this, 166, false}; // Timer5
    platform::Timer inputTimer {this, 80, false}; // DXTimer1

    platform::input::GameInput* gameInput = nullptr;
    KeyHelpWindow* keyHelp = nullptr; // Form2

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void connectTimers();
    void followApplicationState();
    void updateInputTimer();
    void gravityTick(int side);

    // Shows what a call of the match did: timers, pictures, cues, menus and labels.
    void follow(const duel::MatchUpdate& update);
    void followTimers();
    void showPicture(const duel::MatchPicture& picture);
    void playCue(duel::DuelCue cue);
    void repaintPreview(int side);
    duel::HeldActions sampleInputs();
    void followCommands();
    void showOutcomeWords();
    void showTallies();

    duel::ClockSeededRandom random_;
    duel::DuelMatch match_ {random_};
    const duel::InputSampler sampler_ = [this] { return sampleInputs(); };
    bool inputTimerWanted_ = false;
    bool applicationActive_ = false; // as the last state change reported it
    bool minimized_ = false;
};
