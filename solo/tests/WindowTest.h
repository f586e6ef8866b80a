#pragma once
// The fixture of the game window's own tests (commands, play, picture): a window with the
// defaults (no game.ini), whose start-up note on the missing default music is left out, and the
// states its menus and timers show.
#include "platform/testing/TestSupport.h"
#include "platform/timer/Timer.h"
#include "solo/tests/support/SoloWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>

namespace solo::testing {

class WindowTest : public SoloWindowFixture {
public:
    void SetUp() override { makeWindow(); }

    // The program folder is the fixture's unless one is given.
    void makeWindow(const QString& programFolder = QString())
    {
        BricksoloOptions options;
        options.programFolder = programFolder;
        SoloWindowFixture::makeWindow(std::move(options));
        testing_support::messageBoxes().clear();
    }

    QLabel* label(const char* name) const { return control<QLabel>(name); }
    QString message() const { return label("LabelMess")->text(); }
    const KeyBindings& keys() const { return solo->playOptions().keys(); }
};

struct MenuState {
    bool mainTimer, stopTimer, start, pause, cont, replay, memo;
};

inline void expectState(const WindowTest& t, const MenuState& e)
{
    const auto timerOn = [&t](const char* name) { return t.control<platform::Timer>(name)->enabled(); };
    EXPECT_EQ(timerOn("MainTimer"), e.mainTimer) << "MainTimer";
    EXPECT_EQ(timerOn("StopTimer"), e.stopTimer) << "StopTimer";
    EXPECT_EQ(t.action("MenuStart")->isEnabled(), e.start) << "MenuStart";
    EXPECT_EQ(t.action("MenuPause")->isEnabled(), e.pause) << "MenuPause";
    EXPECT_EQ(t.action("MenuContinue")->isEnabled(), e.cont) << "MenuContinue";
    EXPECT_EQ(t.action("MenuReplay")->isEnabled(), e.replay) << "MenuReplay";
    EXPECT_EQ(!t.control<QPlainTextEdit>("MemoShow")->isHidden(), e.memo) << "MemoShow";
    EXPECT_EQ(t.game().isRunning(), e.pause);
}

inline constexpr MenuState IdleBeforeFirstGame {false, false, true, false, false, false, true};
inline constexpr MenuState IdleAfterGameOver {false, false, true, false, false, false, false};
inline constexpr MenuState Falling {true, false, false, true, false, true, false};
inline constexpr MenuState LandingPending {true, true, false, true, false, true, false};
inline constexpr MenuState Paused {false, false, false, false, true, true, true};

} // namespace solo::testing
