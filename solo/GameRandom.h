#pragma once
// The game's one random generator, injectable so tests can script the draws.
#include "solo/Shapes.h"

#include <memory>

namespace solo {

class GameRandom {
public:
    virtual ~GameRandom() = default;
    // Reseeds from a high-resolution clock (a scripted generator ignores it).
    virtual void reseed() = 0;
    // A uniform draw in 0..range-1.
    virtual int uniform(int range) = 0;
};

// The program's generator: a Mersenne twister reseeded from the steady clock.
std::unique_ptr<GameRandom> makeClockSeededRandom();

// Each channel uniform in 50..254.
TColor randomColor(GameRandom& random);
// A shape number 1..7.
int randomShape(GameRandom& random);

} // namespace solo
