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
class CountingRandom : public TPieceRandom {
public:
    void Reseed() override { }
    int Uniform(int n) override { return (next_++ * 5 + 3) % n; }

private:
    int next_ = 0;
};

class FakeHost : public TMatchHost {
public:
    void SetTimerEnabled(TDuelTimer t, bool on) override { timers[t] = on; }
    void PlayCue(TDuelCue cue) override { cues.push_back(cue); }
    TPieceDrawer& BoardDrawer(int) override { return drawer; }
    void RepaintBoard(int side) override { ++boardRepaints[side]; }
    void RepaintPreview(int side) override { ++previewRepaints[side]; }
    void ProcessMessages() override
    {
        if (onProcessMessages) {
            auto f = std::move(onProcessMessages);
            onProcessMessages = nullptr;
            f();
        }
    }
    void Wait(int ms) override { waited += ms; }
    THeldActions SampleInputs() override
    {
        ++samples;
        if (held.empty())
            return {};
        const THeldActions h = held.front();
        held.pop_front();
        return h;
    }
    void SetMenuPauseEnabled(bool on) override { menuPause = on; }
    void SetMenuContinueEnabled(bool on) override { menuContinue = on; }
    void ShowOutcomeWords(bool visible) override { outcomeVisible = visible; }
    void ShowTallies() override { ++tallyWrites; }

    bool on(TDuelTimer t) const { return timers.count(t) && timers.at(t); }

    struct NullDrawer : TPieceDrawer {
        void DrawPieceAt(const TDuelBoard&, const TDuelPiece&, int, int) override { }
    } drawer;
    std::map<TDuelTimer, bool> timers;
    std::vector<TDuelCue> cues;
    std::map<int, int> boardRepaints, previewRepaints;
    std::function<void()> onProcessMessages;
    std::deque<THeldActions> held;
    int samples = 0, waited = 0, tallyWrites = 0;
    bool menuPause = false, menuContinue = false, outcomeVisible = false;
};

TDuelPiece shape(int kind)
{
    TDuelShapes s;
    BuildDuelShapes(s);
    return s[kind - 1];
}

THeldActions holding(std::initializer_list<TDuelAction> actions)
{
    THeldActions h {};
    for (TDuelAction a : actions)
        h[a] = true;
    return h;
}

void fillRow(TDuelBoard& b, int row, std::initializer_list<int> holes)
{
    for (int c = 1; c <= FieldCols; ++c)
        b.set(c, row, std::find(holes.begin(), holes.end(), c) == holes.end());
}

int topRow(const TDuelBoard& b)
{
    for (int r = 1; r <= FieldRows; ++r)
        for (int c = 1; c <= FieldCols; ++c)
            if (b.filled(c, r))
                return r;
    return 0;
}

class MatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < QueueSlots; ++i)
            match.FillTick();
        match.Start();
        // The same match object serves several table rows: let go of every input first.
        host.held.clear();
        match.InputTick();
        host.cues.clear();
    }

    // Puts side s's piece where it cannot fall further: the bar upright in board column 1.
    void restBarAt(int side, int row)
    {
        TDuelSide& s = match.Side(side);
        s.CurPiece = shape(6);
        s.PieceCol = 0;
        s.PieceRow = row;
        if (row + 4 <= FieldRows)
            s.Grid.set(1, row + 4, true);
    }

    int landUntilNext(int side)
    {
        // Gravity until the side lands once; returns the ticks it took.
        const int before = match.Side(side).Landings;
        int ticks = 0;
        while (match.Side(side).Landings == before && ticks < 100) {
            match.GravityTick(side);
            ++ticks;
        }
        return ticks;
    }

    FakeHost host;
    CountingRandom random;
    TDuelMatch match {host, random};
};

TEST_F(MatchTest, StartGivesBothSidesTheSamePiecesAndRunsTheTimers)
{
    EXPECT_EQ(match.Side(0).CurPiece, match.Side(1).CurPiece);
    EXPECT_EQ(match.Side(0).NextPiece, match.Side(1).NextPiece);
    EXPECT_NE(match.Side(0).CurPiece, TDuelPiece {});
    for (int s : {0, 1}) {
        EXPECT_EQ(match.Side(s).PieceCol, 8);
        EXPECT_EQ(match.Side(s).PieceRow, 1);
        EXPECT_EQ(match.Side(s).QueuePos, 1);
        EXPECT_TRUE(match.Side(s).HasPiece);
    }
    EXPECT_TRUE(match.MatchRunning);
    for (TDuelTimer t : {TDuelTimer::Timer1, TDuelTimer::Timer2, TDuelTimer::Timer3, TDuelTimer::Timer4,
             TDuelTimer::DXTimer1})
        EXPECT_TRUE(host.on(t));
    EXPECT_FALSE(host.on(TDuelTimer::Timer5));
    EXPECT_TRUE(host.menuPause);
    EXPECT_EQ(host.waited, 20) << "the second piece waits for a clock reading of its own";
}

TEST_F(MatchTest, SidesGetTheSameSequenceAtDifferentPaces)
{
    std::vector<TDuelPiece> seen[2];
    for (int s : {0, 1})
        seen[s].push_back(match.Side(s).CurPiece);
    // Side 1 lands three pieces for each of side 2's.
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 3; ++i) {
            landUntilNext(0);
            seen[0].push_back(match.Side(0).NextPiece);
            ClearDuelBoard(match.Side(0).Grid);
        }
        landUntilNext(1);
        seen[1].push_back(match.Side(1).NextPiece);
        ClearDuelBoard(match.Side(1).Grid);
    }
    ASSERT_EQ(seen[0].size(), 19u);
    ASSERT_EQ(seen[1].size(), 7u);
    for (std::size_t n = 1; n < seen[1].size(); ++n) {
        EXPECT_EQ(seen[1][n], seen[0][n]) << "landing " << n;
        EXPECT_EQ(seen[1][n], match.QueueSlot(int(n))) << "landing " << n << " brings slot " << n;
    }
}

TEST_F(MatchTest, QueuePositionWrapsAfterTheLastSlot)
{
    match.Side(0).QueuePos = QueueSlots;
    restBarAt(0, 10);
    match.GravityTick(0);
    EXPECT_EQ(match.Side(0).NextPiece, match.QueueSlot(QueueSlots));
    EXPECT_EQ(match.Side(0).QueuePos, 1);
}

TEST_F(MatchTest, LandingSendsGarbageByRowsRemoved)
{
    struct Case {
        int fullRows; // rows the bar completes at once
        bool pendingGarbage; // a full row already waiting above
        int garbage;
        std::vector<TDuelCue> cues;
    };
    using C = TDuelCue;
    const std::vector<Case> cases = {
        {0, false, 0, {C::Stop}},
        {1, false, 0, {C::Stop, C::Succ}},
        {2, false, 1, {C::Stop, C::Succ, C::Succ, C::Fail}},
        {3, false, 2, {C::Stop, C::Succ, C::Succ, C::Succ, C::Fail}},
        {4, false, 4, {C::Stop, C::Succ, C::Succ, C::Succ, C::Succ, C::Up}},
        {4, true, 0, {C::Stop, C::Succ, C::Succ, C::Succ, C::Succ, C::Succ}},
    };
    for (const Case& c : cases) {
        SetUp();
        TDuelSide& s = match.Side(0);
        TDuelSide& o = match.Side(1);
        // The bar rests in column 1 on rows 21..24; the lowest fullRows rows miss only that column.
        s.CurPiece = shape(6);
        s.PieceCol = 0;
        s.PieceRow = 21;
        for (int r = 21; r <= 24; ++r)
            fillRow(s.Grid, r,
                r > 24 - c.fullRows ? std::initializer_list<int> {1} : std::initializer_list<int> {1, 9});
        if (c.pendingGarbage)
            fillRow(s.Grid, 20, {});
        o.Grid.set(5, 20, true); // a marker whose rise shows the garbage
        match.GravityTick(0);
        EXPECT_EQ(host.cues, c.cues) << c.fullRows << " rows";
        EXPECT_TRUE(o.Grid.filled(5, 20 - c.garbage)) << c.fullRows << " rows";
        EXPECT_FALSE(o.IsOut);
        EXPECT_EQ(ListFullRows(s.Grid)[0], 0);
        EXPECT_EQ(s.PieceRow, 1);
        EXPECT_EQ(s.PieceCol, 8);
    }
}

TEST_F(MatchTest, GarbageWithoutRoomPutsTheReceiverOut)
{
    TDuelSide& s = match.Side(0);
    TDuelSide& o = match.Side(1);
    o.Grid.set(5, 4, true); // a stack of 21 rows: no room for even one more
    s.CurPiece = shape(6);
    s.PieceCol = 0;
    s.PieceRow = 21;
    for (int r = 21; r <= 24; ++r)
        fillRow(s.Grid, r, r >= 23 ? std::initializer_list<int> {1} : std::initializer_list<int> {1, 9});
    const TDuelBoard before = o.Grid;
    match.GravityTick(0);
    EXPECT_TRUE(o.IsOut);
    EXPECT_FALSE(s.IsOut);
    EXPECT_EQ(o.Grid, before);
    EXPECT_FALSE(match.MatchRunning);
    EXPECT_TRUE(host.on(TDuelTimer::Timer5));
    EXPECT_FALSE(host.on(TDuelTimer::Timer1) || host.on(TDuelTimer::Timer3) || host.on(TDuelTimer::DXTimer1));
    EXPECT_EQ(std::count(host.cues.begin(), host.cues.end(), TDuelCue::Fail), 0) << "no cue without the rows";
    EXPECT_EQ(s.PieceRow, 1) << "the landing side still brings its next piece";
}

TEST_F(MatchTest, PenaltyRowForEightLandingsAhead)
{
    TDuelSide& s = match.Side(0);
    TDuelSide& o = match.Side(1);
    o.Grid.set(5, 24, true);
    s.Landings = 7;
    o.Landings = 0;
    restBarAt(0, 10);
    match.GravityTick(0);
    EXPECT_EQ(topRow(o.Grid), 23) << "one scrambled row under the old stack";
    EXPECT_TRUE(o.Grid.filled(5, 23));
    EXPECT_EQ(s.Landings, 6);
    EXPECT_EQ(o.Landings, 4);
    // Six further unanswered landings bring the next one.
    for (int i = 0; i < 5; ++i) {
        ClearDuelBoard(s.Grid);
        restBarAt(0, 10);
        match.GravityTick(0);
    }
    EXPECT_EQ(topRow(o.Grid), 23);
    ClearDuelBoard(s.Grid);
    restBarAt(0, 10);
    match.GravityTick(0);
    EXPECT_EQ(topRow(o.Grid), 22);
    EXPECT_EQ(s.Landings, 6);
    EXPECT_EQ(o.Landings, 4);
}

TEST_F(MatchTest, PenaltyWithoutRoomPutsTheLaggingSideOut)
{
    TDuelSide& s = match.Side(0);
    TDuelSide& o = match.Side(1);
    o.Grid.set(5, 4, true); // 21 rows
    s.Landings = 7;
    restBarAt(0, 10);
    match.GravityTick(0);
    EXPECT_TRUE(o.IsOut);
    EXPECT_FALSE(s.Grid.filled(1, 10)) << "the tick ends before fixing the piece";
}

TEST_F(MatchTest, RestingAtRowThreeOrAboveGoesOut)
{
    struct Case {
        int row;
        bool out;
    };
    for (const Case& c : {Case {1, true}, Case {3, true}, Case {4, false}}) {
        SetUp();
        TDuelSide& s = match.Side(0);
        restBarAt(0, c.row);
        fillRow(s.Grid, c.row + 3, {1}); // a full row if the piece were fixed
        match.Side(1).Grid.set(5, 20, true);
        match.GravityTick(0);
        EXPECT_EQ(s.IsOut, c.out) << c.row;
        EXPECT_EQ(s.Grid.filled(1, c.row + 3), !c.out) << "fixed only when not out, row " << c.row;
        EXPECT_EQ(match.Side(1).Grid.filled(5, 20), true) << "no garbage from an out side";
        EXPECT_EQ(match.MatchRunning, !c.out);
        EXPECT_EQ(std::count(host.cues.begin(), host.cues.end(), TDuelCue::Succ), c.out ? 0 : 1);
    }
}

TEST_F(MatchTest, BothOutWithinOneLandingIsADraw)
{
    match.Side(0).Won = 2;
    match.Side(1).Lost = 3;
    restBarAt(0, 2);
    restBarAt(1, 3);
    // Side 2's gravity tick runs inside side 1's message processing.
    host.onProcessMessages = [&] { match.GravityTick(1); };
    match.GravityTick(0);
    EXPECT_TRUE(match.Side(0).IsOut);
    EXPECT_TRUE(match.Side(1).IsOut);
    match.OutcomeTick();
    const std::array<std::string_view, 4> draw = {"DRAW", "GAME", "DRAW", "GAME"};
    EXPECT_EQ(match.OutcomeWords, draw);
    EXPECT_EQ(match.Side(0).Won, 2);
    EXPECT_EQ(match.Side(1).Lost, 3);
    EXPECT_EQ(match.Side(0).Lost + match.Side(1).Won, 0);
}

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
        TDuelMatch m(h, random);
        m.Start();
        m.Side(0).IsOut = c.out1;
        m.Side(1).IsOut = c.out2;
        h.cues.clear();
        m.OutcomeTick();
        EXPECT_EQ(m.OutcomeWords, c.words);
        EXPECT_EQ(m.Side(0).Won, c.won1);
        EXPECT_EQ(m.Side(0).Lost, c.lost1);
        EXPECT_EQ(m.Side(1).Won, c.won2);
        EXPECT_EQ(m.Side(1).Lost, c.lost2);
        EXPECT_TRUE(h.outcomeVisible);
        EXPECT_EQ(h.cues, std::vector<TDuelCue> {TDuelCue::Great});
        EXPECT_FALSE(h.on(TDuelTimer::Timer5));
        for (int s : {0, 1}) {
            EXPECT_FALSE(m.Side(s).IsOut);
            EXPECT_FALSE(m.Side(s).HasPiece) << "no piece is drawn after the outcome";
            TDuelBoard cleared;
            ClearDuelBoard(cleared);
            EXPECT_EQ(m.Side(s).Grid, cleared);
        }
    }
}

TEST_F(MatchTest, StartWithinTheOutcomeDelayDropsTheOutcome)
{
    match.Side(0).Won = 4;
    restBarAt(1, 2);
    match.GravityTick(1);
    ASSERT_TRUE(match.Side(1).IsOut);
    ASSERT_TRUE(host.on(TDuelTimer::Timer5));
    match.Start();
    EXPECT_FALSE(host.on(TDuelTimer::Timer5));
    EXPECT_FALSE(match.Side(1).IsOut);
    EXPECT_FALSE(host.outcomeVisible);
    match.OutcomeTick(); // a tick already on its way does nothing
    EXPECT_FALSE(host.outcomeVisible);
    EXPECT_EQ(match.Side(0).Won, 4);
    EXPECT_EQ(match.Side(1).Lost, 0);
    EXPECT_TRUE(match.MatchRunning);
    // The next match's outcome depends on that match alone.
    restBarAt(0, 3);
    match.GravityTick(0);
    match.OutcomeTick();
    EXPECT_EQ(match.Side(0).Lost, 1);
    EXPECT_EQ(match.Side(1).Won, 1);
    EXPECT_EQ(match.Side(1).Lost, 0);
}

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
        match.Side(0).Won = 3;
        restBarAt(0, 10);
        host.onProcessMessages = [&] { c.replay ? match.Replay() : match.Start(); };
        match.GravityTick(0);
        const TDuelSide& s = match.Side(0);
        EXPECT_FALSE(s.IsOut) << c.name;
        EXPECT_TRUE(match.MatchRunning) << c.name;
        EXPECT_FALSE(host.on(TDuelTimer::Timer5)) << c.name;
        EXPECT_EQ(topRow(s.Grid), 0) << c.name << ": the new board stays empty";
        EXPECT_EQ(s.PieceCol, EntryCol) << c.name;
        EXPECT_EQ(s.PieceRow, EntryRow) << c.name;
        EXPECT_EQ(s.QueuePos, 1) << c.name;
        EXPECT_EQ(s.Landings, 0) << c.name;
        EXPECT_EQ(s.CurPiece, match.Side(1).CurPiece) << c.name;
        EXPECT_EQ(s.Won, c.replay ? 0 : 3) << c.name;
    }
}

TEST_F(MatchTest, ReplayZeroesTheTalliesThenStarts)
{
    match.Side(0).Won = 3;
    match.Side(1).Lost = 3;
    match.Side(1).Won = 1;
    match.Replay();
    for (int s : {0, 1}) {
        EXPECT_EQ(match.Side(s).Won, 0);
        EXPECT_EQ(match.Side(s).Lost, 0);
    }
    EXPECT_GE(host.tallyWrites, 1);
    EXPECT_TRUE(match.MatchRunning);
}

TEST_F(MatchTest, PauseAndContinueOnlyWhileRunning)
{
    match.Pause();
    EXPECT_FALSE(host.on(TDuelTimer::Timer1) || host.on(TDuelTimer::Timer3) || host.on(TDuelTimer::DXTimer1));
    EXPECT_TRUE(host.on(TDuelTimer::Timer2) && host.on(TDuelTimer::Timer4)) << "fill and colours go on";
    EXPECT_FALSE(host.menuPause);
    EXPECT_TRUE(host.menuContinue);
    match.Continue();
    EXPECT_TRUE(host.on(TDuelTimer::Timer1) && host.on(TDuelTimer::Timer3) && host.on(TDuelTimer::DXTimer1));
    EXPECT_TRUE(host.menuPause);
    EXPECT_FALSE(host.menuContinue);

    restBarAt(0, 2);
    match.GravityTick(0);
    ASSERT_FALSE(match.MatchRunning);
    host.menuPause = true;
    match.Pause();
    match.Continue();
    EXPECT_TRUE(host.menuPause) << "nothing changes after a side is out";
    EXPECT_FALSE(host.on(TDuelTimer::Timer1));
}

TEST_F(MatchTest, FillTickWritesSlotsAndStopsAfterTheLast)
{
    FakeHost h;
    TDuelMatch m(h, random);
    m.Start();
    EXPECT_EQ(m.FillPos, 1);
    m.FillTick();
    EXPECT_EQ(m.FillPos, 2);
    EXPECT_NE(m.QueueSlot(1).Kind, 0);
    for (int i = 2; i <= QueueSlots; ++i)
        m.FillTick();
    EXPECT_EQ(m.FillPos, 201);
    EXPECT_TRUE(h.on(TDuelTimer::Timer2));
    m.FillTick();
    EXPECT_EQ(m.FillPos, 1);
    EXPECT_FALSE(h.on(TDuelTimer::Timer2));
}

// Input: which moves a script of samples makes.
TEST_F(MatchTest, PerPressActsOncePerPressHeldActsEveryTick)
{
    struct Case {
        const char* name;
        std::vector<THeldActions> samples;
        int colChange; // side 1 piece column after the script
        int turns;
    };
    const auto none = holding({});
    const auto left = holding({daLeft1});
    const auto turn = holding({daTurn1});
    const std::vector<Case> cases = {
        {"left held three ticks", {left, left, left}, -3, 0},
        {"left pressed twice", {left, none, left}, -2, 0},
        {"turn held three ticks", {turn, turn, turn}, 0, 1},
        {"turn pressed twice", {turn, none, turn}, 0, 2},
        {"nothing", {none, none}, 0, 0},
        {"turn and left together", {holding({daTurn1, daLeft1}), left}, -2, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        TDuelSide& s = match.Side(0);
        s.CurPiece = shape(1);
        const TDuelPiece start = s.CurPiece;
        host.held.assign(c.samples.begin(), c.samples.end());
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            match.InputTick();
        EXPECT_EQ(s.PieceCol, 8 + c.colChange) << c.name;
        TDuelPiece expected = start;
        for (int i = 0; i < c.turns; ++i)
            expected = TurnPiece(expected);
        EXPECT_EQ(s.CurPiece, expected) << c.name;
        EXPECT_EQ(match.Side(1).PieceCol, 8) << c.name << ": the other side does not move";
    }
}

TEST_F(MatchTest, EachActionMovesItsOwnSide)
{
    struct Case {
        TDuelAction action;
        int side;
        int dCol, dRow;
        bool turned;
    };
    const Case cases[] = {
        {daTurn1, 0, 0, 0, true},
        {daTurn2, 1, 0, 0, true},
        {daRight2, 1, 1, 0, false},
        {daSoftDrop2, 1, 0, 1, false},
        {daLeft2, 1, -1, 0, false},
        {daLeft1, 0, -1, 0, false},
        {daRight1, 0, 1, 0, false},
        {daSoftDrop1, 0, 0, 1, false},
        {daHardDrop2, 1, 0, 20, false},
        {daHardDrop1, 0, 0, 20, false},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int s : {0, 1})
            match.Side(s).CurPiece = shape(1); // rests at row 22
        host.held = {holding({c.action})};
        match.InputTick();
        for (int s : {0, 1}) {
            const bool mine = s == c.side;
            EXPECT_EQ(match.Side(s).PieceCol, 8 + (mine ? c.dCol : 0)) << c.action;
            EXPECT_EQ(match.Side(s).PieceRow, 1 + (mine ? c.dRow : 0)) << c.action;
            EXPECT_EQ(match.Side(s).CurPiece == shape(1), !(mine && c.turned)) << c.action;
        }
    }
}

TEST_F(MatchTest, DropsNeverLandThePiece)
{
    struct Case {
        TDuelAction action;
        int fromRow;
        int toRow;
    };
    // Kind 1 spans three rows: on an empty board it rests at row 22.
    const Case cases[] = {
        {daHardDrop1, 1, 21},
        {daHardDrop1, 20, 21},
        {daHardDrop1, 21, 22},
        {daHardDrop1, 22, 22},
        {daSoftDrop1, 19, 20},
        {daSoftDrop1, 20, 21},
        {daSoftDrop1, 21, 21},
    };
    for (const Case& c : cases) {
        SetUp();
        TDuelSide& s = match.Side(0);
        s.CurPiece = shape(1);
        s.PieceRow = c.fromRow;
        host.held = {holding({c.action})};
        match.InputTick();
        EXPECT_EQ(s.PieceRow, c.toRow) << c.action << " from " << c.fromRow;
        EXPECT_EQ(s.Landings, 0);
        EXPECT_EQ(topRow(s.Grid), 0) << "nothing fixed";
    }
}

TEST_F(MatchTest, TurnAgainstAWallStaysUnturned)
{
    TDuelSide& s = match.Side(0);
    s.CurPiece = shape(6); // upright bar in box column 2
    s.PieceCol = 0; // against the left wall: lying it would need column 0
    host.held = {holding({daTurn1})};
    match.InputTick();
    EXPECT_EQ(s.CurPiece, shape(6));
    EXPECT_EQ(s.PieceCol, 0);
    s.PieceCol = 1;
    host.held = {holding({}), holding({daTurn1})};
    match.InputTick();
    match.InputTick();
    EXPECT_EQ(s.CurPiece, TurnPiece(shape(6)));
}

TEST_F(MatchTest, GravityRunsAnInputTickBeforeLanding)
{
    TDuelSide& s = match.Side(0);
    s.CurPiece = shape(1);
    s.PieceRow = 22; // resting
    host.samples = 0;
    // The first sample (step 1) moves it left; the landing's own input tick moves it again.
    host.held = {holding({daLeft1}), holding({daLeft1})};
    match.GravityTick(0);
    EXPECT_EQ(host.samples, 2);
    EXPECT_TRUE(s.Grid.filled(6, 22)) << "fixed where the input left it, two columns left";
    EXPECT_EQ(s.Landings, 1);

    s.CurPiece = shape(1);
    s.PieceRow = 5;
    host.samples = 0;
    match.GravityTick(0);
    EXPECT_EQ(host.samples, 0) << "a piece that can fall samples nothing";
    EXPECT_EQ(s.PieceRow, 6);
}

// The compiled-in cues decode and play for their whole length (8-bit and 16-bit, both rates).
TEST(DuelCues, PlayFromTheProgramsResources)
{
    qputenv("SUITE_AUDIO_SINK", "capture"); // cue pipelines keep the sink they were made with
    InitDuelResources();
    for (TDuelCue cue : {TDuelCue::Stop, TDuelCue::Succ, TDuelCue::Fail}) {
        const QString path = CueResource(cue);
        platform::playCue(path);
        const auto seconds = [&] {
            const auto audio = platform::media_test::captured(path);
            return audio.rate > 0 ? double(audio.frames()) / audio.rate : 0.0;
        };
        const double expected = cue == TDuelCue::Stop ? 0.17 : cue == TDuelCue::Succ ? 1.12 : 1.50;
        EXPECT_TRUE(testing_support::waitUntil([&] { return seconds() >= expected - 0.02; }, 20000))
            << path.toStdString() << " played " << seconds() << " s";
    }
    qputenv("SUITE_AUDIO_SINK", "silent");
}

TEST(TallyText, WonAndLost)
{
    EXPECT_EQ(TallyText(true, 0), "won  0");
    EXPECT_EQ(TallyText(false, 12), "lost  12");
}

TEST(TallyColor, EachChannelFromFiftyTo254)
{
    CountingRandom random;
    for (int i = 0; i < 500; ++i) {
        const QColor c = platform::toQColor(DrawTallyColor(random));
        for (int v : {c.red(), c.green(), c.blue()}) {
            EXPECT_GE(v, 50);
            EXPECT_LE(v, 254);
        }
    }
}

} // namespace
