// The input tick: which moves a script of samples makes.
#include "duel/tests/MatchFixture.h"

using namespace duel;
using namespace duel::testing;

namespace {

// Replays each script with one input() call per sample, then compares side(0) with a count worked
// out by hand. Turn acts only on the tick where it goes from released to held, while left acts on
// every tick it is held.
TEST_F(MatchTest, PerPressActsOncePerPressHeldActsEveryTick)
{
    struct Case {
        const char* name;
        std::vector<HeldActions> samples;
        int colChange; // side 1 piece column after the script
        int turns;
    };
    const auto none = holding({});
    const auto left = holding({Left1});
    const auto turn = holding({Turn1});
    // In the last row the first sample turns the piece and moves it from column 8 to 7. The second
    // still holds left, which moves it to 6, giving -2 and one turn.
    const std::vector<Case> cases = {
        {"left held three ticks", {left, left, left}, -3, 0},
        {"left pressed twice", {left, none, left}, -2, 0},
        {"turn held three ticks", {turn, turn, turn}, 0, 1},
        {"turn pressed twice", {turn, none, turn}, 0, 2},
        {"nothing", {none, none}, 0, 0},
        {"turn and left together", {holding({Turn1, Left1}), left}, -2, 1},
    };
    for (const Case& c : cases) {
        // gtest has already called SetUp once. Calling it again for each row starts the column
        // count from 8 and forgets the inputs the previous row still held.
        SetUp();
        DuelSide& s = match.side(0);
        s.piece = shape(1);
        // A copy, because s refers to the live side and the script changes s.piece.
        const DuelPiece start = s.piece;
        held.assign(c.samples.begin(), c.samples.end());
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            input();
        EXPECT_EQ(s.pieceCol, 8 + c.colChange) << c.name;
        DuelPiece expected = start;
        for (int i = 0; i < c.turns; ++i)
            expected = turnPiece(expected);
        EXPECT_EQ(s.piece, expected) << c.name;
        EXPECT_EQ(match.side(1).pieceCol, 8) << c.name << ": the other side does not move";
    }
}

// Plays one action per row and checks both sides, so an action wired to the wrong side fails
// twice: on the side that moved and on the one that did not.
TEST_F(MatchTest, EachActionMovesItsOwnSideAndRepaintsIt)
{
    struct Case {
        DuelAction action;
        int side;
        int dCol, dRow;
        bool turned;
    };
    // The hard drops cover 20 rows, from row 1 to 21, one short of the resting row 22.
    const Case cases[] = {
        {Turn1, 0, 0, 0, true},
        {Turn2, 1, 0, 0, true},
        {Right2, 1, 1, 0, false},
        {SoftDrop2, 1, 0, 1, false},
        {Left2, 1, -1, 0, false},
        {Left1, 0, -1, 0, false},
        {Right1, 0, 1, 0, false},
        {SoftDrop1, 0, 0, 1, false},
        {HardDrop2, 1, 0, 20, false},
        {HardDrop1, 0, 0, 20, false},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int s : {0, 1})
            match.side(s).piece = shape(1); // rests at row 22
        held = {holding({c.action})};
        const MatchUpdate update = input();
        for (int s : {0, 1}) {
            const bool mine = s == c.side;
            EXPECT_EQ(match.side(s).pieceCol, 8 + (mine ? c.dCol : 0)) << c.action;
            EXPECT_EQ(match.side(s).pieceRow, 1 + (mine ? c.dRow : 0)) << c.action;
            // The piece must equal the unturned shape on both sides, except on the acting side of
            // a turn row.
            EXPECT_EQ(match.side(s).piece == shape(1), !(mine && c.turned)) << c.action;
        }
        // The whole board with the piece at its new place.
        ASSERT_EQ(update.pictures.size(), 1u) << c.action;
        const auto* board = std::get_if<BoardPicture>(&update.pictures[0]);
        ASSERT_TRUE(board) << c.action;
        EXPECT_EQ(board->side, c.side);
        const DuelSide& moved = match.side(c.side);
        EXPECT_EQ(board->piece, (PlacedPiece {moved.piece, moved.pieceCol, moved.pieceRow})) << c.action;
    }
}

// A hard drop stops one row above the resting place, and only a piece already on that row goes
// down the last step: 20 gives 21, 21 gives 22. A soft drop never takes that last step, so from 21
// it stays at 21.
TEST_F(MatchTest, DropsNeverLandThePiece)
{
    struct Case {
        DuelAction action;
        int fromRow;
        int toRow;
    };
    // Kind 1 spans three rows: on an empty board it rests at row 22.
    const Case cases[] = {
        {HardDrop1, 1, 21},
        {HardDrop1, 20, 21},
        {HardDrop1, 21, 22},
        {HardDrop1, 22, 22},
        {SoftDrop1, 19, 20},
        {SoftDrop1, 20, 21},
        {SoftDrop1, 21, 21},
    };
    for (const Case& c : cases) {
        SetUp();
        DuelSide& s = match.side(0);
        s.piece = shape(1);
        s.pieceRow = c.fromRow;
        held = {holding({c.action})};
        input();
        EXPECT_EQ(s.pieceRow, c.toRow) << c.action << " from " << c.fromRow;
        EXPECT_EQ(s.landings, 0);
        EXPECT_EQ(topRow(s.board), 0) << "nothing fixed";
    }
}

// A turn that does not fit is refused whole: piece, column and picture list stay as they were. One
// column further right the same turn succeeds.
TEST_F(MatchTest, TurnAgainstAWallStaysUnturned)
{
    DuelSide& s = match.side(0);
    s.piece = shape(6); // upright bar in box column 2
    s.pieceCol = 0; // against the left wall: lying it would need column 0
    held = {holding({Turn1})};
    EXPECT_TRUE(input().pictures.empty()) << "nothing to repaint";
    EXPECT_EQ(s.piece, shape(6));
    EXPECT_EQ(s.pieceCol, 0);
    s.pieceCol = 1;
    // The empty sample releases Turn1 first. Without it the second Turn1 would continue the
    // earlier press and do nothing.
    held = {holding({}), holding({Turn1})};
    input();
    input();
    EXPECT_EQ(s.piece, turnPiece(shape(6)));
}

} // namespace
