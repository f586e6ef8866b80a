#pragma once
// The game's one random generator, injectable so tests can script the draws.
#include "solo/UBox.h"

#include <memory>

namespace solo {

class GameRandom {
public:
    virtual ~GameRandom() = default;
    // Reseeds from a high-resolution clock (a scripted generator ignores it).
    virtual void Randomize() = 0;
    // A uniform draw in 0..range-1.
    virtual int Random(int range) = 0;
};

// The program's generator: a Mersenne twister reseeded from the steady clock.
std::unique_ptr<GameRandom> makeClockSeededRandom();

// Each channel uniform in 50..254.
TColor RandomColor(GameRandom& random);
// A shape number 1..7.
int RandomShape(GameRandom& random);

} // namespace solo
