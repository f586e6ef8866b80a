#pragma once
// The match of the two-player game: both sides' state, the shared piece sequence, start, gravity,
// input and fill ticks, landing with garbage and penalty rows, sides going out and the outcome,
// pause and continue. No Qt, no timer, no drawing: the window calls in, keeps its timers as
// timerWanted() says and shows what each call returns.
#include "duel/DuelBoard.h"
#include "duel/DuelInput.h"
#include "platform/color/WinColor.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

    std::optional<PlacedPiece> shownPiece() const;
};

enum class MatchTimer { PlayerOneGravity, PlayerTwoGravity, Input, QueueFill, TallyColors, Outcome };
// Named after the sound each one plays (the program's STOP, SUCC, FAIL, UP and GREAT).
enum class DuelCue { Landing, RowRemoved, GarbageSent, FourRowsSent, Outcome };

// Pictures a call asks for, each with a copy of what it shows as it was at that moment: a landing
// paints its board while the landed piece is still the falling one. Sides are 0 (player one,
// left) and 1.
struct BoardPicture { // the whole playfield, then the piece if one is shown
    int side = 0;
    DuelBoard board;
    std::optional<PlacedPiece> piece;
};
struct PieceStepPicture { // only the piece's neighbourhood: its old image goes, fixed blocks stay
    int side = 0;
    DuelBoard board;
    PlacedPiece piece;
};
struct PreviewPicture {
    int side = 0;
    DuelPiece piece;
};
using MatchPicture = std::variant<BoardPicture, PieceStepPicture, PreviewPicture>;

// What one call did, in order.
struct MatchUpdate {
    std::vector<MatchPicture> pictures;
    std::vector<DuelCue> cues;
    bool commandsChanged = false; // paused() or what Pause and Continue offer
    bool talliesChanged = false;
    bool outcomeWordsChanged = false; // shown or hidden
};

// A landing between its two halves; the window runs what is pending in its event loop in
// between (the other side's ticks among them: that is how both sides go out at once).
struct PendingLanding {
    int side = 0;
    std::uint32_t match = 0; // the start it belongs to
};

struct GravityStep {
    MatchUpdate update;
    std::optional<PendingLanding> landing; // the piece could not fall: finishLanding next
};

// Takes a sample of the keyboard and joystick; called only when an input tick runs.
using InputSampler = std::function<HeldActions()>;

class DuelMatch {
public:
    explicit DuelMatch(DuelRandom& random);

    MatchUpdate start();
    // Zeroes the tallies, then starts.
    MatchUpdate replay();
    // Pause and resume act only while a match is running.
    MatchUpdate pause();
    MatchUpdate resume();
    MatchUpdate inputTick(const InputSampler& sample);
    // One row down, or the first half of a landing: an input tick, the count and the cue.
    GravityStep gravityTick(int side, const InputSampler& sample);
    // The rest of the landing: out, penalty, fixing, rows, garbage, the next piece. Nothing when
    // a start came in between: the landing belonged to the match before.
    MatchUpdate finishLanding(const PendingLanding& landing);
    MatchUpdate fillQueueTick();
    MatchUpdate outcomeTick();

    // Whether the timer should run now.
    bool timerWanted(MatchTimer timer) const;

    // Mutable for setting up positions in tests and benchmarks.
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
    bool outcomeShown() const { return outcomeShown_; }

    // Player one's two words (YOU, WIN), then player two's.
    const std::array<std::string_view, 4>& outcomeWords() const { return outcomeWords_; }

private:
    void runInputTick(const InputSampler& sample, MatchUpdate& update);
    void declareOut(int side);
    void turn(int side, MatchUpdate& update);
    void move(int side, StepDirection direction, MatchUpdate& update);
    void softDrop(int side, MatchUpdate& update);
    void hardDrop(int side, MatchUpdate& update);
    void attack(int side, int rowsRemoved, MatchUpdate& update);
    void perform(DuelAction action, MatchUpdate& update);
    void showBoard(int side, MatchUpdate& update) const;
    void showPreview(int side, MatchUpdate& update) const;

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
    bool filling_ = false; // the queue fill runs until it has written its last slot
    bool outcomePending_ = false;
    bool outcomeShown_ = false;
    std::uint32_t starts_ = 0;
};

// The text of a tally label: "won  3", "lost  0".
std::string tallyText(bool won, int count);
// A colour with each of red, green and blue 50 plus 0..204.
platform::TColor randomTallyColor(DuelRandom& random);

} // namespace duel
