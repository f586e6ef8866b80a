// The game commands through the window: menus and timers follow the game's state, and each
// command's messages, questions and boxes.
#include "platform/menus/MenuCommands.h"
#include "platform/testing/TestSupport.h"
#include "solo/Delay.h"
#include "solo/GameTexts.h"
#include "solo/tests/WindowTest.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace solo {
namespace {

using platform::MsgResult;
using testing::expectState;
using testing::Falling;
using testing::IdleAfterGameOver;
using testing::IdleBeforeFirstGame;
using testing::LandingPending;
using testing::MenuState;
using testing::Paused;
using testing::WindowTest;
using testing_support::messageBoxes;

// Checks the window as the fixture makes it, before any command has run: level 1, the welcome
// text, and a close that asks nothing.
TEST_F(WindowTest, StartUpShowsTheWelcome)
{
    expectState(*this, IdleBeforeFirstGame);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Stackora"));
    EXPECT_EQ(message(), QString::fromUtf8(texts::Welcome));
    EXPECT_EQ(game().level(), 1);
    EXPECT_TRUE(closesWithoutAsking());
    // The plain text has a line break between lines and none is added after the last, so 19 breaks
    // count as 20 lines.
    EXPECT_EQ(control<QPlainTextEdit>("MemoShow")->toPlainText().count(QLatin1Char('\n')) + 1, 20);
}

// One window goes through all the steps in turn. Each step starts from the state the one before it
// left, so a step moved, added or removed changes what the later ones begin with.
TEST_F(WindowTest, MenuStatesThroughAWholeGame)
{
    struct Step {
        const char* what;
        std::function<void(WindowTest&)> act;
        MenuState expected;
    };
    const Step steps[] = {
        {"start", [](WindowTest& t) { t.start(); }, Falling},
        {"F3 again does nothing", [](WindowTest& t) { platform::invokeCommand(t.action("MenuStart")); },
            Falling},
        {"a blocked tick arms the landing",
            [](WindowTest& t) {
                // The piece is first brought down to where it can fall no further; the tick after
                // that finds it blocked and arms the landing instead of moving it.
                t.fallUntilBlocked();
                t.window->gravityTick();
            },
            LandingPending},
        {"pause drops the pending landing",
            [](WindowTest& t) { platform::invokeCommand(t.action("MenuPause")); }, Paused},
        {"keys are ignored while paused", [](WindowTest& t) { t.window->handleGameKey(t.keys().drop); },
            Paused},
        {"F1 again does nothing", [](WindowTest& t) { platform::invokeCommand(t.action("MenuPause")); },
            Paused},
        {"continue", [](WindowTest& t) { platform::invokeCommand(t.action("MenuContinue")); }, Falling},
        {"the first tick after continuing arms it again", [](WindowTest& t) { t.window->gravityTick(); },
            LandingPending},
        {"replay answered No stays paused",
            [](WindowTest& t) {
                // Answers No for this step alone. The box is answered while the command runs, so
                // the answer has to be in place before the command is invoked.
                messageBoxes().answer = [](const platform::MessageBoxRequest&) { return MsgResult::No; };
                platform::invokeCommand(t.action("MenuReplay"));
                // Back to the support's own answer, which the following replay step needs: it sets
                // none itself and expects the replay to go through.
                messageBoxes().answer = nullptr;
            },
            Paused},
        {"replay answered Yes starts afresh",
            [](WindowTest& t) { platform::invokeCommand(t.action("MenuReplay")); }, Falling},
        {"a piece landing in row 1 ends the game", [](WindowTest& t) { t.window->landPiece(); },
            IdleAfterGameOver},
        {"F1 and F2 do nothing after a game over",
            [](WindowTest& t) {
                platform::invokeCommand(t.action("MenuPause"));
                platform::invokeCommand(t.action("MenuContinue"));
            },
            IdleAfterGameOver},
        {"F3 starts a new game", [](WindowTest& t) { t.start(); }, Falling},
        {"a close answered Yes keeps the window, paused",
            [](WindowTest& t) { EXPECT_FALSE(t.window->close()); }, Paused},
    };
    // The expectations do not stop the loop, so after one failed step the later ones may fail as
    // well. The trace names the step; the first one reported is the one to look at.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        expectState(*this, step.expected);
    }
}

// The commands are also requested directly (dialogs, the tray), not only through their menu
// items: each acts only in its own state.
TEST_F(WindowTest, DirectRequestsActOnlyInTheirState)
{
    // Replay is requested only before the first game. In a running game it would put its question,
    // and the loop below expects that no request opens a box.
    enum class Request { Start, Pause, Continue, Replay };
    // One request made in one state: reach brings a new window into that state, request is the
    // call made there, and expected is the state afterwards. A refused request leaves both state
    // and message as they were.
    struct Case {
        const char* what;
        std::function<void(WindowTest&)> reach;
        Request request;
        MenuState expected;
        const char* message; // nullptr: the message stays
    };
    const auto idle = [](WindowTest&) {};
    // The piece is landed straight after the start, still in row 1 where it entered, and that ends
    // the game.
    const auto afterGameOver = [](WindowTest& t) {
        t.start();
        t.window->landPiece();
    };
    const auto running = [](WindowTest& t) { t.start(); };
    const auto paused = [](WindowTest& t) {
        t.start();
        t.window->pauseGame();
    };
    const Case cases[] = {
        {"continue before the first game", idle, Request::Continue, IdleBeforeFirstGame, nullptr},
        {"pause before the first game", idle, Request::Pause, IdleBeforeFirstGame, nullptr},
        {"replay before the first game", idle, Request::Replay, IdleBeforeFirstGame, nullptr},
        {"continue after a game over", afterGameOver, Request::Continue, IdleAfterGameOver, nullptr},
        {"pause after a game over", afterGameOver, Request::Pause, IdleAfterGameOver, nullptr},
        {"continue while running", running, Request::Continue, Falling, nullptr},
        {"start while running", running, Request::Start, Falling, nullptr},
        {"pause while running", running, Request::Pause, Paused, texts::Paused},
        {"continue while paused", paused, Request::Continue, Falling, texts::Continued},
        {"pause while paused", paused, Request::Pause, Paused, nullptr},
        {"start while paused", paused, Request::Start, Paused, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, so that a game started or ended by one case is not the
        // starting point of the next.
        makeWindow();
        c.reach(*this);
        // Taken only after reach, because starting, pausing and losing a game may set messages and
        // open boxes of their own. The game-over cases, for example, already have a box on record
        // here, and only a further one counts as a question.
        const QString before = message();
        const int boxes = int(messageBoxes().shown.size());
        switch (c.request) {
        case Request::Start:
            window->startGame();
            break;
        case Request::Pause:
            window->pauseGame();
            break;
        case Request::Continue:
            window->continueGame();
            break;
        case Request::Replay:
            window->replayGame();
            break;
        }
        expectState(*this, c.expected);
        EXPECT_EQ(message(), c.message ? QString::fromUtf8(c.message) : before);
        EXPECT_EQ(int(messageBoxes().shown.size()), boxes) << "no question asked";
    }
}

// Continuing puts up its own text; it does not bring back the message that stood there before the
// pause.
TEST_F(WindowTest, PauseAndContinueTexts)
{
    start();
    platform::invokeCommand(action("MenuPause"));
    EXPECT_EQ(message(), QString::fromUtf8(texts::Paused));
    platform::invokeCommand(action("MenuContinue"));
    EXPECT_EQ(message(), QString::fromUtf8(texts::Continued));
}

TEST_F(WindowTest, ReplayKeepsTheLevelAndItsText)
{
    game().setLevel(3);
    start();
    // Moves the piece off its entry place, from row 1 to row 2, so that finding it at (10, 1)
    // afterwards shows that the replay really started afresh.
    window->gravityTick();
    platform::invokeCommand(action("MenuReplay"));
    // An assertion, not an expectation: the lines below read the first box and must not run when
    // there is none.
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    EXPECT_EQ(messageBoxes().shown[0].caption, QStringLiteral("赖皮"));
    EXPECT_EQ(
        messageBoxes().shown[0].text, QStringLiteral("你好赖皮！~!@#$%^&*……真的要重新开始本次游戏吗？"));
    EXPECT_EQ(messageBoxes().shown[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(game().level(), 3);
    EXPECT_EQ(message(), QStringLiteral("打倒日本帝国主义！！！！"));
    EXPECT_EQ(game().position(), (PiecePlace {10, 1}));
    expectState(*this, Falling);
}

TEST_F(WindowTest, GameOverAtLevelTwo)
{
    // Level 2 is neither the starting level nor the one a game over returns to, so the texts below
    // can only come from the level the game was lost at.
    game().setLevel(2);
    start();
    setScores(4321, 0);
    window->gravityTick();
    // After the box, with the level back at 1, the score is offered to the high-score table.
    int levelAtTheName = 0;
    // Set up before the landing, because the dialog opens while landPiece is still running.
    // Clicking Cancel closes it, so that the landing can finish.
    dialogs.then([&](QDialog& name) {
        levelAtTheName = game().level();
        EXPECT_EQ(messageBoxes().shown.size(), 1u) << "after the game-over box";
        name.findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
    });
    window->landPiece(); // anchor row 2
    EXPECT_EQ(dialogs.titles, QStringList {QStringLiteral("恭喜！恭喜！")});
    EXPECT_EQ(levelAtTheName, 1);
    // Still the text for level 2, although the level is already back at 1: the text is chosen
    // before the reset. The box shows the same text after its own opening words.
    EXPECT_EQ(message(), QStringLiteral("乖乖，不要灰心慢慢来！"));
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    const auto& box = messageBoxes().shown[0];
    EXPECT_EQ(box.caption, QStringLiteral("香蕉你个疤瘌"));
    EXPECT_EQ(box.text, QStringLiteral("失败呀！典型的失败!乖乖，不要灰心慢慢来！"));
    EXPECT_EQ(box.icon, platform::MsgIcon::Information);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(game().level(), 1);
    EXPECT_EQ(game().score(), 4321) << "the final score stays";
    EXPECT_EQ(label("LabelScore")->text(), QStringLiteral("得分: 4321"));
    EXPECT_TRUE(control<QPlainTextEdit>("MemoShow")->isHidden());

    // The score outlives the game over and goes back to 0 only with the next start.
    start();
    EXPECT_EQ(game().level(), 1);
    EXPECT_EQ(game().score(), 0);
}

TEST_F(WindowTest, ClosingAsksOnlyOnceAGameHasStarted)
{
    // The question is put so that Yes stays and No leaves. Leaving brings a second box, which is
    // why the No case lists two captions and the Yes cases one.
    struct Case {
        const char* what;
        bool started, gameOver;
        MsgResult answer;
        bool closes;
        std::vector<QString> captions;
    };
    const Case cases[] = {
        {"before the first game", false, false, MsgResult::Yes, true, {}},
        {"during a game, Yes stays", true, false, MsgResult::Yes, false, {QStringLiteral("气呼呼的问：")}},
        {"during a game, No leaves", true, false, MsgResult::No, true,
            {QStringLiteral("气呼呼的问："), QStringLiteral("恋恋不舍的")}},
        {"after a game over it still asks", true, true, MsgResult::Yes, false,
            {QStringLiteral("气呼呼的问：")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeWindow();
        if (c.started)
            start();
        if (c.gameOver)
            window->landPiece();
        // Drops the boxes that reaching the state has shown, such as the game-over box, so that
        // only those of the closing are compared.
        messageBoxes().clear();
        messageBoxes().answer = [&c](const platform::MessageBoxRequest&) { return c.answer; };
        EXPECT_EQ(solo->confirmClose(), c.closes);
        std::vector<QString> captions;
        for (const auto& box : messageBoxes().shown)
            captions.push_back(box.caption);
        EXPECT_EQ(captions, c.captions);
        // Asking pauses a running game whatever the answer: the state is Paused for No as well as
        // for Yes.
        if (c.started && !c.gameOver)
            expectState(*this, Paused);
        // The answer refers to a case of this test, so it must not stay set once the test is over;
        // nor may it answer boxes the next case opens on its way.
        messageBoxes().answer = nullptr;
    }
}

// The menus hold no state: each check mark follows its part, whether the item, its key or code
// changed it, and an item chosen acts on the part's state, not on its own mark.
TEST_F(WindowTest, CheckMarksFollowTheParts)
{
    // The three flags are the expected states of the parts themselves, not of the check marks. The
    // steps build on each other: sound turned off in code is what the next step's item turns on
    // again.
    struct Step {
        const char* what;
        std::function<void(WindowTest&)> act;
        bool sound, clock, background;
    };
    const Step steps[] = {
        {"at start", [](WindowTest&) {}, true, false, true},
        {"sound off in code", [](WindowTest& t) { t.solo->playOptions().setSoundEffects(false); }, false,
            false, true},
        {"the item turns it on again", [](WindowTest& t) { t.command("MenuSound"); }, true, false, true},
        {"a mark set by hand changes nothing",
            [](WindowTest& t) { t.action("MenuSound")->setChecked(false); }, true, false, true},
        {"the item still turns the sound off", [](WindowTest& t) { t.command("MenuSound"); }, false, false,
            true},
        {"the clock from code", [](WindowTest& t) { t.solo->toggleClock(); }, false, true, true},
        {"its item", [](WindowTest& t) { t.command("MenuShowClock"); }, false, false, true},
        {"the background item", [](WindowTest& t) { t.command("MenuShowBack"); }, false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        const bool soundOn = solo->playOptions().soundEffects();
        const bool clockOn = solo->hiding().clockWanted();
        const bool backgroundOn = solo->look().backgroundShown();
        EXPECT_EQ(soundOn, step.sound);
        EXPECT_EQ(clockOn, step.clock);
        EXPECT_EQ(backgroundOn, step.background);
        // After this step the mark is off while the sound is still on, so marks and parts are not
        // compared. The next step then turns the sound off; an item going by its mark would have
        // turned it on. The step is found by its exact wording, so both places must change
        // together.
        if (std::string_view(step.what) != "a mark set by hand changes nothing") {
            EXPECT_EQ(action("MenuSound")->isChecked(), soundOn);
            EXPECT_EQ(action("MenuShowClock")->isChecked(), clockOn);
            EXPECT_EQ(action("MenuShowBack")->isChecked(), backgroundOn);
        }
    }
}

// Levels 1 to 4 have texts of their own. Levels 5 and 7 share one set, and so does 0, which shows
// that a level below the first gets the last set too.
TEST(GameTexts, TablesByLevel)
{
    struct Case {
        int level;
        const char *levelUp, *gameOver, *replay;
    };
    const Case cases[] = {
        {1, "小伙子(姑娘)，不错嘛！祝贺你过了第", "同志，工夫不到家，回去修炼几年再说吧！",
            "你也太太太……过分了！"},
        {2, "哇噻！有进步！祝贺你过了第", "乖乖，不要灰心慢慢来！", "呵呵，你知道厉害了吧，多加练习吧！"},
        {3, "又拿好成绩了呵呵！快谢谢我的鼓励！祝贺你过了第", "你已经很不错了嘛，祝贺你哟……请客……",
            "打倒日本帝国主义！！！！"},
        {4, "你已经成仙了，可以升天了。祝贺你过了第", "你怎么现在才死呀，你早该死了……（偷着乐，哈哈哈哈~）",
            "呵呵，夹着尾巴逃跑了。。。"},
        {5, "哎，你这个人已经无药可救了。祝贺你过了第", "你已经无药可救了~~！下次不要在来了啦，烦不烦啊！",
            "你已经无药可救了~~！烦不烦啊你！！！！我都被你烦死了"},
        {7, "哎，你这个人已经无药可救了。祝贺你过了第", "你已经无药可救了~~！下次不要在来了啦，烦不烦啊！",
            "你已经无药可救了~~！烦不烦啊你！！！！我都被你烦死了"},
        {0, "哎，你这个人已经无药可救了。祝贺你过了第", "你已经无药可救了~~！下次不要在来了啦，烦不烦啊！",
            "你已经无药可救了~~！烦不烦啊你！！！！我都被你烦死了"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_STREQ(texts::LevelUpText(c.level), c.levelUp);
        EXPECT_STREQ(texts::GameOverText(c.level), c.gameOver);
        EXPECT_STREQ(texts::ReplayText(c.level), c.replay);
    }
    EXPECT_EQ(texts::LevelUpMessage(1), "小伙子(姑娘)，不错嘛！祝贺你过了第1关！");
    // The number is the level itself, not the row of the table: level 7 uses the shared text but
    // still says 7.
    EXPECT_EQ(texts::LevelUpMessage(7), "哎，你这个人已经无药可救了。祝贺你过了第7关！");
}

TEST(DelayTest, ProcessesMessagesForTheWholeWait)
{
    bool delivered = false;
    // A queued call runs only when events are processed, even on the same thread. The flag can
    // thus turn true only if the wait below handles events.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&delivered] { delivered = true; }, Qt::QueuedConnection);
    QElapsedTimer elapsed;
    elapsed.start();
    delayWithEvents(50);
    // Only a lower limit: handling events or a busy machine may make the wait longer, but it must
    // not end early once the events are dealt with.
    EXPECT_GE(elapsed.elapsed(), 50);
    EXPECT_TRUE(delivered);
}

} // namespace
} // namespace solo
