/*
 * Lets a test decide which pieces a game gets: a draw over ShapeCount takes the next queued shape,
 * a draw over another range gives the fixed colour draw, and an empty queue gives squares.
 */
#pragma once
// A generator whose shape draws follow a script; colour draws are fixed.
#include "solo/GameRandom.h"

#include <deque>

namespace solo::testing {

class ScriptedRandom final : public GameRandom {
public:
    explicit ScriptedRandom(std::deque<int> shapes = {}, int colorDraw = 0)
        : shapes_(std::move(shapes))
        , colorDraw_(colorDraw)
    {
    }
    void reseed() override { ++reseeds; }
    int uniform(int range) override
    {
        if (range != ShapeCount)
            return colorDraw_ % range;
        if (shapes_.empty())
            return 0; // the square
        const int shape = shapes_.front();
        shapes_.pop_front();
        // Scripts count shapes from 1, draws from 0: 7 becomes 6.
        return shape - 1;
    }
    void pushShapes(std::initializer_list<int> shapes) { shapes_.insert(shapes_.end(), shapes); }
    int reseeds = 0;

private:
    std::deque<int> shapes_;
    int colorDraw_;
};

} // namespace solo::testing
