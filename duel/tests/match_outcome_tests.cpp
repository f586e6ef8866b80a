// Sides going out, the delayed outcome with its words and tallies, and starts that cut in.
#include "duel/tests/MatchFixture.h"

using namespace duel;
using namespace duel::testing;

namespace {

// A side that goes out while the other side's landing is half done does not cancel that landing.
// Both end up out, and the outcome counts for neither.
TEST_F(MatchTest, BothOutWithinOneLandingIsADraw)
{
    // Tallies that start above zero show that a draw leaves them alone and does not reset them.
    match.side(0).won = 2;
    match.side(1).lost = 3;
    // Rows 2 and 3 both lie in the zone that puts a resting side out.
    restBarAt(0, 2);
    restBarAt(1, 3);
    // Side 2's gravity tick runs inside side 1's landing, while the window processes events.
    gravity(0, [&] { gravity(1); });
    EXPECT_TRUE(match.side(0).isOut);
    EXPECT_TRUE(match.side(1).isOut);
    match.outcomeTick();
    const std::array<std::string_view, 4> draw = {"DRAW", "GAME", "DRAW", "GAME"};
    EXPECT_EQ(match.outcomeWords(), draw);
    EXPECT_EQ(match.side(0).won, 2);
    EXPECT_EQ(match.side(1).lost, 3);
    EXPECT_EQ(match.side(0).lost + match.side(1).won, 0);
}

// Sets the out flags directly instead of playing to them, then runs one outcome tick. The words
// come in pairs, the first two for side(0) and the last two for side(1).
TEST(MatchOutcome, Table)
{
    struct Case {
        bool out1, out2;
        std::array<std::string_view, 4> words;
        int won1, lost1, won2, lost2;
    };
    const Case cases[] = {
        {true, true, {"DRAW", "GAME", "DRAW", "GAME"}, 0, 0, 0, 0},
        {false, true, {"YOU", "WIN", "YOU", "LOSE"}, 1, 0, 0, 1},
        {true, false, {"YOU", "LOSE", "YOU", "WIN"}, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        // A new match for each row, since tallies survive a start and would add up from row to
        // row.
        CountingRandom random;
        DuelMatch m(random);
        m.start();
        m.side(0).isOut = c.out1;
        m.side(1).isOut = c.out2;
        const MatchUpdate update = m.outcomeTick();
        EXPECT_EQ(m.outcomeWords(), c.words);
        EXPECT_EQ(m.side(0).won, c.won1);
        EXPECT_EQ(m.side(0).lost, c.lost1);
        EXPECT_EQ(m.side(1).won, c.won2);
        EXPECT_EQ(m.side(1).lost, c.lost2);
        EXPECT_TRUE(m.outcomeShown());
        EXPECT_TRUE(update.outcomeWordsChanged && update.talliesChanged);
        EXPECT_EQ(update.cues, std::vector<DuelCue> {DuelCue::Outcome});
        EXPECT_FALSE(m.timerWanted(MatchTimer::Outcome));
        int emptyBoardsPainted = 0;
        for (const MatchPicture& picture : update.pictures) {
            const auto* b = std::get_if<BoardPicture>(&picture);
            // Adds 1 for a picture of an empty board without a piece. The null test comes first,
            // because pictures of other kinds give a null pointer here.
            emptyBoardsPainted += b && b->board == clearedBoard() && !b->piece;
        }
        EXPECT_EQ(emptyBoardsPainted, 2);
        for (int s : {0, 1}) {
            // With the flags cleared, a further outcome tick finds nobody out and changes nothing.
            EXPECT_FALSE(m.side(s).isOut);
            EXPECT_FALSE(m.side(s).pieceInPlay) << "no piece is drawn after the outcome";
            EXPECT_EQ(m.side(s).board, clearedBoard());
        }
    }
}

// With no side out the tick must leave a running match alone: no picture, no cue, and the pieces
// stay in play.
TEST_F(MatchTest, OutcomeTickWithNobodyOutDoesNothing)
{
    const MatchUpdate update = match.outcomeTick();
    EXPECT_TRUE(update.pictures.empty() && update.cues.empty());
    EXPECT_FALSE(match.outcomeShown());
    EXPECT_TRUE(match.running());
    EXPECT_TRUE(match.side(0).pieceInPlay);
}

// A new start between a side going out and the outcome tick cancels that outcome. Nobody's tally
// changes, and the tallies from before are kept.
TEST_F(MatchTest, StartWithinTheOutcomeDelayDropsTheOutcome)
{
    match.side(0).won = 4;
    restBarAt(1, 2);
    gravity(1);
    ASSERT_TRUE(match.side(1).isOut);
    ASSERT_TRUE(match.timerWanted(MatchTimer::Outcome));
    match.start();
    EXPECT_FALSE(match.timerWanted(MatchTimer::Outcome));
    EXPECT_FALSE(match.side(1).isOut);
    EXPECT_FALSE(match.outcomeShown());
    match.outcomeTick(); // a tick already on its way does nothing
    EXPECT_FALSE(match.outcomeShown());
    EXPECT_EQ(match.side(0).won, 4);
    EXPECT_EQ(match.side(1).lost, 0);
    EXPECT_TRUE(match.running());
    // The next match's outcome depends on that match alone.
    restBarAt(0, 3);
    gravity(0);
    match.outcomeTick();
    // Only the second match counts. Had the dropped outcome been applied as well, side(1) would
    // have a loss here.
    EXPECT_EQ(match.side(0).lost, 1);
    EXPECT_EQ(match.side(1).won, 1);
    EXPECT_EQ(match.side(1).lost, 0);
}

// The callback runs between the two halves of the landing. The second half must notice that its
// match is gone and leave every field of the new one as the start set it.
TEST_F(MatchTest, StartDuringALandingsMessageProcessingEndsThatLanding)
{
    // F3 or F5 handled while a landing processes pending messages: the landing belonged to the
    // old match and must not put the new match's side out or fix its piece into the new board.
    struct Case {
        const char* name;
        bool replay;
    };
    for (const Case& c : {Case {"Start", false}, Case {"Replay", true}}) {
        SetUp();
        match.side(0).won = 3;
        restBarAt(0, 10);
        gravity(0, [&] { c.replay ? match.replay() : match.start(); });
        const DuelSide& s = match.side(0);
        EXPECT_FALSE(s.isOut) << c.name;
        EXPECT_TRUE(match.running()) << c.name;
        EXPECT_FALSE(match.timerWanted(MatchTimer::Outcome)) << c.name;
        // Zero means no filled cell at all, so the block that supported the old bar is gone too.
        EXPECT_EQ(topRow(s.board), 0) << c.name << ": the new board stays empty";
        EXPECT_EQ(s.pieceCol, EntryCol) << c.name;
        EXPECT_EQ(s.pieceRow, EntryRow) << c.name;
        EXPECT_EQ(s.queuePos, 1) << c.name;
        EXPECT_EQ(s.landings, 0) << c.name;
        // Both sides still hold the first piece of the new match. A landing carried through would
        // have moved side(0) on to its next piece and its queue position to 2.
        EXPECT_EQ(s.piece, match.side(1).piece) << c.name;
        // This is where the two commands differ: a start keeps the three wins, a replay zeroes
        // them.
        EXPECT_EQ(s.won, c.replay ? 0 : 3) << c.name;
    }
}

// The update reports changed tallies for a replay only, so a plain start gives no reason to write
// them again.
TEST_F(MatchTest, ReplayZeroesTheTalliesThenStarts)
{
    match.side(0).won = 3;
    match.side(1).lost = 3;
    match.side(1).won = 1;
    const MatchUpdate update = match.replay();
    for (int s : {0, 1}) {
        EXPECT_EQ(match.side(s).won, 0);
        EXPECT_EQ(match.side(s).lost, 0);
    }
    EXPECT_TRUE(update.talliesChanged);
    EXPECT_FALSE(match.start().talliesChanged) << "a start keeps them";
    EXPECT_TRUE(match.running());
}

TEST(TallyText, WonAndLost)
{
    EXPECT_EQ(tallyText(true, 0), "won  0");
    EXPECT_EQ(tallyText(false, 12), "lost  12");
}

// Checks 500 colours channel by channel, with both limits included. The last check makes sure that
// nothing is set above the three 8-bit channels.
TEST(TallyColor, EachChannelFromFiftyTo254)
{
    CountingRandom random;
    for (int i = 0; i < 500; ++i) {
        const platform::TColor c = randomTallyColor(random);
        for (int v : {platform::redOf(c), platform::greenOf(c), platform::blueOf(c)}) {
            EXPECT_GE(v, 50);
            EXPECT_LE(v, 254);
        }
        EXPECT_EQ(c >> 24, 0u);
    }
}

} // namespace
