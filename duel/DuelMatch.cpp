#include "duel/DuelMatch.h"

namespace duel {

namespace {

constexpr int PenaltyLead = 8;

struct TGarbage {
    int Rows;
    TDuelCue Cue;
};

// Garbage rows for the opponent by rows removed at once; none below two and above four.
TGarbage GarbageFor(int rowsRemoved)
{
    switch (rowsRemoved) {
    case 2:
        return {1, TDuelCue::Fail};
    case 3:
        return {2, TDuelCue::Fail};
    case 4:
        return {4, TDuelCue::Up};
    default:
        return {0, TDuelCue::Fail};
    }
}

} // namespace

TDuelMatch::TDuelMatch(TMatchHost& host, TPieceRandom& random)
    : host_(host)
    , random_(random)
{
}

void TDuelMatch::StopPlayTimers()
{
    host_.SetTimerEnabled(TDuelTimer::Timer1, false);
    host_.SetTimerEnabled(TDuelTimer::Timer3, false);
    host_.SetTimerEnabled(TDuelTimer::DXTimer1, false);
}

void TDuelMatch::Start()
{
    ++starts_;
    host_.SetTimerEnabled(TDuelTimer::Timer5, false);
    for (auto& s : Sides)
        s.IsOut = false;
    host_.SetMenuPauseEnabled(true);
    host_.ShowOutcomeWords(false);
    for (auto& s : Sides) {
        s.QueuePos = 1;
        s.Landings = 0;
    }
    host_.SetTimerEnabled(TDuelTimer::Timer2, true);
    for (auto& s : Sides)
        ClearDuelBoard(s.Grid);
    BuildDuelShapes(DuelShapes);
    Sides[0].CurPiece = NewRandomPiece(DuelShapes, random_);
    Sides[1].CurPiece = Sides[0].CurPiece;
    for (auto& s : Sides) {
        s.PieceCol = EntryCol;
        s.PieceRow = EntryRow;
        s.HasPiece = true;
    }
    MatchRunning = true;
    host_.SetTimerEnabled(TDuelTimer::Timer1, true);
    host_.SetTimerEnabled(TDuelTimer::Timer3, true);
    host_.SetTimerEnabled(TDuelTimer::Timer4, true);
    host_.SetTimerEnabled(TDuelTimer::DXTimer1, true);
    host_.RepaintBoard(0);
    host_.RepaintBoard(1);
    // The generator is seeded from the clock: a pause gives the next piece a reading of its own.
    host_.Wait(20);
    Sides[0].NextPiece = NewRandomPiece(DuelShapes, random_);
    Sides[1].NextPiece = Sides[0].NextPiece;
    host_.RepaintPreview(0);
    host_.RepaintPreview(1);
}

void TDuelMatch::Replay()
{
    for (auto& s : Sides) {
        s.Won = 0;
        s.Lost = 0;
    }
    host_.ShowTallies();
    Start();
}

void TDuelMatch::Pause()
{
    if (!MatchRunning)
        return;
    StopPlayTimers();
    host_.SetMenuContinueEnabled(true);
    host_.SetMenuPauseEnabled(false);
}

void TDuelMatch::Continue()
{
    if (!MatchRunning)
        return;
    host_.SetTimerEnabled(TDuelTimer::Timer1, true);
    host_.SetTimerEnabled(TDuelTimer::Timer3, true);
    host_.SetTimerEnabled(TDuelTimer::DXTimer1, true);
    host_.SetMenuContinueEnabled(false);
    host_.SetMenuPauseEnabled(true);
}

void TDuelMatch::FillTick()
{
    if (FillPos > QueueSlots) {
        FillPos = 1;
        host_.SetTimerEnabled(TDuelTimer::Timer2, false);
        return;
    }
    QueueSlot(FillPos) = NewRandomPiece(DuelShapes, random_);
    ++FillPos;
}

void TDuelMatch::InputTick()
{
    Inputs.Sample(host_.SampleInputs());
    for (const TActionBinding& b : DuelBindings) {
        if (!Inputs.IsSet(b.Action))
            continue;
        Perform(b.Action);
        if (b.PerPress)
            Inputs.Clear(b.Action);
    }
}

void TDuelMatch::Perform(TDuelAction action)
{
    switch (action) {
    case daTurn1:
        return Turn(0);
    case daTurn2:
        return Turn(1);
    case daRight2:
        return Move(1, sdRight);
    case daSoftDrop2:
        return SoftDrop(1);
    case daLeft2:
        return Move(1, sdLeft);
    case daLeft1:
        return Move(0, sdLeft);
    case daRight1:
        return Move(0, sdRight);
    case daSoftDrop1:
        return SoftDrop(0);
    case daHardDrop2:
        return HardDrop(1);
    case daHardDrop1:
        return HardDrop(0);
    case daCount:
        break;
    }
}

void TDuelMatch::Turn(int side)
{
    TDuelSide& s = Side(side);
    const TDuelPiece turned = TurnPiece(s.CurPiece);
    if (!PieceFits(s.Grid, turned, s.PieceCol, s.PieceRow))
        return;
    s.CurPiece = turned;
    host_.RepaintBoard(side);
}

void TDuelMatch::Move(int side, TStepDir direction)
{
    TDuelSide& s = Side(side);
    if (StepPiece(s.Grid, s.CurPiece, s.PieceCol, s.PieceRow, direction, host_.BoardDrawer(side)))
        host_.RepaintBoard(side);
}

void TDuelMatch::SoftDrop(int side)
{
    // Never onto the resting row: only gravity brings a piece there.
    TDuelSide& s = Side(side);
    if (!PieceFits(s.Grid, s.CurPiece, s.PieceCol, s.PieceRow + 2))
        return;
    StepPiece(s.Grid, s.CurPiece, s.PieceCol, s.PieceRow, sdDown, host_.BoardDrawer(side));
    host_.RepaintBoard(side);
}

void TDuelMatch::HardDrop(int side)
{
    TDuelSide& s = Side(side);
    while (PieceFits(s.Grid, s.CurPiece, s.PieceCol, s.PieceRow + 1)
        && PieceFits(s.Grid, s.CurPiece, s.PieceCol, s.PieceRow + 2)
        && PieceFits(s.Grid, s.CurPiece, s.PieceCol, s.PieceRow + 3))
        ++s.PieceRow;
    StepPiece(s.Grid, s.CurPiece, s.PieceCol, s.PieceRow, sdDown, host_.BoardDrawer(side));
    host_.RepaintBoard(side);
}

void TDuelMatch::GravityTick(int side)
{
    const int other = 1 - side;
    {
        TDuelSide& s = Side(side);
        if (!PieceFits(s.Grid, s.CurPiece, s.PieceCol, s.PieceRow + 1))
            InputTick();
    }
    {
        TDuelSide& s = Side(side);
        if (StepPiece(s.Grid, s.CurPiece, s.PieceCol, s.PieceRow, sdDown, host_.BoardDrawer(side)))
            return;
    }
    // Landing. The piece is fixed where it stands after this input tick, wherever that is.
    InputTick();
    ++Side(side).Landings;
    host_.PlayCue(TDuelCue::Stop);
    // The other side's ticks may run in here and change both sides: everything is read afresh.
    const std::uint32_t startsBefore = starts_;
    host_.ProcessMessages();
    // A start (F3, F5) handled in there began a new match: this landing belonged to the old one,
    // and going on would put the new match's fresh piece out at its entry row.
    if (starts_ != startsBefore)
        return;

    TDuelSide& s = Side(side);
    TDuelSide& o = Side(other);
    if (s.PieceRow <= 3) {
        DeclareOut(side);
        return;
    }
    if (s.Landings - o.Landings == PenaltyLead) {
        if (!RaiseBoard(o.Grid, 1)) {
            DeclareOut(other);
            return;
        }
        ScrambleRows(o.Grid, 1, random_);
        host_.RepaintBoard(other);
        s.Landings = 6;
        o.Landings = 4;
    }
    FixPiece(s.Grid, s.CurPiece, s.PieceCol, s.PieceRow);
    const int removed = RemoveListedRows(s.Grid, ListFullRows(s.Grid));
    for (int i = 0; i < removed; ++i)
        host_.PlayCue(TDuelCue::Succ);
    Attack(other, removed);
    host_.RepaintBoard(side);

    s.CurPiece = s.NextPiece;
    s.NextPiece = QueueSlot(s.QueuePos);
    host_.RepaintPreview(side);
    s.QueuePos = s.QueuePos % QueueSlots + 1;
    s.PieceCol = EntryCol;
    s.PieceRow = EntryRow;
}

void TDuelMatch::Attack(int side, int rowsRemoved)
{
    const TGarbage garbage = GarbageFor(rowsRemoved);
    if (garbage.Rows == 0)
        return;
    TDuelSide& o = Side(side);
    if (!RaiseBoard(o.Grid, garbage.Rows)) {
        DeclareOut(side);
        return;
    }
    ScrambleRows(o.Grid, garbage.Rows, random_);
    host_.RepaintBoard(side);
    host_.PlayCue(garbage.Cue);
}

void TDuelMatch::DeclareOut(int side)
{
    StopPlayTimers();
    Side(side).IsOut = true;
    MatchRunning = false;
    host_.SetTimerEnabled(TDuelTimer::Timer5, true);
}

void TDuelMatch::OutcomeTick()
{
    const bool out1 = Sides[0].IsOut, out2 = Sides[1].IsOut;
    if (out1 || out2) {
        StopPlayTimers();
        for (auto& s : Sides) {
            s.HasPiece = false;
            ClearDuelBoard(s.Grid);
        }
        host_.RepaintBoard(0);
        host_.RepaintBoard(1);
        if (out1 && out2) {
            OutcomeWords = {"DRAW", "GAME", "DRAW", "GAME"};
        } else if (out2) {
            OutcomeWords = {"YOU", "WIN", "YOU", "LOSE"};
            ++Sides[0].Won;
            ++Sides[1].Lost;
        } else {
            OutcomeWords = {"YOU", "LOSE", "YOU", "WIN"};
            ++Sides[1].Won;
            ++Sides[0].Lost;
        }
        for (auto& s : Sides)
            s.IsOut = false;
        host_.ShowOutcomeWords(true);
        host_.ShowTallies();
        host_.PlayCue(TDuelCue::Great);
    }
    host_.SetTimerEnabled(TDuelTimer::Timer5, false);
}

std::string TallyText(bool won, int count)
{
    return (won ? "won  " : "lost  ") + std::to_string(count);
}

platform::TColor DrawTallyColor(TPieceRandom& random)
{
    const int r = 50 + random.Uniform(205);
    const int g = 50 + random.Uniform(205);
    const int b = 50 + random.Uniform(205);
    return platform::rgbColor(r, g, b);
}

} // namespace duel
