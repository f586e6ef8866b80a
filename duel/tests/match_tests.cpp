/*
 * Tests DuelMatch through a fake host that records what the match asks for: timers, cues,
 * repaints, and changes of the pause state, the outcome words and the tallies. The fixture fills
 * the piece queue, starts a match and releases all inputs; a test then places pieces and blocks
 * directly and calls the gravity, input or outcome tick itself, so no real timer is involved.
 * Inputs come from a scripted list, one entry per sample. A one-time hook lets a test act in the
 * middle of a landing, when the match has the host process pending events. The last tests cover
 * cue playback and the tally texts and colours.
 */
#include "duel/Cues.h"
#include "duel/DuelMatch.h"
#include "platform/media/MediaTestHooks.h"
#include "platform/media/SoundCue.h"
#include "platform/testing/TestSupport.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace duel;

namespace {

// Counts its draws through a fixed cycle, so every piece differs from its neighbours.
class CountingRandom : public DuelRandom {
public:
    // Does nothing, so the count goes on across reseeds. Starting again would give the same piece
    // at each draw that reseeds first.
    void reseed() override { }
    // For n = 7 the draws are 3, 1, 6, 4, 2, 0, 5 and then 3 again. Neighbours differ as long as n
    // is not 5 or 1; with n = 5 each draw would be 3.
    int uniform(int n) override { return (next_++ * 5 + 3) % n; }

private:
    int next_ = 0;
};

// Keeps each request of the match in a public field for the tests to read. Flags hold the latest
// value and counters only grow, so a test that needs a count from zero resets it or compares with
// an earlier reading.
class FakeHost : public MatchHost {
public:
    void setTimerEnabled(MatchTimer t, bool on) override { timers[t] = on; }
    void playCue(DuelCue cue) override { cues.push_back(cue); }
    PieceDrawer& boardDrawer(int) override { return drawer; }
    void repaintBoard(int side) override { ++boardRepaints[side]; }
    void repaintPreview(int side) override { ++previewRepaints[side]; }
    void processPendingEvents() override
    {
        if (onProcessPendingEvents) {
            // The hook is taken out and cleared before it runs. It may start another gravity tick,
            // whose landing comes back here, and would otherwise call itself again without end.
            // The explicit reset is needed because a moved-from std::function need not be empty.
            auto f = std::move(onProcessPendingEvents);
            onProcessPendingEvents = nullptr;
            f();
        }
    }
    // Hands out the script one entry per call. Once it is used up, each further sample reports all
    // inputs as released. The call is counted either way.
    HeldActions sampleInputs() override
    {
        ++samples;
        if (held.empty())
            return {};
        const HeldActions h = held.front();
        held.pop_front();
        return h;
    }
    void pauseStateChanged() override { ++pauseStateChanges; }
    void showOutcomeWords(bool visible) override { outcomeVisible = visible; }
    void showTallies() override { ++tallyWrites; }

    // A timer the match has never set counts as off. The count test comes first because at()
    // throws for a missing key.
    bool on(MatchTimer t) const { return timers.count(t) && timers.at(t); }

    // The match needs a drawer to refer to, but these tests look at the board and not at drawn
    // pixels. Both sides share this one.
    struct NullDrawer : PieceDrawer {
        void drawPieceAt(const DuelBoard&, const DuelPiece&, int, int) override { }
    } drawer;
    std::map<MatchTimer, bool> timers;
    std::vector<DuelCue> cues;
    std::map<int, int> boardRepaints, previewRepaints;
    // Runs once, at the next processing of events, and is empty afterwards. SetUp does not clear
    // it.
    std::function<void()> onProcessPendingEvents;
    std::deque<HeldActions> held;
    int samples = 0, tallyWrites = 0, pauseStateChanges = 0;
    bool outcomeVisible = false;
};

// Kinds count from 1 and the table from 0, so kind 6, the bar, is entry 5. Each call builds the
// table again and returns a copy that the test may change.
DuelPiece shape(int kind)
{
    ShapeTable s;
    buildShapes(s);
    return s[kind - 1];
}

// Starts with all actions released and sets the listed ones. An empty list is the sample that lets
// go of everything.
HeldActions holding(std::initializer_list<DuelAction> actions)
{
    HeldActions h {};
    for (DuelAction a : actions)
        h[a] = true;
    return h;
}

// Writes each column of the row, so a listed hole is emptied even if it was filled before. An
// empty list makes a full row.
void fillRow(DuelBoard& b, int row, std::initializer_list<int> holes)
{
    for (int c = 1; c <= FieldCols; ++c)
        b.set(c, row, std::find(holes.begin(), holes.end(), c) == holes.end());
}

// Scans downward and returns the first row with a filled cell. Rows count from 1, which leaves 0
// free to mean an empty board.
int topRow(const DuelBoard& b)
{
    for (int r = 1; r <= FieldRows; ++r)
        for (int c = 1; c <= FieldCols; ++c)
            if (b.filled(c, r))
                return r;
    return 0;
}

class MatchTest : public ::testing::Test {
protected:
    // gtest calls this before each test, and table tests call it again for each row. It does not
    // reset the tallies, the sample counter or the hook, so tests that depend on those set them.
    void SetUp() override
    {
        // Fills the queue before the start, so that landings find real pieces in the slots.
        for (int i = 0; i < QueueSlots; ++i)
            match.fillQueueTick();
        match.start();
        // The same match object serves several table rows: let go of every input first.
        host.held.clear();
        // With the script empty this tick sees all inputs released. Otherwise a turn held at the
        // end of one row would make the first press of the next look like the same press.
        match.inputTick();
        // Leaves only the cues of the test itself, which some tests compare as a whole list.
        host.cues.clear();
    }

    // Puts side s's piece where it cannot fall further: the bar upright in board column 1.
    void restBarAt(int side, int row)
    {
        DuelSide& s = match.side(side);
        s.piece = shape(6);
        s.pieceCol = 0;
        s.pieceRow = row;
        // The bar covers four rows, so at row 10 it fills 10 to 13 and needs a block at 14. At row
        // 21 it already stands on the floor and no block is set.
        if (row + 4 <= FieldRows)
            s.board.set(1, row + 4, true);
    }

    int landUntilNext(int side)
    {
        // Gravity until the side lands once; returns the ticks it took.
        const int before = match.side(side).landings;
        int ticks = 0;
        // Looks for any change of the count, not for one more, because the eighth landing of a
        // lead sets it to 6. The limit of 100 ends the loop if the side never lands, for instance
        // when it is out.
        while (match.side(side).landings == before && ticks < 100) {
            match.gravityTick(side);
            ++ticks;
        }
        return ticks;
    }

    // The match is built from the host and the random source, and members are constructed in the
    // order they are declared. Both must therefore stay above it.
    FakeHost host;
    CountingRandom random;
    DuelMatch match {host, random};
};

// Reads the timers as the host was told to set them. All run after a start except the outcome
// timer, which waits for a side to go out.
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
        EXPECT_TRUE(host.on(t));
    EXPECT_FALSE(host.on(MatchTimer::Outcome));
    EXPECT_TRUE(match.pauseOffered());
}

// Needs the clock-based source instead of the counting one, whose draws differ whatever the seed.
// Hence a match and a host of its own.
TEST_F(MatchTest, StartDrawsTheNextPieceFromASeedOfItsOwn)
{
    // Both pieces are drawn at once, within one reading of a clock that does not move.
    ClockSeededRandom frozen([] { return std::uint64_t(424242); });
    FakeHost h;
    DuelMatch m(h, frozen);
    m.start();
    EXPECT_NE(m.side(0).piece, m.side(0).nextPiece);
    EXPECT_EQ(m.side(1).nextPiece, m.side(0).nextPiece);
}

// Side(0) lands three times as often, yet both sides must meet the same pieces in the same order.
// Each landing's new nextPiece is recorded, so entry n belongs to landing n.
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
            // A cleared board lets the next piece fall freely, so the stack can never reach the
            // rows that put the side out.
            clearBoard(match.side(0).board);
        }
        landUntilNext(1);
        seen[1].push_back(match.side(1).nextPiece);
        clearBoard(match.side(1).board);
    }
    ASSERT_EQ(seen[0].size(), 19u);
    ASSERT_EQ(seen[1].size(), 7u);
    for (std::size_t n = 1; n < seen[1].size(); ++n) {
        EXPECT_EQ(seen[1][n], seen[0][n]) << "landing " << n;
        EXPECT_EQ(seen[1][n], match.queueSlot(int(n))) << "landing " << n << " brings slot " << n;
    }
}

// Setting the position directly saves playing through the whole queue. The landing must use the
// last slot before it wraps, so both the piece and the new position are checked.
TEST_F(MatchTest, QueuePositionWrapsAfterTheLastSlot)
{
    match.side(0).queuePos = QueueSlots;
    restBarAt(0, 10);
    match.gravityTick(0);
    EXPECT_EQ(match.side(0).nextPiece, match.queueSlot(QueueSlots));
    EXPECT_EQ(match.side(0).queuePos, 1);
}

// One call of gravityTick runs a whole landing here: cues, row removal, garbage for the other side
// and the next piece. The marker on the other board shows how many rows arrived.
TEST_F(MatchTest, LandingSendsGarbageByRowsRemoved)
{
    struct Case {
        int fullRows; // rows the bar completes at once
        bool pendingGarbage; // a full row already waiting above
        int garbage;
        std::vector<DuelCue> cues;
    };
    using C = DuelCue;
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
        // With fullRows at 3, rows 22 to 24 lack only the bar's column, while row 21 keeps a
        // second hole in column 9 and stays.
        for (int r = 21; r <= 24; ++r)
            fillRow(s.board, r,
                r > 24 - c.fullRows ? std::initializer_list<int> {1} : std::initializer_list<int> {1, 9});
        if (c.pendingGarbage)
            fillRow(s.board, 20, {});
        o.board.set(5, 20, true); // a marker whose rise shows the garbage
        match.gravityTick(0);
        EXPECT_EQ(host.cues, c.cues) << c.fullRows << " rows";
        EXPECT_TRUE(o.board.filled(5, 20 - c.garbage)) << c.fullRows << " rows";
        EXPECT_FALSE(o.isOut);
        EXPECT_EQ(listFullRows(s.board)[0], 0);
        EXPECT_EQ(s.pieceRow, 1);
        // Row 1 and column 8 are the entry place, so the next piece has already replaced the bar.
        EXPECT_EQ(s.pieceCol, 8);
    }
}

// Garbage is all or nothing: without room for the full amount no row is added and no cue is
// played. The sender is not affected and goes on to its next piece, though the match has stopped.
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
    const DuelBoard before = o.board;
    match.gravityTick(0);
    EXPECT_TRUE(o.isOut);
    EXPECT_FALSE(s.isOut);
    EXPECT_EQ(o.board, before);
    EXPECT_FALSE(match.running());
    EXPECT_TRUE(host.on(MatchTimer::Outcome));
    EXPECT_FALSE(host.on(MatchTimer::PlayerOneGravity) || host.on(MatchTimer::PlayerTwoGravity)
        || host.on(MatchTimer::Input));
    // Counts this one cue instead of comparing the whole list, since only its absence matters
    // here.
    EXPECT_EQ(std::count(host.cues.begin(), host.cues.end(), DuelCue::GarbageSent), 0)
        << "no cue without the rows";
    EXPECT_EQ(s.pieceRow, 1) << "the landing side still brings its next piece";
}

// The block on the other board starts at row 24 and rises by one for each penalty row, to 23 and
// then 22. That makes topRow a counter of the rows received.
TEST_F(MatchTest, PenaltyRowForEightLandingsAhead)
{
    DuelSide& s = match.side(0);
    DuelSide& o = match.side(1);
    o.board.set(5, 24, true);
    s.landings = 7;
    o.landings = 0;
    restBarAt(0, 10);
    match.gravityTick(0);
    EXPECT_EQ(topRow(o.board), 23) << "one scrambled row under the old stack";
    EXPECT_TRUE(o.board.filled(5, 23));
    EXPECT_EQ(s.landings, 6);
    EXPECT_EQ(o.landings, 4);
    // Six further unanswered landings bring the next one.
    for (int i = 0; i < 5; ++i) {
        clearBoard(s.board);
        restBarAt(0, 10);
        match.gravityTick(0);
    }
    EXPECT_EQ(topRow(o.board), 23);
    clearBoard(s.board);
    restBarAt(0, 10);
    match.gravityTick(0);
    EXPECT_EQ(topRow(o.board), 22);
    EXPECT_EQ(s.landings, 6);
    EXPECT_EQ(o.landings, 4);
}

// The lagging side is the one that goes out, though it is the other side's piece that lands. The
// landing ends at that point, so cell (1, 10), the top of the bar, stays empty.
TEST_F(MatchTest, PenaltyWithoutRoomPutsTheLaggingSideOut)
{
    DuelSide& s = match.side(0);
    DuelSide& o = match.side(1);
    o.board.set(5, 4, true); // 21 rows
    s.landings = 7;
    restBarAt(0, 10);
    match.gravityTick(0);
    EXPECT_TRUE(o.isOut);
    EXPECT_FALSE(s.board.filled(1, 10)) << "the tick ends before fixing the piece";
}

// Tries both sides of the limit with a row that the bar would complete. Whether that row is
// removed tells if the landing was carried through.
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
        // The bar's lowest cell lies at row + 3. For row 4 that is row 7, above the supporting
        // block at row 8.
        fillRow(s.board, c.row + 3, {1}); // a full row if the piece were fixed
        match.side(1).board.set(5, 20, true);
        match.gravityTick(0);
        EXPECT_EQ(s.isOut, c.out) << c.row;
        EXPECT_EQ(s.board.filled(1, c.row + 3), !c.out) << "fixed only when not out, row " << c.row;
        EXPECT_EQ(match.side(1).board.filled(5, 20), true) << "no garbage from an out side";
        EXPECT_EQ(match.running(), !c.out);
        EXPECT_EQ(std::count(host.cues.begin(), host.cues.end(), DuelCue::RowRemoved), c.out ? 0 : 1);
    }
}

// The hook lands side(1) while side(0) is in the middle of its own landing. Side(0) must still go
// out afterwards, though the match has already stopped.
TEST_F(MatchTest, BothOutWithinOneLandingIsADraw)
{
    match.side(0).won = 2;
    match.side(1).lost = 3;
    restBarAt(0, 2);
    restBarAt(1, 3);
    // Side 2's gravity tick runs inside side 1's message processing.
    host.onProcessPendingEvents = [&] { match.gravityTick(1); };
    match.gravityTick(0);
    EXPECT_TRUE(match.side(0).isOut);
    EXPECT_TRUE(match.side(1).isOut);
    match.outcomeTick();
    const std::array<std::string_view, 4> draw = {"DRAW", "GAME", "DRAW", "GAME"};
    EXPECT_EQ(match.outcomeWords(), draw);
    EXPECT_EQ(match.side(0).won, 2);
    EXPECT_EQ(match.side(1).lost, 3);
    // Neither a loss for side(0) nor a win for side(1) may come out of a draw. Both start at 0, so
    // their sum shows it.
    EXPECT_EQ(match.side(0).lost + match.side(1).won, 0);
}

// Gives each row its own host and match, because tallies carry over from one start to the next.
// The out flags are set by hand, so only the outcome tick itself is tested.
TEST_F(MatchTest, OutcomeTable)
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
        FakeHost h;
        DuelMatch m(h, random);
        m.start();
        m.side(0).isOut = c.out1;
        m.side(1).isOut = c.out2;
        // Drops whatever the start may have played, so that the outcome cue must be the only one.
        h.cues.clear();
        m.outcomeTick();
        EXPECT_EQ(m.outcomeWords(), c.words);
        EXPECT_EQ(m.side(0).won, c.won1);
        EXPECT_EQ(m.side(0).lost, c.lost1);
        EXPECT_EQ(m.side(1).won, c.won2);
        EXPECT_EQ(m.side(1).lost, c.lost2);
        EXPECT_TRUE(h.outcomeVisible);
        EXPECT_EQ(h.cues, std::vector<DuelCue> {DuelCue::Outcome});
        EXPECT_FALSE(h.on(MatchTimer::Outcome));
        for (int s : {0, 1}) {
            EXPECT_FALSE(m.side(s).isOut);
            EXPECT_FALSE(m.side(s).pieceInPlay) << "no piece is drawn after the outcome";
            DuelBoard cleared;
            clearBoard(cleared);
            EXPECT_EQ(m.side(s).board, cleared);
        }
    }
}

// A start must undo all that a side going out has set up: the timer, the flag and the words. A
// late outcome tick then finds nobody out, and the new match ends on its own result.
TEST_F(MatchTest, StartWithinTheOutcomeDelayDropsTheOutcome)
{
    match.side(0).won = 4;
    restBarAt(1, 2);
    match.gravityTick(1);
    ASSERT_TRUE(match.side(1).isOut);
    ASSERT_TRUE(host.on(MatchTimer::Outcome));
    match.start();
    EXPECT_FALSE(host.on(MatchTimer::Outcome));
    EXPECT_FALSE(match.side(1).isOut);
    EXPECT_FALSE(host.outcomeVisible);
    match.outcomeTick(); // a tick already on its way does nothing
    EXPECT_FALSE(host.outcomeVisible);
    EXPECT_EQ(match.side(0).won, 4);
    EXPECT_EQ(match.side(1).lost, 0);
    EXPECT_TRUE(match.running());
    // The next match's outcome depends on that match alone.
    restBarAt(0, 3);
    match.gravityTick(0);
    match.outcomeTick();
    EXPECT_EQ(match.side(0).lost, 1);
    EXPECT_EQ(match.side(1).won, 1);
    EXPECT_EQ(match.side(1).lost, 0);
}

// The restart comes from inside gravityTick, so the landing resumes with a match that is no longer
// its own. The checks compare with the state right after a start: entry place, queue position 1,
// no landings.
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
        host.onProcessPendingEvents = [&] { c.replay ? match.replay() : match.start(); };
        match.gravityTick(0);
        const DuelSide& s = match.side(0);
        EXPECT_FALSE(s.isOut) << c.name;
        EXPECT_TRUE(match.running()) << c.name;
        EXPECT_FALSE(host.on(MatchTimer::Outcome)) << c.name;
        EXPECT_EQ(topRow(s.board), 0) << c.name << ": the new board stays empty";
        EXPECT_EQ(s.pieceCol, EntryCol) << c.name;
        EXPECT_EQ(s.pieceRow, EntryRow) << c.name;
        EXPECT_EQ(s.queuePos, 1) << c.name;
        EXPECT_EQ(s.landings, 0) << c.name;
        // Side(1) has not landed, so equal pieces show that side(0) did not advance either.
        EXPECT_EQ(s.piece, match.side(1).piece) << c.name;
        EXPECT_EQ(s.won, c.replay ? 0 : 3) << c.name;
    }
}

// All three tallies that are not zero must go. The number of tally writes is left open, since one
// or more will do.
TEST_F(MatchTest, ReplayZeroesTheTalliesThenStarts)
{
    match.side(0).won = 3;
    match.side(1).lost = 3;
    match.side(1).won = 1;
    match.replay();
    for (int s : {0, 1}) {
        EXPECT_EQ(match.side(s).won, 0);
        EXPECT_EQ(match.side(s).lost, 0);
    }
    EXPECT_GE(host.tallyWrites, 1);
    EXPECT_TRUE(match.running());
}

// First pauses and continues a running match, then tries both commands on one that has ended. The
// bar resting at row 2 puts side(0) out and so ends it.
TEST_F(MatchTest, PauseAndContinueOnlyWhileRunning)
{
    match.pause();
    EXPECT_FALSE(host.on(MatchTimer::PlayerOneGravity) || host.on(MatchTimer::PlayerTwoGravity)
        || host.on(MatchTimer::Input));
    EXPECT_TRUE(host.on(MatchTimer::QueueFill) && host.on(MatchTimer::TallyColors))
        << "fill and colours go on";
    EXPECT_TRUE(match.paused());
    match.resume();
    EXPECT_TRUE(host.on(MatchTimer::PlayerOneGravity) && host.on(MatchTimer::PlayerTwoGravity)
        && host.on(MatchTimer::Input));
    EXPECT_FALSE(match.paused());

    restBarAt(0, 2);
    match.gravityTick(0);
    ASSERT_FALSE(match.running());
    for (const auto& command :
        {std::function<void()>([&] { match.pause(); }), std::function<void()>([&] { match.resume(); })}) {
        // Read before each command, so the check below shows that a refused command does not even
        // notify the host.
        const int changes = host.pauseStateChanges;
        command();
        EXPECT_FALSE(match.paused()) << "nothing changes after a side is out";
        EXPECT_TRUE(match.pauseOffered());
        EXPECT_FALSE(match.continueOffered());
        EXPECT_EQ(host.pauseStateChanges, changes);
        EXPECT_FALSE(host.on(MatchTimer::PlayerOneGravity));
    }
}

// What Pause and Continue offer, step by step: the two are not opposites.
TEST(MatchPauseState, FollowsTheCommands)
{
    // A match that has never been started, which the fixture cannot offer.
    FakeHost host;
    CountingRandom random;
    DuelMatch match(host, random);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool running, paused, pauseOffered, continueOffered;
    };
    // One match goes through all steps in turn, so a step cannot be moved or removed without
    // changing what the later ones expect. After a pause and a new start both commands are
    // offered, and Continue takes back only its own offer.
    const std::vector<Step> steps = {
        {"program start", [] {}, false, false, false, false},
        {"pause before the first start", [&] { match.pause(); }, false, false, false, false},
        {"continue before the first start", [&] { match.resume(); }, false, false, false, false},
        {"start", [&] { match.start(); }, true, false, true, false},
        {"pause", [&] { match.pause(); }, true, true, false, true},
        {"pause again", [&] { match.pause(); }, true, true, false, true},
        {"continue", [&] { match.resume(); }, true, false, true, false},
        {"pause, then start: both offered",
            [&] {
                match.pause();
                match.start();
            },
            true, false, true, true},
        {"continue from there", [&] { match.resume(); }, true, false, true, false},
        {"pause, then replay",
            [&] {
                match.pause();
                match.replay();
            },
            true, false, true, true},
        {"paused inside a landing that puts its side out",
            [&] {
                DuelSide& side = match.side(0);
                side.piece = shape(7); // the square, resting on a block at row 4
                side.pieceCol = 1;
                side.pieceRow = 2;
                side.board.set(1, 4, true);
                // Pauses while the landing waits for pending events, after the tick has begun but
                // before the side goes out. Set after the out, the pause would be refused and
                // paused() would stay false.
                host.onProcessPendingEvents = [&] { match.pause(); };
                match.gravityTick(0);
            },
            false, true, false, true},
        {"continue after the out", [&] { match.resume(); }, false, true, false, true},
        {"outcome", [&] { match.outcomeTick(); }, false, true, false, true},
        {"start", [&] { match.start(); }, true, false, true, true},
    };
    for (const Step& s : steps) {
        const int changes = host.pauseStateChanges;
        // Taken before the step runs, because act() changes both values.
        const bool pauseBefore = match.pauseOffered(), continueBefore = match.continueOffered();
        s.act();
        EXPECT_EQ(match.running(), s.running) << s.what;
        EXPECT_EQ(match.paused(), s.paused) << s.what;
        EXPECT_EQ(match.pauseOffered(), s.pauseOffered) << s.what;
        EXPECT_EQ(match.continueOffered(), s.continueOffered) << s.what;
        // Demands a notification only where an offer really changed; extra ones are allowed.
        if (pauseBefore != s.pauseOffered || continueBefore != s.continueOffered) {
            EXPECT_GT(host.pauseStateChanges, changes) << s.what << ": the menus are told";
        }
    }
}

// After the QueueSlots ticks the position is 201, one past the last slot, and the timer is still
// on. The next tick turns it off and sets the position to 1.
TEST_F(MatchTest, FillTickWritesSlotsAndStopsAfterTheLast)
{
    FakeHost h;
    DuelMatch m(h, random);
    m.start();
    EXPECT_EQ(m.nextFillSlot(), 1);
    m.fillQueueTick();
    EXPECT_EQ(m.nextFillSlot(), 2);
    EXPECT_NE(m.queueSlot(1).kind, 0);
    for (int i = 2; i <= QueueSlots; ++i)
        m.fillQueueTick();
    EXPECT_EQ(m.nextFillSlot(), 201);
    EXPECT_TRUE(h.on(MatchTimer::QueueFill));
    m.fillQueueTick();
    EXPECT_EQ(m.nextFillSlot(), 1);
    EXPECT_FALSE(h.on(MatchTimer::QueueFill));
}

// Input: which moves a script of samples makes.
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
    const std::vector<Case> cases = {
        {"left held three ticks", {left, left, left}, -3, 0},
        {"left pressed twice", {left, none, left}, -2, 0},
        {"turn held three ticks", {turn, turn, turn}, 0, 1},
        {"turn pressed twice", {turn, none, turn}, 0, 2},
        {"nothing", {none, none}, 0, 0},
        {"turn and left together", {holding({Turn1, Left1}), left}, -2, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        DuelSide& s = match.side(0);
        s.piece = shape(1);
        const DuelPiece start = s.piece;
        host.held.assign(c.samples.begin(), c.samples.end());
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            match.inputTick();
        EXPECT_EQ(s.pieceCol, 8 + c.colChange) << c.name;
        // Applies turnPiece as often as the script should have turned, starting from the piece
        // before the script. This spares writing out the cells of the turned shape.
        DuelPiece expected = start;
        for (int i = 0; i < c.turns; ++i)
            expected = turnPiece(expected);
        EXPECT_EQ(s.piece, expected) << c.name;
        EXPECT_EQ(match.side(1).pieceCol, 8) << c.name << ": the other side does not move";
    }
}

// Gives both sides the same shape, so one set of expectations serves either. Only the side the
// action belongs to may differ from column 8, row 1 and the unturned shape.
TEST_F(MatchTest, EachActionMovesItsOwnSide)
{
    struct Case {
        DuelAction action;
        int side;
        int dCol, dRow;
        bool turned;
    };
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
        host.held = {holding({c.action})};
        match.inputTick();
        for (int s : {0, 1}) {
            const bool mine = s == c.side;
            EXPECT_EQ(match.side(s).pieceCol, 8 + (mine ? c.dCol : 0)) << c.action;
            EXPECT_EQ(match.side(s).pieceRow, 1 + (mine ? c.dRow : 0)) << c.action;
            EXPECT_EQ(match.side(s).piece == shape(1), !(mine && c.turned)) << c.action;
        }
    }
}

// Landing is left to gravity: after any drop the count stays 0 and the board empty. Even the hard
// drop from row 22, where the piece already rests, only leaves it there.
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
        host.held = {holding({c.action})};
        match.inputTick();
        EXPECT_EQ(s.pieceRow, c.toRow) << c.action << " from " << c.fromRow;
        EXPECT_EQ(s.landings, 0);
        EXPECT_EQ(topRow(s.board), 0) << "nothing fixed";
    }
}

// At column 0 the box's second column is board column 1, so box column 1 falls outside the board.
// At column 1 the whole lying bar fits and the turn goes through.
TEST_F(MatchTest, TurnAgainstAWallStaysUnturned)
{
    DuelSide& s = match.side(0);
    s.piece = shape(6); // upright bar in box column 2
    s.pieceCol = 0; // against the left wall: lying it would need column 0
    host.held = {holding({Turn1})};
    match.inputTick();
    EXPECT_EQ(s.piece, shape(6));
    EXPECT_EQ(s.pieceCol, 0);
    s.pieceCol = 1;
    // The first turn was refused, but its press still counts as held. A released sample is needed
    // before Turn1 can act again.
    host.held = {holding({}), holding({Turn1})};
    match.inputTick();
    match.inputTick();
    EXPECT_EQ(s.piece, turnPiece(shape(6)));
}

TEST_F(MatchTest, GravityRunsAnInputTickBeforeLanding)
{
    DuelSide& s = match.side(0);
    s.piece = shape(1);
    s.pieceRow = 22; // resting
    // SetUp's own input tick has already been counted, so the counter starts again from zero here.
    host.samples = 0;
    // The first sample (step 1) moves it left; the landing's own input tick moves it again.
    host.held = {holding({Left1}), holding({Left1})};
    match.gravityTick(0);
    EXPECT_EQ(host.samples, 2);
    EXPECT_TRUE(s.board.filled(6, 22)) << "fixed where the input left it, two columns left";
    EXPECT_EQ(s.landings, 1);

    s.piece = shape(1);
    // Far above the piece just fixed, so this tick is a plain fall from row 5 to 6.
    s.pieceRow = 5;
    host.samples = 0;
    match.gravityTick(0);
    EXPECT_EQ(host.samples, 0) << "a piece that can fall samples nothing";
    EXPECT_EQ(s.pieceRow, 6);
}

// The compiled-in cues decode and play for their whole length (8-bit and 16-bit, both rates).
TEST(DuelCues, PlayFromTheProgramsResources)
{
    qputenv("SUITE_AUDIO_SINK", "capture"); // cue pipelines keep the sink they were made with
    initDuelResources();
    for (DuelCue cue : {DuelCue::Landing, DuelCue::RowRemoved, DuelCue::GarbageSent}) {
        const QString path = cueResource(cue);
        platform::playCue(path);
        // Length of the audio captured so far, in seconds. It is 0 while no rate is known, which
        // also avoids dividing by zero.
        const auto seconds = [&] {
            const auto audio = platform::media_test::captured(path);
            return audio.rate > 0 ? double(audio.frames()) / audio.rate : 0.0;
        };
        // The expected length of each cue in seconds; the last value is for GarbageSent. The wait
        // below ends once all but 0.02 s has been captured, so a cue that breaks off early fails.
        const double expected = cue == DuelCue::Landing ? 0.17 : cue == DuelCue::RowRemoved ? 1.12 : 1.50;
        EXPECT_TRUE(testing_support::waitUntil([&] { return seconds() >= expected - 0.02; }, 20000))
            << path.toStdString() << " played " << seconds() << " s";
    }
    // The setting belongs to the whole process, so it is changed back from capture for the tests
    // that follow.
    qputenv("SUITE_AUDIO_SINK", "silent");
}

TEST(TallyText, WonAndLost)
{
    EXPECT_EQ(tallyText(true, 0), "won  0");
    EXPECT_EQ(tallyText(false, 12), "lost  12");
}

// Converts to QColor and checks each channel by itself, both limits included. The counting source
// makes the 500 colours the same on each run.
TEST(TallyColor, EachChannelFromFiftyTo254)
{
    CountingRandom random;
    for (int i = 0; i < 500; ++i) {
        const QColor c = platform::toQColor(randomTallyColor(random));
        for (int v : {c.red(), c.green(), c.blue()}) {
            EXPECT_GE(v, 50);
            EXPECT_LE(v, 254);
        }
    }
}

} // namespace
