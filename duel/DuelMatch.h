#pragma once
// The match of the two-player game: both sides' state, the shared piece sequence, start, gravity,
// input and fill ticks, landing with garbage and penalty rows, sides going out and the outcome,
// pause and continue. The window supplies timers, painting, sounds and input through MatchHost.
#include "duel/DuelBoard.h"
#include "duel/DuelInput.h"
#include "platform/gdi/Color.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace duel {

constexpr int QueueSlots = 200;
constexpr int EntryCol = 8;
constexpr int EntryRow = 1;

struct DuelSide {
    DuelBoard board;
    DuelPiece piece; // the falling piece
    std::int32_t pieceCol = EntryCol;
    std::int32_t pieceRow = EntryRow;
    DuelPiece nextPiece;
    std::int32_t queuePos = 1; // the queue slot that becomes the next piece at the next landing
    std::int32_t landings = 0; // adjusted by the penalty rule
    bool isOut = false; // lost this match; the outcome is pending
    std::int32_t won = 0;
    std::int32_t lost = 0;
    bool pieceInPlay = false; // a falling piece is drawn: from a start until the outcome
};

enum class MatchTimer { PlayerOneGravity, PlayerTwoGravity, Input, QueueFill, TallyColors, Outcome };
// Named after the sound each one plays (the program's STOP, SUCC, FAIL, UP and GREAT).
enum class DuelCue { Landing, RowRemoved, GarbageSent, FourRowsSent, Outcome };

// What the match needs from its window. Sides are 0 (player one, left) and 1.
class MatchHost {
public:
    virtual ~MatchHost() = default;
    virtual void setTimerEnabled(MatchTimer timer, bool enabled) = 0;
    virtual void playCue(DuelCue cue) = 0;
    virtual PieceDrawer& boardDrawer(int side) = 0;
    virtual void repaintBoard(int side) = 0;
    virtual void repaintPreview(int side) = 0;
    // Runs what is pending in the event loop: timers, input and repaints, possibly nested ticks.
    virtual void processPendingEvents() = 0;
    virtual HeldActions sampleInputs() = 0;
    // paused() or what the Pause and Continue commands offer may have changed.
    virtual void pauseStateChanged() = 0;
    virtual void showOutcomeWords(bool visible) = 0;
    virtual void showTallies() = 0;
};

class DuelMatch {
public:
    DuelMatch(MatchHost& host, DuelRandom& random);

    void start();
    // Zeroes the tallies, then starts.
    void replay();
    // Pause and resume act only while a match is running.
    void pause();
    void resume();
    void inputTick();
    void gravityTick(int side);
    void fillQueueTick();
    void outcomeTick();

    DuelSide& side(int side) { return sides_[std::size_t(side)]; }
    const DuelSide& side(int side) const { return sides_[std::size_t(side)]; }
    DuelPiece& queueSlot(int slot) { return pieceQueue_[std::size_t(slot - 1)]; }
    int nextFillSlot() const { return nextFillSlot_; }

    // From a start until a side is declared out.
    bool running() const { return running_; }
    // Paused by the user, a menu or the focus, and not continued since; a start ends it.
    bool paused() const { return paused_; }
    // What the Pause and Continue commands offer. They are not opposites: a start offers Pause
    // and leaves Continue as it was, so after a start from a pause both are offered.
    bool pauseOffered() const { return started_ && !paused_; }
    bool continueOffered() const { return continueOffered_; }

    // Player one's two words (YOU, WIN), then player two's.
    const std::array<std::string_view, 4>& outcomeWords() const { return outcomeWords_; }

private:
    void declareOut(int side);
    void stopPlayTimers();
    void startPlayTimers();
    void turn(int side);
    void move(int side, StepDirection direction);
    void softDrop(int side);
    void hardDrop(int side);
    void attack(int side, int rowsRemoved);
    void perform(DuelAction action);

    MatchHost& host_;
    DuelRandom& random_;
    std::array<DuelSide, 2> sides_;
    std::array<DuelPiece, QueueSlots> pieceQueue_ {};
    std::int32_t nextFillSlot_ = 1;
    ShapeTable shapes_ {};
    InputStates inputs_;
    std::array<std::string_view, 4> outcomeWords_ {};
    bool running_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool continueOffered_ = false;
    std::uint32_t starts_ = 0; // tells a landing whether a new match began inside it
};

// The text of a tally label: "won  3", "lost  0".
std::string tallyText(bool won, int count);
// A colour with each of red, green and blue 50 plus 0..204.
platform::TColor randomTallyColor(DuelRandom& random);

} // namespace duel
