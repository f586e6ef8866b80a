/*
 * Connects a TDuelMatch to Qt. Timer ticks and menu choices go into match_, and the match answers
 * through the TMatchHost overrides, which switch timers, repaint boards and previews, play cues,
 * sample input and enable menu items. Those overrides use widgets and actions that are null until
 * the constructor has built them. The menu items also hold state: the sound item's check mark
 * decides whether cues play, and the pause and continue items tell MatchPaused() where the match
 * stands.
 */
#pragma once
// The two-player game's main window: two boards with their header panels, the match timers,
// the menus and the automatic pause when the program loses the focus.
#include "duel/DuelMatch.h"
#include "duel/DuelPaintBox.h"
#include "platform/input/GameInput.h"
#include "platform/timer/Timer.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QWidget;

class TForm2;

// Private inheritance keeps the host calls out of the window's public interface, while the class
// itself can still pass *this to match_.
class TForm1 : public QMainWindow, private duel::TMatchHost {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Menu handlers.
    void MenuGameClick();
    void MenuOptionClick();
    void MenuStartClick();
    void MenuPauseClick();
    void MenuContinueClick();
    void MenuReplayClick();
    void MenuExitClick();
    void MenuSoundClick();
    void MenuKeyboardClick();

    // Application focus.
    void ApplicationEvents1Activate();
    void ApplicationEvents1Deactivate();
    void ApplicationEvents1Minimize();
    void ApplicationEvents1Restore();

    // Timer handlers.
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void DXTimer1Timer();

    void PaintBox1Paint();
    void PaintBox2Paint();

    duel::TDuelMatch& Match() { return match_; }
    // Whether the input timer wants to run; it ticks only while the application is active too.
    bool DXTimer1Enabled() const { return dxTimer1Enabled_; }
    // Where cues go; the sound switch decides before this is called. Tests record here.
    std::function<void(const QString&)> CueSink;

    // Null until BuildMenus() runs. PlayCue() and MatchPaused() read these items without a null
    // check.
    QMenu* MenuGame = nullptr;
    QAction* MenuStart = nullptr;
    QAction* MenuPause = nullptr;
    QAction* MenuContinue = nullptr;
    QAction* MenuReplay = nullptr;
    QAction* MenuExit = nullptr;
    QMenu* MenuOption = nullptr;
    QAction* MenuSound = nullptr;
    QAction* MenuKeyboard = nullptr;

    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    // Side 0 is drawn on PaintBox1 with its preview on PaintBox3; side 1 uses PaintBox2 and
    // PaintBox4.
    duel::TDuelPaintBox* PaintBox1 = nullptr;
    duel::TDuelPaintBox* PaintBox2 = nullptr;
    duel::TDuelPaintBox* PaintBox3 = nullptr;
    duel::TDuelPaintBox* PaintBox4 = nullptr;
    // Labels 1 and 2 show side 0's won and lost counts, labels 3 and 4 those of side 1.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    // Labels 5 to 8 show the match's OutcomeWords 0 to 3 and are shown or hidden together.
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;

    // Timer1 and Timer3 drive gravity for sides 0 and 1, so each side can be switched on its own.
    platform::Timer Timer1 {this, 300, false};
    platform::Timer Timer2 {this, 250, false};
    platform::Timer Timer3 {this, 300, false};
    platform::Timer Timer4 {this, 600, false};
    platform::Timer Timer5 {this, 166, false};
    platform::Timer DXTimer1 {this, 80, false};

    platform::input::GameInput* Input = nullptr;
    TForm2* Form2 = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    // Watches the menu bar and moves the focus to the client area when one of the menu shortcuts
    // is pressed there.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void BuildControls();
    void BuildMenus();
    void ConnectTimers();
    void ConnectApplicationEvents();
    void UpdateDXTimer1();
    void PaintBoard(int side);
    // True when pause is disabled and continue enabled. Before the first match both are disabled,
    // so it is false.
    bool MatchPaused() const;

    // TMatchHost
    void SetTimerEnabled(duel::TDuelTimer timer, bool enabled) override;
    void PlayCue(duel::TDuelCue cue) override;
    duel::TPieceDrawer& BoardDrawer(int side) override;
    void RepaintBoard(int side) override;
    void RepaintPreview(int side) override;
    void ProcessMessages() override;
    void Wait(int ms) override;
    duel::THeldActions SampleInputs() override;
    void SetMenuPauseEnabled(bool enabled) override;
    void SetMenuContinueEnabled(bool enabled) override;
    void ShowOutcomeWords(bool visible) override;
    void ShowTallies() override;

    // Declared before match_, which is handed a reference to it; members are built in declaration
    // order.
    duel::TClockRandom random_;
    duel::TDuelMatch match_ {*this, random_};
    // What the match last asked for, kept apart from the timer's real state so that the request
    // survives a spell in the background.
    bool dxTimer1Enabled_ = false;
    // The last minimized state seen, so changeEvent() acts on changes alone.
    bool minimized_ = false;
};
