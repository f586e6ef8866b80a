// Gravity and landing: the two halves of a landing, rows, garbage, the penalty row, going out.
#include "duel/tests/MatchFixture.h"

#include <algorithm>

using namespace duel;
using namespace duel::testing;

namespace {

// Lands an upright bar in a prepared gap and checks what the other side receives. Two, three and
// four removed rows send one, two and four rows of garbage. None, one or five send nothing, and
// then no sending cue is played.
TEST_F(MatchTest, LandingSendsGarbageByRowsRemoved)
{
    struct Case {
        int fullRows; // rows the bar completes at once
        bool pendingGarbage; // a full row already waiting above
        int garbage;
        std::vector<DuelCue> cues;
    };
    using C = DuelCue;
    // In the last row the bar completes four rows and the full row at 20 goes with them. That
    // makes five, which is not the four-row case, so the marker stays where it is.
    const std::vector<Case> cases = {
        {0, false, 0, {C::Landing}},
        {1, false, 0, {C::Landing, C::RowRemoved}},
        {2, false, 1, {C::Landing, C::RowRemoved, C::RowRemoved, C::GarbageSent}},
        {3, false, 2, {C::Landing, C::RowRemoved, C::RowRemoved, C::RowRemoved, C::GarbageSent}},
        {4, false, 4,
            {C::Landing, C::RowRemoved, C::RowRemoved, C::RowRemoved, C::RowRemoved, C::FourRowsSent}},
        {4, true, 0, {C::Landing, C::RowRemoved, C::RowRemoved, C::RowRemoved, C::RowRemoved, C::RowRemoved}},
    };
    for (const Case& c : cases) {
        SetUp();
        DuelSide& s = match.side(0);
        DuelSide& o = match.side(1);
        // The bar rests in column 1 on rows 21..24; the lowest fullRows rows miss only that column.
        s.piece = shape(6);
        s.pieceCol = 0;
        s.pieceRow = 21;
        // With fullRows at 2, rows 23 and 24 miss only column 1 and become full. Rows 21 and 22
        // also miss column 9, so the bar leaves them incomplete.
        for (int r = 21; r <= 24; ++r)
            fillRow(s.board, r,
                r > 24 - c.fullRows ? std::initializer_list<int> {1} : std::initializer_list<int> {1, 9});
        if (c.pendingGarbage)
            fillRow(s.board, 20);
        // Garbage enters from below and lifts the stack, so four rows move this block from row 20
        // to 16.
        o.board.set(5, 20, true); // a marker whose rise shows the garbage
        gravity(0);
        EXPECT_EQ(cues, c.cues) << c.fullRows << " rows";
        EXPECT_TRUE(o.board.filled(5, 20 - c.garbage)) << c.fullRows << " rows";
        EXPECT_FALSE(o.isOut);
        // A first entry of 0 means that no full row is left.
        EXPECT_EQ(listFullRows(s.board)[0], 0);
        EXPECT_EQ(s.pieceRow, 1);
        EXPECT_EQ(s.pieceCol, 8);
    }
}

// The two rows completed here would send one garbage row, but the receiver's stack already reaches
// row 4. The receiver goes out instead, its board untouched, and the match stops with the outcome
// pending.
TEST_F(MatchTest, GarbageWithoutRoomPutsTheReceiverOut)
{
    DuelSide& s = match.side(0);
    DuelSide& o = match.side(1);
    o.board.set(5, 4, true); // a stack of 21 rows: no room for even one more
    s.piece = shape(6);
    s.pieceCol = 0;
    s.pieceRow = 21;
    for (int r = 21; r <= 24; ++r)
        fillRow(s.board, r, r >= 23 ? std::initializer_list<int> {1} : std::initializer_list<int> {1, 9});
    // Comparing with a copy of the whole board shows that no part of the rise took place.
    const DuelBoard before = o.board;
    gravity(0);
    EXPECT_TRUE(o.isOut);
    EXPECT_FALSE(s.isOut);
    EXPECT_EQ(o.board, before);
    EXPECT_FALSE(match.running());
    EXPECT_TRUE(match.timerWanted(MatchTimer::Outcome));
    EXPECT_FALSE(playTimersWanted());
    EXPECT_EQ(std::count(cues.begin(), cues.end(), DuelCue::GarbageSent), 0) << "no cue without the rows";
    EXPECT_EQ(s.pieceRow, 1) << "the landing side still brings its next piece";
}

// The eighth landing makes the lead 8 to 0. The lagging side gets a row and the counts become 6
// and 4, a lead of two, so six more landings are needed to reach eight again: 12 to 4.
TEST_F(MatchTest, PenaltyRowForEightLandingsAhead)
{
    DuelSide& s = match.side(0);
    DuelSide& o = match.side(1);
    o.board.set(5, 24, true);
    s.landings = 7;
    o.landings = 0;
    restBarAt(0, 10);
    gravity(0);
    EXPECT_EQ(topRow(o.board), 23) << "one scrambled row under the old stack";
    EXPECT_TRUE(o.board.filled(5, 23));
    EXPECT_EQ(s.landings, 6);
    EXPECT_EQ(o.landings, 4);
    // Six further unanswered landings bring the next one.
    for (int i = 0; i < 5; ++i) {
        // Every round puts its bar in the same place, so the previous bar and its support have to
        // go first. After these five rounds the counts are 11 and 4, one short of the next penalty
        // row.
        clearBoard(s.board);
        restBarAt(0, 10);
        gravity(0);
    }
    EXPECT_EQ(topRow(o.board), 23);
    clearBoard(s.board);
    restBarAt(0, 10);
    gravity(0);
    EXPECT_EQ(topRow(o.board), 22);
    EXPECT_EQ(s.landings, 6);
    EXPECT_EQ(o.landings, 4);
}

// The penalty is settled before the piece is fixed. When the lagging side has no room for the row
// it goes out, and the landing stops there with the bar not yet in the board.
TEST_F(MatchTest, PenaltyWithoutRoomPutsTheLaggingSideOut)
{
    DuelSide& s = match.side(0);
    DuelSide& o = match.side(1);
    o.board.set(5, 4, true); // 21 rows
    s.landings = 7;
    restBarAt(0, 10);
    gravity(0);
    EXPECT_TRUE(o.isOut);
    EXPECT_FALSE(s.board.filled(1, 10)) << "the tick ends before fixing the piece";
}

// Row 3 is the lowest resting row that puts a side out, and row 4 the first that lets play go on.
// An out side neither fixes its piece nor removes rows.
TEST_F(MatchTest, RestingAtRowThreeOrAboveGoesOut)
{
    struct Case {
        int row;
        bool out;
    };
    for (const Case& c : {Case {1, true}, Case {3, true}, Case {4, false}}) {
        SetUp();
        DuelSide& s = match.side(0);
        restBarAt(0, c.row);
        fillRow(s.board, c.row + 3, {1}); // a full row if the piece were fixed
        match.side(1).board.set(5, 20, true);
        gravity(0);
        EXPECT_EQ(s.isOut, c.out) << c.row;
        // For row 4 the bar fills rows 4 to 7 and completes row 7. Removing that row shifts the
        // rest of the bar down, so column 1 of row 7 is filled again by the cell from row 6.
        EXPECT_EQ(s.board.filled(1, c.row + 3), !c.out) << "fixed only when not out, row " << c.row;
        EXPECT_EQ(match.side(1).board.filled(5, 20), true) << "no garbage from an out side";
        EXPECT_EQ(match.running(), !c.out);
        EXPECT_EQ(std::count(cues.begin(), cues.end(), DuelCue::RowRemoved), c.out ? 0 : 1);
    }
}

// A resting piece is sampled twice within one gravity tick, so the player can still move it before
// it is fixed. From column 8 two left samples bring it to 6. A piece with room below is not
// sampled at all.
TEST_F(MatchTest, GravityRunsAnInputTickBeforeLanding)
{
    DuelSide& s = match.side(0);
    s.piece = shape(1);
    s.pieceRow = 22; // resting
    // The first sample (step 1) moves it left; the landing's own input tick moves it again.
    held = {holding({Left1}), holding({Left1})};
    gravity(0);
    EXPECT_EQ(samples, 2);
    EXPECT_TRUE(s.board.filled(6, 22)) << "fixed where the input left it, two columns left";
    EXPECT_EQ(s.landings, 1);

    s.piece = shape(1);
    s.pieceRow = 5;
    samples = 0;
    gravity(0);
    EXPECT_EQ(samples, 0) << "a piece that can fall samples nothing";
    EXPECT_EQ(s.pieceRow, 6);
}

// An ordinary fall yields a single step picture and no full board picture. The picture carries the
// piece at its new row, one below the entry row.
TEST_F(MatchTest, AFallingStepPaintsOnlyAroundThePiece)
{
    DuelSide& s = match.side(0);
    // A block away from the piece gives the board comparison something to match besides an empty
    // field.
    s.board.set(3, 20, true);
    const MatchUpdate update = gravity(0);
    ASSERT_EQ(update.pictures.size(), 1u);
    const auto* step = std::get_if<PieceStepPicture>(&update.pictures[0]);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->side, 0);
    EXPECT_EQ(step->board, s.board);
    EXPECT_EQ(step->piece, (PlacedPiece {s.piece, EntryCol, EntryRow + 1}));
    EXPECT_TRUE(update.cues.empty());
}

// Drives the two halves by hand. gravityTick counts the landing and returns its cue, but leaves
// the board and the piece alone. finishLanding then fixes the piece and brings the next one.
TEST_F(MatchTest, LandingHalvesAroundTheWindowsEventProcessing)
{
    DuelSide& s = match.side(0);
    restBarAt(0, 10);
    // One empty sample for each of the two input ticks a landing runs, so the bar stays where it
    // was put.
    held = {holding({}), holding({})};
    GravityStep first = match.gravityTick(0, sampler);
    ASSERT_TRUE(first.landing);
    EXPECT_EQ(first.update.cues, std::vector<DuelCue> {DuelCue::Landing}) << "played before the wait";
    EXPECT_EQ(s.landings, 1);
    EXPECT_FALSE(s.board.filled(1, 10)) << "fixed only in the second half";
    EXPECT_EQ(s.pieceRow, 10);

    // Saved now because finishLanding makes this the current piece and puts a new one in
    // nextPiece.
    const DuelPiece next = s.nextPiece;
    const MatchUpdate rest = match.finishLanding(*first.landing);
    EXPECT_TRUE(s.board.filled(1, 10));
    // The board with the landed piece fixed in it, then the preview.
    ASSERT_EQ(rest.pictures.size(), 2u);
    const auto* board = std::get_if<BoardPicture>(&rest.pictures[0]);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->board, s.board);
    EXPECT_FALSE(board->piece);
    const auto* preview = std::get_if<PreviewPicture>(&rest.pictures[1]);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->piece, s.nextPiece);
    EXPECT_EQ(s.piece, next);
}

// Two completed rows send one row to the empty board of side(1), where it lies at row 24. The
// pictures come in a fixed order: the receiver's board first, then the landing side's own.
TEST_F(MatchTest, GarbagePaintsTheReceiversBoardAfterTheRise)
{
    DuelSide& s = match.side(0);
    s.piece = shape(6);
    s.pieceCol = 0;
    s.pieceRow = 21;
    for (int r = 21; r <= 24; ++r)
        fillRow(s.board, r, r >= 23 ? std::initializer_list<int> {1} : std::initializer_list<int> {1, 9});
    const MatchUpdate update = gravity(0);
    std::vector<int> boardsPainted;
    for (const MatchPicture& picture : update.pictures)
        if (const auto* b = std::get_if<BoardPicture>(&picture)) {
            boardsPainted.push_back(b->side);
            if (b->side == 1) {
                EXPECT_EQ(b->board, match.side(1).board);
                EXPECT_EQ(topRow(b->board), 24) << "one garbage row";
            }
        }
    EXPECT_EQ(boardsPainted, (std::vector<int> {1, 0}));
}

// Only row 24 is completed. Its removal moves the bar's other three cells from rows 21 to 23 down
// to 22 to 24. A picture that still drew the piece at its landing place would show a cell at row
// 21 that the board no longer has.
TEST_F(MatchTest, ALandingThatRemovesRowsLeavesNoImageOfThePieceAbove)
{
    DuelSide& s = match.side(0);
    s.piece = shape(6);
    s.pieceCol = 0;
    s.pieceRow = 21;
    for (int r = 21; r <= 24; ++r)
        fillRow(s.board, r, r == 24 ? std::initializer_list<int> {1} : std::initializer_list<int> {1, 9});
    const MatchUpdate update = gravity(0);
    // Ends up at the last board picture of side(0), the one that stays on screen. It points into
    // update.pictures, so update has to outlive it.
    const BoardPicture* own = nullptr;
    for (const MatchPicture& picture : update.pictures)
        if (const auto* b = std::get_if<BoardPicture>(&picture); b && b->side == 0)
            own = b;
    ASSERT_TRUE(own);
    EXPECT_EQ(own->board, s.board);
    EXPECT_FALSE(own->board.filled(1, 21)) << "the bar's top moved down with the rows";
    EXPECT_FALSE(own->piece) << "nothing drawn over the shifted rows";
}

} // namespace
