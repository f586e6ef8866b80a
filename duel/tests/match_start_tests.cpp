// A match's start and the shared piece sequence.
#include "duel/tests/MatchFixture.h"

using namespace duel;
using namespace duel::testing;

namespace {

// Equal pieces on both sides are not enough, since two empty ones would also match. The comparison
// with a default DuelPiece rules that out.
TEST_F(MatchTest, StartGivesBothSidesTheSamePiecesAndRunsTheTimers)
{
    EXPECT_EQ(match.side(0).piece, match.side(1).piece);
    EXPECT_EQ(match.side(0).nextPiece, match.side(1).nextPiece);
    EXPECT_NE(match.side(0).piece, DuelPiece {});
    for (int s : {0, 1}) {
        EXPECT_EQ(match.side(s).pieceCol, 8);
        EXPECT_EQ(match.side(s).pieceRow, 1);
        EXPECT_EQ(match.side(s).queuePos, 1);
        EXPECT_TRUE(match.side(s).pieceInPlay);
    }
    EXPECT_TRUE(match.running());
    for (MatchTimer t : {MatchTimer::PlayerOneGravity, MatchTimer::QueueFill, MatchTimer::PlayerTwoGravity,
             MatchTimer::TallyColors, MatchTimer::Input})
        EXPECT_TRUE(match.timerWanted(t));
    EXPECT_FALSE(match.timerWanted(MatchTimer::Outcome));
    EXPECT_TRUE(match.pauseOffered());
}

TEST(MatchStart, NoTimerBeforeTheFirstStart)
{
    CountingRandom random;
    DuelMatch match(random);
    for (MatchTimer t : {MatchTimer::PlayerOneGravity, MatchTimer::PlayerTwoGravity, MatchTimer::Input,
             MatchTimer::QueueFill, MatchTimer::TallyColors, MatchTimer::Outcome})
        EXPECT_FALSE(match.timerWanted(t));
}

// A start returns everything needed to draw the match: an empty board with the piece at its entry
// place and a preview, each for side(0) before side(1).
TEST(MatchStart, PaintsBothBoardsWithTheirPieceAndBothPreviews)
{
    CountingRandom random;
    DuelMatch match(random);
    const MatchUpdate update = match.start();
    std::vector<int> boards, previews;
    for (const MatchPicture& picture : update.pictures) {
        if (const auto* b = std::get_if<BoardPicture>(&picture)) {
            boards.push_back(b->side);
            EXPECT_EQ(b->board, clearedBoard());
            // Stops the test when the picture has no piece, since the next line dereferences it.
            ASSERT_TRUE(b->piece);
            EXPECT_EQ(*b->piece, (PlacedPiece {match.side(b->side).piece, EntryCol, EntryRow}));
        } else if (const auto* p = std::get_if<PreviewPicture>(&picture)) {
            previews.push_back(p->side);
            EXPECT_EQ(p->piece, match.side(p->side).nextPiece);
        }
    }
    EXPECT_EQ(boards, (std::vector<int> {0, 1}));
    EXPECT_EQ(previews, (std::vector<int> {0, 1}));
    EXPECT_TRUE(update.commandsChanged);
    EXPECT_TRUE(update.outcomeWordsChanged);
    EXPECT_FALSE(match.outcomeShown());
}

TEST(MatchStart, DrawsTheNextPieceFromASeedOfItsOwn)
{
    // Both pieces are drawn at once, within one reading of a clock that does not move.
    ClockSeededRandom frozen([] { return std::uint64_t(424242); });
    DuelMatch m(frozen);
    m.start();
    // If the clock reading alone decided the seed, both draws would give the same piece while the
    // clock stands still.
    EXPECT_NE(m.side(0).piece, m.side(0).nextPiece);
    EXPECT_EQ(m.side(1).nextPiece, m.side(0).nextPiece);
}

// Each side walks through the one queue with a position of its own. The n-th landing of either
// side therefore brings slot n as its next piece, however far ahead the other side is.
TEST_F(MatchTest, SidesGetTheSameSequenceAtDifferentPaces)
{
    std::vector<DuelPiece> seen[2];
    for (int s : {0, 1})
        seen[s].push_back(match.side(s).piece);
    // Side 1 lands three pieces for each of side 2's.
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 3; ++i) {
            landUntilNext(0);
            seen[0].push_back(match.side(0).nextPiece);
            // Emptying the board after each landing keeps the stack from growing until the side
            // goes out.
            clearBoard(match.side(0).board);
        }
        landUntilNext(1);
        seen[1].push_back(match.side(1).nextPiece);
        clearBoard(match.side(1).board);
    }
    // One opening piece plus 6 rounds of 3 landings makes 19, and one plus 6 makes 7. Entry 0 is
    // the opening piece and not a queue slot, so the comparison starts at 1.
    ASSERT_EQ(seen[0].size(), 19u);
    ASSERT_EQ(seen[1].size(), 7u);
    for (std::size_t n = 1; n < seen[1].size(); ++n) {
        EXPECT_EQ(seen[1][n], seen[0][n]) << "landing " << n;
        EXPECT_EQ(seen[1][n], match.queueSlot(int(n))) << "landing " << n << " brings slot " << n;
    }
}

// A landing takes the slot at the current position and then advances. From the last slot the
// position goes back to 1, not 0, because slots count from 1.
TEST_F(MatchTest, QueuePositionWrapsAfterTheLastSlot)
{
    match.side(0).queuePos = QueueSlots;
    restBarAt(0, 10);
    gravity(0);
    EXPECT_EQ(match.side(0).nextPiece, match.queueSlot(QueueSlots));
    EXPECT_EQ(match.side(0).queuePos, 1);
}

// The first tick fills slot 1, and after QueueSlots ticks the next slot would be 201. The timer is
// still wanted at that point: it takes one more tick to set the position back to 1 and stop the
// fill.
TEST(MatchStart, FillTickWritesSlotsAndStopsAfterTheLast)
{
    CountingRandom random;
    DuelMatch m(random);
    m.start();
    EXPECT_EQ(m.nextFillSlot(), 1);
    m.fillQueueTick();
    EXPECT_EQ(m.nextFillSlot(), 2);
    EXPECT_NE(m.queueSlot(1).kind, 0);
    for (int i = 2; i <= QueueSlots; ++i)
        m.fillQueueTick();
    EXPECT_EQ(m.nextFillSlot(), 201);
    EXPECT_TRUE(m.timerWanted(MatchTimer::QueueFill));
    m.fillQueueTick();
    EXPECT_EQ(m.nextFillSlot(), 1);
    EXPECT_FALSE(m.timerWanted(MatchTimer::QueueFill));
    m.start();
    EXPECT_TRUE(m.timerWanted(MatchTimer::QueueFill)) << "every start runs a fill";
    EXPECT_EQ(m.nextFillSlot(), 1);
}

} // namespace
