#pragma once
// Boards, pieces and random sources for the two-player game's tests.
#include "duel/DuelBoard.h"
#include "duel/DuelInput.h"
#include "duel/DuelMatch.h"

#include <deque>
#include <initializer_list>

namespace duel::testing {

// The starting orientation of a kind, 1..7.
DuelPiece shape(int kind);
ShapeTable shapes();
// A board as a match start leaves it: walls and floor filled, the playfield empty.
DuelBoard clearedBoard();
// Fills a playfield row except the listed columns.
void fillRow(DuelBoard& board, int row, std::initializer_list<int> holes = {});
// The topmost playfield row holding a block, 0 for an empty playfield.
int topRow(const DuelBoard& board);
HeldActions holding(std::initializer_list<DuelAction> actions);
// Fills the side's playfield up to its piece, so that the side goes out at its next gravity tick.
void fillToThePiece(DuelSide& side);

// Draws a fixed script of numbers, then counts up; records how often it was re-seeded.
class ScriptedRandom : public DuelRandom {
public:
    explicit ScriptedRandom(std::deque<int> script = {});
    void reseed() override;
    int uniform(int n) override;
    int reseeds = 0;

private:
    std::deque<int> script_;
    int next_ = 0;
};

// Counts its draws through a fixed cycle, so every piece differs from its neighbours.
class CountingRandom : public DuelRandom {
public:
    void reseed() override { }
    int uniform(int n) override { return (next_++ * 5 + 3) % n; }

private:
    int next_ = 0;
};

} // namespace duel::testing
