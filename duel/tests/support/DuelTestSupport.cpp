/*
 * Supplies boards, pieces, held actions and predictable random numbers, handed out by value so a
 * test can change its own. Columns and rows count from 1 with row 1 at the top, which leaves 0
 * free for topRow to mean an empty playfield.
 */
#include "duel/tests/support/DuelTestSupport.h"

#include <algorithm>
#include <utility>

namespace duel::testing {

ShapeTable shapes()
{
    ShapeTable s;
    buildShapes(s);
    return s;
}

DuelPiece shape(int kind)
{
    // Kinds count from 1 and the table from 0, so kind 7 reads index 6.
    return shapes()[std::size_t(kind - 1)];
}

DuelBoard clearedBoard()
{
    DuelBoard b;
    clearBoard(b);
    return b;
}

void fillRow(DuelBoard& board, int row, std::initializer_list<int> holes)
{
    for (int c = 1; c <= FieldCols; ++c)
        board.set(c, row, std::find(holes.begin(), holes.end(), c) == holes.end());
}

int topRow(const DuelBoard& board)
{
    for (int r = 1; r <= FieldRows; ++r)
        for (int c = 1; c <= FieldCols; ++c)
            if (board.filled(c, r))
                return r;
    return 0;
}

HeldActions holding(std::initializer_list<DuelAction> actions)
{
    HeldActions held {};
    for (DuelAction a : actions)
        held[a] = true;
    return held;
}

ScriptedRandom::ScriptedRandom(std::deque<int> script)
    : script_(std::move(script))
{
}

void ScriptedRandom::reseed()
{
    ++reseeds;
}

int ScriptedRandom::uniform(int n)
{
    // The counter ignores scripted draws: script {5} with n = 7 yields 5, then 0, 1, 2.
    if (script_.empty())
        return (next_++) % n;
    const int v = script_.front();
    script_.pop_front();
    return v % n;
}

void fillToThePiece(DuelSide& side)
{
    side.pieceRow = 2;
    for (int c = 1; c <= 15; ++c)
        for (int r = 4; r <= 24; ++r)
            side.board.set(c, r, true);
}

} // namespace duel::testing
