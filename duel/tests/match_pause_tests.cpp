// Pause and continue, and what the two commands offer.
#include "duel/tests/MatchFixture.h"

using namespace duel;
using namespace duel::testing;

namespace {

// Pausing stops gravity for both sides and the input timer, and continuing brings them back. Once
// a side is out both commands are refused, and the offers stay as they were while the match was
// running.
TEST_F(MatchTest, PauseAndContinueOnlyWhileRunning)
{
    EXPECT_TRUE(match.pause().commandsChanged);
    EXPECT_FALSE(playTimersWanted());
    EXPECT_TRUE(match.timerWanted(MatchTimer::QueueFill) && match.timerWanted(MatchTimer::TallyColors))
        << "fill and colours go on";
    EXPECT_TRUE(match.paused());
    EXPECT_TRUE(match.resume().commandsChanged);
    EXPECT_TRUE(match.timerWanted(MatchTimer::PlayerOneGravity)
        && match.timerWanted(MatchTimer::PlayerTwoGravity) && match.timerWanted(MatchTimer::Input));
    EXPECT_FALSE(match.paused());

    restBarAt(0, 2);
    gravity(0);
    ASSERT_FALSE(match.running());
    // The std::function wrapper gives two lambdas of different types one common type, so a single
    // loop can try both commands.
    for (const auto& command : {std::function<MatchUpdate()>([&] { return match.pause(); }),
             std::function<MatchUpdate()>([&] { return match.resume(); })}) {
        EXPECT_FALSE(command().commandsChanged);
        EXPECT_FALSE(match.paused()) << "nothing changes after a side is out";
        EXPECT_TRUE(match.pauseOffered());
        EXPECT_FALSE(match.continueOffered());
        EXPECT_FALSE(playTimersWanted());
    }
}

// What Pause and Continue offer, step by step: the two are not opposites.
TEST_F(MatchTest, PauseStateFollowsTheCommands)
{
    // The fixture's match has already been started, and the first steps need one that has not.
    CountingRandom fresh;
    DuelMatch m(fresh);
    struct Step {
        const char* what;
        std::function<MatchUpdate()> act;
        // The state expected after the step, in the order the checks below read it.
        bool running, paused, pauseOffered, continueOffered;
    };
    // Joins two updates for a step made of two commands. Only commandsChanged is merged; the rest
    // comes from the first update.
    const auto both = [](MatchUpdate a, MatchUpdate b) {
        a.commandsChanged = a.commandsChanged || b.commandsChanged;
        return a;
    };
    // The steps run on one match, so each starts from the state the previous one left and their
    // order matters. A start or replay after a pause ends the pause but leaves Continue offered,
    // which is how both commands come to be offered at once.
    const std::vector<Step> steps = {
        {"program start", [] { return MatchUpdate {}; }, false, false, false, false},
        {"pause before the first start", [&] { return m.pause(); }, false, false, false, false},
        {"continue before the first start", [&] { return m.resume(); }, false, false, false, false},
        {"start", [&] { return m.start(); }, true, false, true, false},
        {"pause", [&] { return m.pause(); }, true, true, false, true},
        {"pause again", [&] { return m.pause(); }, true, true, false, true},
        {"continue", [&] { return m.resume(); }, true, false, true, false},
        {"pause, then start: both offered",
            [&] {
                // Kept in a variable so that the pause surely runs before the start. Inside one
                // call the two arguments could be evaluated in either order.
                const MatchUpdate paused = m.pause();
                return both(paused, m.start());
            },
            true, false, true, true},
        {"continue from there", [&] { return m.resume(); }, true, false, true, false},
        {"pause, then replay",
            [&] {
                const MatchUpdate paused = m.pause();
                return both(paused, m.replay());
            },
            true, false, true, true},
        {"paused inside a landing that puts its side out",
            [&] {
                DuelSide& side = m.side(0);
                side.piece = shape(7); // the square, resting on a block at row 4
                side.pieceCol = 1;
                side.pieceRow = 2;
                side.board.set(1, 4, true);
                // Only the first half of the landing runs here. The pause comes next, and the
                // second half then puts the side out, which leaves a match that is paused but no
                // longer running.
                GravityStep step = m.gravityTick(0, sampler);
                const MatchUpdate paused = m.pause();
                return both(paused, m.finishLanding(*step.landing));
            },
            false, true, false, true},
        {"continue after the out", [&] { return m.resume(); }, false, true, false, true},
        {"outcome", [&] { return m.outcomeTick(); }, false, true, false, true},
        {"start", [&] { return m.start(); }, true, false, true, true},
    };
    for (const Step& s : steps) {
        const bool pauseBefore = m.pauseOffered(), continueBefore = m.continueOffered();
        const MatchUpdate update = s.act();
        EXPECT_EQ(m.running(), s.running) << s.what;
        EXPECT_EQ(m.paused(), s.paused) << s.what;
        EXPECT_EQ(m.pauseOffered(), s.pauseOffered) << s.what;
        EXPECT_EQ(m.continueOffered(), s.continueOffered) << s.what;
        // An update may report a change more often than needed, but must not miss one. Both offers
        // are therefore read before the step and compared with what it should leave.
        if (pauseBefore != s.pauseOffered || continueBefore != s.continueOffered) {
            EXPECT_TRUE(update.commandsChanged) << s.what << ": the menus are told";
        }
    }
}

} // namespace
