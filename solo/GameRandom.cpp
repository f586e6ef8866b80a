/*
 * Supplies the game's random draws from one clock-seeded engine. Colours and shapes are both built
 * on uniform(), so whatever generator is passed in decides them.
 */
#include "solo/GameRandom.h"

#include <chrono>
#include <random>

namespace solo {

namespace {

class ClockSeededRandom final : public GameRandom {
public:
    ClockSeededRandom() { reseed(); }
    void reseed() override
    {
        engine_.seed(std::uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    }
    int uniform(int range) override
    {
        // A range of 0 or less would give the distribution an upper bound below its lower one, so
        // it yields 0 and uses no draw.
        return range <= 1 ? 0 : std::uniform_int_distribution<int>(0, range - 1)(engine_);
    }

private:
    std::mt19937 engine_;
};

} // namespace

std::unique_ptr<GameRandom> makeClockSeededRandom()
{
    return std::make_unique<ClockSeededRandom>();
}

TColor randomColor(GameRandom& random)
{
    // Three separate statements fix the order of the draws as red, green, blue, which a scripted
    // generator relies on.
    const TColor red = TColor(random.uniform(205) + 50);
    const TColor green = TColor(random.uniform(205) + 50);
    const TColor blue = TColor(random.uniform(205) + 50);
    return red | (green << 8) | (blue << 16);
}

int randomShape(GameRandom& random)
{
    return random.uniform(ShapeCount) + 1;
}

} // namespace solo
