#pragma once
// A match with a full queue, started, and a script of sampled inputs; records the cues its calls
// return.
#include "duel/DuelMatch.h"
#include "duel/tests/support/DuelTestSupport.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace duel::testing {

class MatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < QueueSlots; ++i)
            match.fillQueueTick();
        record(match.start());
        // The same match object serves several table rows: let go of every input first.
        held.clear();
        record(match.inputTick(sampler));
        cues.clear();
        samples = 0;
    }

    MatchUpdate record(MatchUpdate update)
    {
        cues.insert(cues.end(), update.cues.begin(), update.cues.end());
        return update;
    }
    MatchUpdate input() { return record(match.inputTick(sampler)); }
    // One gravity tick of a side as the window runs it; `inBetween` plays what the window's event
    // loop runs between the landing's two halves.
    MatchUpdate gravity(int side, const std::function<void()>& inBetween = {})
    {
        GravityStep step = match.gravityTick(side, sampler);
        MatchUpdate update = record(std::move(step.update));
        if (!step.landing)
            return update;
        if (inBetween)
            inBetween();
        const MatchUpdate rest = record(match.finishLanding(*step.landing));
        update.pictures.insert(update.pictures.end(), rest.pictures.begin(), rest.pictures.end());
        update.cues.insert(update.cues.end(), rest.cues.begin(), rest.cues.end());
        return update;
    }

    // Puts side s's piece where it cannot fall further: the bar upright in board column 1.
    void restBarAt(int side, int row)
    {
        DuelSide& s = match.side(side);
        s.piece = shape(6);
        s.pieceCol = 0;
        s.pieceRow = row;
        if (row + 4 <= FieldRows)
            s.board.set(1, row + 4, true);
    }

    // Gravity until the side lands once; returns the ticks it took.
    int landUntilNext(int side)
    {
        const int before = match.side(side).landings;
        int ticks = 0;
        while (match.side(side).landings == before && ticks < 100) {
            gravity(side);
            ++ticks;
        }
        return ticks;
    }

    bool playTimersWanted() const
    {
        return match.timerWanted(MatchTimer::PlayerOneGravity)
            || match.timerWanted(MatchTimer::PlayerTwoGravity) || match.timerWanted(MatchTimer::Input);
    }

    CountingRandom random;
    DuelMatch match {random};
    std::deque<HeldActions> held; // one entry per sample, then nothing held
    int samples = 0;
    const InputSampler sampler = [this] {
        ++samples;
        if (held.empty())
            return HeldActions {};
        const HeldActions h = held.front();
        held.pop_front();
        return h;
    };
    std::vector<DuelCue> cues;
};

} // namespace duel::testing
