#include "duel/DuelMatch.h"

namespace duel {

namespace {

constexpr int PenaltyLead = 8;

struct Garbage {
    int rows;
    DuelCue cue;
};

// Garbage rows for the opponent by rows removed at once; none below two and above four.
Garbage garbageFor(int rowsRemoved)
{
    switch (rowsRemoved) {
    case 2:
        return {1, DuelCue::GarbageSent};
    case 3:
        return {2, DuelCue::GarbageSent};
    case 4:
        return {4, DuelCue::FourRowsSent};
    default:
        return {0, DuelCue::GarbageSent};
    }
}

} // namespace

DuelMatch::DuelMatch(MatchHost& host, DuelRandom& random)
    : host_(host)
    , random_(random)
{
}

void DuelMatch::stopPlayTimers()
{
    host_.setTimerEnabled(MatchTimer::PlayerOneGravity, false);
    host_.setTimerEnabled(MatchTimer::PlayerTwoGravity, false);
    host_.setTimerEnabled(MatchTimer::Input, false);
}

void DuelMatch::startPlayTimers()
{
    host_.setTimerEnabled(MatchTimer::PlayerOneGravity, true);
    host_.setTimerEnabled(MatchTimer::PlayerTwoGravity, true);
    host_.setTimerEnabled(MatchTimer::Input, true);
}

void DuelMatch::start()
{
    ++starts_;
    host_.setTimerEnabled(MatchTimer::Outcome, false);
    for (auto& s : sides_)
        s.isOut = false;
    started_ = true;
    paused_ = false;
    host_.pauseStateChanged();
    host_.showOutcomeWords(false);
    for (auto& s : sides_) {
        s.queuePos = 1;
        s.landings = 0;
    }
    host_.setTimerEnabled(MatchTimer::QueueFill, true);
    for (auto& s : sides_)
        clearBoard(s.board);
    buildShapes(shapes_);
    sides_[0].piece = randomPiece(shapes_, random_);
    sides_[1].piece = sides_[0].piece;
    for (auto& s : sides_) {
        s.pieceCol = EntryCol;
        s.pieceRow = EntryRow;
        s.pieceInPlay = true;
    }
    running_ = true;
    host_.setTimerEnabled(MatchTimer::PlayerOneGravity, true);
    host_.setTimerEnabled(MatchTimer::PlayerTwoGravity, true);
    host_.setTimerEnabled(MatchTimer::TallyColors, true);
    host_.setTimerEnabled(MatchTimer::Input, true);
    host_.repaintBoard(0);
    host_.repaintBoard(1);
    // Drawn straight after the first piece: every reseed gets a seed of its own.
    sides_[0].nextPiece = randomPiece(shapes_, random_);
    sides_[1].nextPiece = sides_[0].nextPiece;
    host_.repaintPreview(0);
    host_.repaintPreview(1);
}

void DuelMatch::replay()
{
    for (auto& s : sides_) {
        s.won = 0;
        s.lost = 0;
    }
    host_.showTallies();
    start();
}

void DuelMatch::pause()
{
    if (!running_)
        return;
    stopPlayTimers();
    paused_ = true;
    continueOffered_ = true;
    host_.pauseStateChanged();
}

void DuelMatch::resume()
{
    if (!running_)
        return;
    startPlayTimers();
    paused_ = false;
    continueOffered_ = false;
    host_.pauseStateChanged();
}

void DuelMatch::fillQueueTick()
{
    if (nextFillSlot_ > QueueSlots) {
        nextFillSlot_ = 1;
        host_.setTimerEnabled(MatchTimer::QueueFill, false);
        return;
    }
    queueSlot(nextFillSlot_) = randomPiece(shapes_, random_);
    ++nextFillSlot_;
}

void DuelMatch::inputTick()
{
    inputs_.sample(host_.sampleInputs());
    for (const ActionBinding& b : actionBindings) {
        if (!inputs_.isSet(b.action))
            continue;
        perform(b.action);
        if (b.perPress)
            inputs_.clear(b.action);
    }
}

void DuelMatch::perform(DuelAction action)
{
    switch (action) {
    case Turn1:
        return turn(0);
    case Turn2:
        return turn(1);
    case Right2:
        return move(1, StepDirection::Right);
    case SoftDrop2:
        return softDrop(1);
    case Left2:
        return move(1, StepDirection::Left);
    case Left1:
        return move(0, StepDirection::Left);
    case Right1:
        return move(0, StepDirection::Right);
    case SoftDrop1:
        return softDrop(0);
    case HardDrop2:
        return hardDrop(1);
    case HardDrop1:
        return hardDrop(0);
    case ActionCount:
        break;
    }
}

void DuelMatch::turn(int player)
{
    DuelSide& s = side(player);
    const DuelPiece turned = turnPiece(s.piece);
    if (!pieceFits(s.board, turned, s.pieceCol, s.pieceRow))
        return;
    s.piece = turned;
    host_.repaintBoard(player);
}

void DuelMatch::move(int player, StepDirection direction)
{
    DuelSide& s = side(player);
    if (stepPiece(s.board, s.piece, s.pieceCol, s.pieceRow, direction, host_.boardDrawer(player)))
        host_.repaintBoard(player);
}

void DuelMatch::softDrop(int player)
{
    // Never onto the resting row: only gravity brings a piece there.
    DuelSide& s = side(player);
    if (!pieceFits(s.board, s.piece, s.pieceCol, s.pieceRow + 2))
        return;
    stepPiece(s.board, s.piece, s.pieceCol, s.pieceRow, StepDirection::Down, host_.boardDrawer(player));
    host_.repaintBoard(player);
}

void DuelMatch::hardDrop(int player)
{
    DuelSide& s = side(player);
    while (pieceFits(s.board, s.piece, s.pieceCol, s.pieceRow + 1)
        && pieceFits(s.board, s.piece, s.pieceCol, s.pieceRow + 2)
        && pieceFits(s.board, s.piece, s.pieceCol, s.pieceRow + 3))
        ++s.pieceRow;
    stepPiece(s.board, s.piece, s.pieceCol, s.pieceRow, StepDirection::Down, host_.boardDrawer(player));
    host_.repaintBoard(player);
}

void DuelMatch::gravityTick(int player)
{
    const int other = 1 - player;
    {
        DuelSide& s = side(player);
        if (!pieceFits(s.board, s.piece, s.pieceCol, s.pieceRow + 1))
            inputTick();
    }
    {
        DuelSide& s = side(player);
        if (stepPiece(
                s.board, s.piece, s.pieceCol, s.pieceRow, StepDirection::Down, host_.boardDrawer(player)))
            return;
    }
    // Landing. The piece is fixed where it stands after this input tick, wherever that is.
    inputTick();
    ++side(player).landings;
    host_.playCue(DuelCue::Landing);
    // The other side's ticks may run in here and change both sides: everything is read afresh.
    const std::uint32_t startsBefore = starts_;
    host_.processPendingEvents();
    // A start (F3, F5) handled in there began a new match: this landing belonged to the old one,
    // and going on would put the new match's fresh piece out at its entry row.
    if (starts_ != startsBefore)
        return;

    DuelSide& s = side(player);
    DuelSide& o = side(other);
    if (s.pieceRow <= 3) {
        declareOut(player);
        return;
    }
    if (s.landings - o.landings == PenaltyLead) {
        if (!raiseBoard(o.board, 1)) {
            declareOut(other);
            return;
        }
        scrambleRows(o.board, 1, random_);
        host_.repaintBoard(other);
        s.landings = 6;
        o.landings = 4;
    }
    fixPiece(s.board, s.piece, s.pieceCol, s.pieceRow);
    const int removed = removeListedRows(s.board, listFullRows(s.board));
    for (int i = 0; i < removed; ++i)
        host_.playCue(DuelCue::RowRemoved);
    attack(other, removed);
    host_.repaintBoard(player);

    s.piece = s.nextPiece;
    s.nextPiece = queueSlot(s.queuePos);
    host_.repaintPreview(player);
    s.queuePos = s.queuePos % QueueSlots + 1;
    s.pieceCol = EntryCol;
    s.pieceRow = EntryRow;
}

void DuelMatch::attack(int player, int rowsRemoved)
{
    const Garbage garbage = garbageFor(rowsRemoved);
    if (garbage.rows == 0)
        return;
    DuelSide& o = side(player);
    if (!raiseBoard(o.board, garbage.rows)) {
        declareOut(player);
        return;
    }
    scrambleRows(o.board, garbage.rows, random_);
    host_.repaintBoard(player);
    host_.playCue(garbage.cue);
}

void DuelMatch::declareOut(int player)
{
    stopPlayTimers();
    side(player).isOut = true;
    running_ = false;
    host_.setTimerEnabled(MatchTimer::Outcome, true);
}

void DuelMatch::outcomeTick()
{
    const bool out1 = sides_[0].isOut, out2 = sides_[1].isOut;
    if (out1 || out2) {
        stopPlayTimers();
        for (auto& s : sides_) {
            s.pieceInPlay = false;
            clearBoard(s.board);
        }
        host_.repaintBoard(0);
        host_.repaintBoard(1);
        if (out1 && out2) {
            outcomeWords_ = {"DRAW", "GAME", "DRAW", "GAME"};
        } else if (out2) {
            outcomeWords_ = {"YOU", "WIN", "YOU", "LOSE"};
            ++sides_[0].won;
            ++sides_[1].lost;
        } else {
            outcomeWords_ = {"YOU", "LOSE", "YOU", "WIN"};
            ++sides_[1].won;
            ++sides_[0].lost;
        }
        for (auto& s : sides_)
            s.isOut = false;
        host_.showOutcomeWords(true);
        host_.showTallies();
        host_.playCue(DuelCue::Outcome);
    }
    host_.setTimerEnabled(MatchTimer::Outcome, false);
}

std::string tallyText(bool won, int count)
{
    return (won ? "won  " : "lost  ") + std::to_string(count);
}

platform::TColor randomTallyColor(DuelRandom& random)
{
    const int r = 50 + random.uniform(205);
    const int g = 50 + random.uniform(205);
    const int b = 50 + random.uniform(205);
    return platform::rgbColor(r, g, b);
}

} // namespace duel
