/*
 * Runs a match between two sides as a state machine driven by timer ticks, with each call
 * returning the pictures, cues and changes to present. start deals both sides the same pieces,
 * input and gravity ticks move them, and a gravity tick that cannot step returns a pending landing
 * for finishLanding to complete. That call fixes the piece, removes rows, sends garbage and brings
 * in the next piece. A side that runs out of room is only marked by declareOut; outcomeTick later
 * settles the result. The flags behind timerWanted tell which ticks are due.
 */
#include "duel/DuelMatch.h"

namespace duel {

namespace {

// Lead in landed pieces at which the slower side receives one garbage row.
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

// Empty once outcomeTick has taken the pieces out of play, so a cleared board is painted without
// one.
std::optional<PlacedPiece> DuelSide::shownPiece() const
{
    if (!pieceInPlay)
        return std::nullopt;
    return PlacedPiece {piece, pieceCol, pieceRow};
}

// The random source is abstract and is not copied, so it must outlive the match.
DuelMatch::DuelMatch(DuelRandom& random)
    : random_(random)
{
}

// Derived from the flags alone, so the answer can change after any call that alters the match.
// Pausing stops gravity and input but not the queue filling.
bool DuelMatch::timerWanted(MatchTimer timer) const
{
    switch (timer) {
    case MatchTimer::PlayerOneGravity:
    case MatchTimer::PlayerTwoGravity:
    case MatchTimer::Input:
        return running_ && !paused_;
    case MatchTimer::QueueFill:
        return filling_;
    case MatchTimer::TallyColors:
        return started_;
    case MatchTimer::Outcome:
        return outcomePending_;
    }
    return false;
}

void DuelMatch::showBoard(int player, MatchUpdate& update) const
{
    const DuelSide& s = side(player);
    update.pictures.push_back(BoardPicture {player, s.board, s.shownPiece()});
}

void DuelMatch::showPreview(int player, MatchUpdate& update) const
{
    update.pictures.push_back(PreviewPicture {player, side(player).nextPiece});
}

MatchUpdate DuelMatch::start()
{
    MatchUpdate update;
    // Makes any landing still pending from the previous match stale, which finishLanding detects
    // by comparing this number.
    ++starts_;
    outcomePending_ = false;
    for (auto& s : sides_)
        s.isOut = false;
    started_ = true;
    paused_ = false;
    update.commandsChanged = true;
    outcomeShown_ = false;
    update.outcomeWordsChanged = true;
    for (auto& s : sides_) {
        s.queuePos = 1;
        s.landings = 0;
    }
    filling_ = true;
    for (auto& s : sides_)
        clearBoard(s.board);
    buildShapes(shapes_);
    sides_[0].piece = randomPiece(shapes_, random_);
    // Both sides get the same first and next piece and later read the same queue, each at its own
    // position, so they face the same sequence.
    sides_[1].piece = sides_[0].piece;
    for (auto& s : sides_) {
        s.pieceCol = EntryCol;
        s.pieceRow = EntryRow;
        s.pieceInPlay = true;
    }
    running_ = true;
    showBoard(0, update);
    showBoard(1, update);
    // Drawn straight after the first piece: every reseed gets a seed of its own.
    sides_[0].nextPiece = randomPiece(shapes_, random_);
    sides_[1].nextPiece = sides_[0].nextPiece;
    showPreview(0, update);
    showPreview(1, update);
    return update;
}

// Zeroes the tallies before starting; a plain start keeps them.
MatchUpdate DuelMatch::replay()
{
    for (auto& s : sides_) {
        s.won = 0;
        s.lost = 0;
    }
    MatchUpdate update = start();
    update.talliesChanged = true;
    return update;
}

MatchUpdate DuelMatch::pause()
{
    MatchUpdate update;
    if (!running_)
        return update;
    paused_ = true;
    continueOffered_ = true;
    update.commandsChanged = true;
    return update;
}

MatchUpdate DuelMatch::resume()
{
    MatchUpdate update;
    if (!running_)
        return update;
    paused_ = false;
    continueOffered_ = false;
    update.commandsChanged = true;
    return update;
}

MatchUpdate DuelMatch::fillQueueTick()
{
    // Slots count from 1 and one is filled per tick. The tick after the last slot draws nothing:
    // it rewinds the position for the next match and ends the filling.
    if (nextFillSlot_ > QueueSlots) {
        nextFillSlot_ = 1;
        filling_ = false;
        return {};
    }
    queueSlot(nextFillSlot_) = randomPiece(shapes_, random_);
    ++nextFillSlot_;
    return {};
}

MatchUpdate DuelMatch::inputTick(const InputSampler& sample)
{
    MatchUpdate update;
    runInputTick(sample, update);
    return update;
}

// Samples once, then performs every set action in table order. A per-press action is cleared even
// if it had no effect, so a blocked turn is not retried while the key stays down.
void DuelMatch::runInputTick(const InputSampler& sample, MatchUpdate& update)
{
    inputs_.sample(sample());
    for (const ActionBinding& b : actionBindings) {
        if (!inputs_.isSet(b.action))
            continue;
        perform(b.action, update);
        if (b.perPress)
            inputs_.clear(b.action);
    }
}

void DuelMatch::perform(DuelAction action, MatchUpdate& update)
{
    switch (action) {
    case Turn1:
        return turn(0, update);
    case Turn2:
        return turn(1, update);
    case Right2:
        return move(1, StepDirection::Right, update);
    case SoftDrop2:
        return softDrop(1, update);
    case Left2:
        return move(1, StepDirection::Left, update);
    case Left1:
        return move(0, StepDirection::Left, update);
    case Right1:
        return move(0, StepDirection::Right, update);
    case SoftDrop1:
        return softDrop(0, update);
    case HardDrop2:
        return hardDrop(1, update);
    case HardDrop1:
        return hardDrop(0, update);
    case ActionCount:
        break;
    }
}

void DuelMatch::turn(int player, MatchUpdate& update)
{
    DuelSide& s = side(player);
    const DuelPiece turned = turnPiece(s.piece);
    // The turned piece must fit at the same position; it is not shifted sideways to make room.
    if (!pieceFits(s.board, turned, s.pieceCol, s.pieceRow))
        return;
    s.piece = turned;
    showBoard(player, update);
}

void DuelMatch::move(int player, StepDirection direction, MatchUpdate& update)
{
    DuelSide& s = side(player);
    if (stepPiece(s.board, s.piece, s.pieceCol, s.pieceRow, direction))
        showBoard(player, update);
}

void DuelMatch::softDrop(int player, MatchUpdate& update)
{
    // Never onto the resting row: only gravity brings a piece there.
    DuelSide& s = side(player);
    // With a resting row of 20, a piece at row 18 moves to 19, and from 19 it is refused because
    // row 21 does not fit.
    if (!pieceFits(s.board, s.piece, s.pieceCol, s.pieceRow + 2))
        return;
    stepPiece(s.board, s.piece, s.pieceCol, s.pieceRow, StepDirection::Down);
    showBoard(player, update);
}

void DuelMatch::hardDrop(int player, MatchUpdate& update)
{
    DuelSide& s = side(player);
    // Looks three rows ahead, then takes one more step below. With a resting row of 20, a piece at
    // row 10 leaves the loop at 18 and ends at 19, leaving the last row to gravity; a piece
    // already at 19 steps to 20.
    while (pieceFits(s.board, s.piece, s.pieceCol, s.pieceRow + 1)
        && pieceFits(s.board, s.piece, s.pieceCol, s.pieceRow + 2)
        && pieceFits(s.board, s.piece, s.pieceCol, s.pieceRow + 3))
        ++s.pieceRow;
    stepPiece(s.board, s.piece, s.pieceCol, s.pieceRow, StepDirection::Down);
    showBoard(player, update);
}

GravityStep DuelMatch::gravityTick(int player, const InputSampler& sample)
{
    GravityStep step;
    DuelSide& s = side(player);
    // A resting piece gets an input tick before the step, so a slide or turn can still move it
    // over a gap and let it go on falling.
    if (!pieceFits(s.board, s.piece, s.pieceCol, s.pieceRow + 1))
        runInputTick(sample, step.update);
    if (stepPiece(s.board, s.piece, s.pieceCol, s.pieceRow, StepDirection::Down)) {
        // Only around the piece: the rest of the picture stays as it was.
        step.update.pictures.push_back(PieceStepPicture {player, s.board, {s.piece, s.pieceCol, s.pieceRow}});
        return step;
    }
    // The piece is fixed where it stands after this input tick, wherever that is.
    runInputTick(sample, step.update);
    // Counted here, before finishLanding compares the two sides' landings. The piece is not on the
    // board yet; the match number goes with the landing so that a restart can be noticed.
    ++s.landings;
    step.update.cues.push_back(DuelCue::Landing);
    step.landing = PendingLanding {player, starts_};
    return step;
}

MatchUpdate DuelMatch::finishLanding(const PendingLanding& landing)
{
    MatchUpdate update;
    // A start (F3, F5) in between began a new match: going on would put the new match's fresh
    // piece out at its entry row.
    if (landing.match != starts_)
        return update;
    // The other side's ticks may have run in between and changed both sides: read afresh.
    const int player = landing.side, other = 1 - player;
    DuelSide& s = side(player);
    DuelSide& o = side(other);
    // Landing with the box at row 3 or higher loses the match, before anything is fixed or sent.
    if (s.pieceRow <= 3) {
        declareOut(player);
        return update;
    }
    // The row is added before the landed piece is fixed. Setting the counts to 6 and 4 leaves a
    // lead of 2, so the next penalty needs six more landings than the other side makes.
    if (s.landings - o.landings == PenaltyLead) {
        if (!raiseBoard(o.board, 1)) {
            declareOut(other);
            return update;
        }
        scrambleRows(o.board, 1, random_);
        showBoard(other, update);
        s.landings = 6;
        o.landings = 4;
    }
    fixPiece(s.board, s.piece, s.pieceCol, s.pieceRow);
    // Must follow fixPiece, since the new blocks are what can complete a row.
    const int removed = removeListedRows(s.board, listFullRows(s.board));
    for (int i = 0; i < removed; ++i)
        update.cues.push_back(DuelCue::RowRemoved);
    attack(other, removed, update);
    // The landed piece is part of the board now: drawn over it after rows went, it would leave
    // its old image floating above the shifted rows.
    update.pictures.push_back(BoardPicture {player, s.board, std::nullopt});

    s.piece = s.nextPiece;
    // Read the slot before advancing. The position wraps from QueueSlots back to 1, so a long
    // match repeats the queue.
    s.nextPiece = queueSlot(s.queuePos);
    showPreview(player, update);
    s.queuePos = s.queuePos % QueueSlots + 1;
    s.pieceCol = EntryCol;
    s.pieceRow = EntryRow;
    return update;
}

// Here player is the side receiving the garbage. If its stack has no room for the rows, it is out
// and no cue is sent.
void DuelMatch::attack(int player, int rowsRemoved, MatchUpdate& update)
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
    showBoard(player, update);
    update.cues.push_back(garbage.cue);
}

// Stops gravity and input and requests the outcome tick. The mark stays until that tick, so a
// landing still pending on the other side can put that side out as well.
void DuelMatch::declareOut(int player)
{
    side(player).isOut = true;
    running_ = false;
    outcomePending_ = true;
}

MatchUpdate DuelMatch::outcomeTick()
{
    MatchUpdate update;
    const bool out1 = sides_[0].isOut, out2 = sides_[1].isOut;
    // Cleared before the early return, so the outcome timer stops even when neither side is out.
    outcomePending_ = false;
    if (!out1 && !out2)
        return update;
    for (auto& s : sides_) {
        // Must precede showBoard, which would otherwise paint the last piece on the emptied board.
        s.pieceInPlay = false;
        clearBoard(s.board);
    }
    showBoard(0, update);
    showBoard(1, update);
    // Both sides can be out when the second landing was finished before this tick; a draw changes
    // neither tally. The first two words belong to player one, the last two to player two.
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
    // Keeps a further outcome tick from counting the same result twice.
    for (auto& s : sides_)
        s.isOut = false;
    outcomeShown_ = true;
    update.outcomeWordsChanged = true;
    update.talliesChanged = true;
    update.cues.push_back(DuelCue::Outcome);
    return update;
}

std::string tallyText(bool won, int count)
{
    return (won ? "won  " : "lost  ") + std::to_string(count);
}

// Each channel falls in 50..254, which keeps the colour away from black. There is no reseed, so
// the draws continue the current sequence.
platform::TColor randomTallyColor(DuelRandom& random)
{
    const int r = 50 + random.uniform(205);
    const int g = 50 + random.uniform(205);
    const int b = 50 + random.uniform(205);
    return platform::colorFromRgb(r, g, b);
}

} // namespace duel
