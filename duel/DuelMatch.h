#pragma once
// The match of the two-player game: both sides' state, the shared piece sequence, start, gravity,
// input and fill ticks, landing with garbage and penalty rows, sides going out and the outcome,
// pause and continue. The window supplies timers, painting, sounds and input through TMatchHost.
#include "duel/DuelInput.h"
#include "duel/box.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace duel {

constexpr int QueueSlots = 200;
constexpr int EntryCol = 8;
constexpr int EntryRow = 1;

struct TDuelSide {
    TDuelBoard Grid;
    TDuelPiece CurPiece;
    std::int32_t PieceCol = EntryCol;
    std::int32_t PieceRow = EntryRow;
    TDuelPiece NextPiece;
    std::int32_t QueuePos = 1;
    std::int32_t Landings = 0;
    bool IsOut = false;
    std::int32_t Won = 0;
    std::int32_t Lost = 0;
    bool HasPiece = false; // a falling piece is drawn: from a start until the outcome
};

enum class TDuelTimer { Timer1, Timer2, Timer3, Timer4, Timer5, DXTimer1 };
enum class TDuelCue { Stop, Succ, Fail, Up, Great };

// What the match needs from its window. Sides are 0 (player one, left) and 1.
class TMatchHost {
public:
    virtual ~TMatchHost() = default;
    virtual void SetTimerEnabled(TDuelTimer timer, bool enabled) = 0;
    virtual void PlayCue(TDuelCue cue) = 0;
    virtual TPieceDrawer& BoardDrawer(int side) = 0;
    virtual void RepaintBoard(int side) = 0;
    virtual void RepaintPreview(int side) = 0;
    // Runs what is pending in the event loop: timers, input and repaints, possibly nested ticks.
    virtual void ProcessMessages() = 0;
    virtual void Wait(int ms) = 0;
    virtual THeldActions SampleInputs() = 0;
    virtual void SetMenuPauseEnabled(bool enabled) = 0;
    virtual void SetMenuContinueEnabled(bool enabled) = 0;
    virtual void ShowOutcomeWords(bool visible) = 0;
    virtual void ShowTallies() = 0;
};

class TDuelMatch {
public:
    TDuelMatch(TMatchHost& host, TPieceRandom& random);

    void Start();
    void Replay();
    void Pause();
    void Continue();
    void InputTick();
    void GravityTick(int side);
    void FillTick();
    void OutcomeTick();

    TDuelSide& Side(int side) { return Sides[std::size_t(side)]; }
    const TDuelSide& Side(int side) const { return Sides[std::size_t(side)]; }
    TDuelPiece& QueueSlot(int slot) { return PieceQueue[std::size_t(slot - 1)]; }

    std::array<TDuelSide, 2> Sides;
    std::array<TDuelPiece, QueueSlots> PieceQueue {};
    std::int32_t FillPos = 1;
    bool MatchRunning = false;
    TDuelShapes DuelShapes {};
    TInputStates Inputs;
    // Label5, Label6 (side 1) and Label7, Label8 (side 2).
    std::array<std::string_view, 4> OutcomeWords {};

private:
    void DeclareOut(int side);
    void StopPlayTimers();
    void Turn(int side);
    void Move(int side, TStepDir direction);
    void SoftDrop(int side);
    void HardDrop(int side);
    void Attack(int side, int rowsRemoved);
    void Perform(TDuelAction action);

    TMatchHost& host_;
    TPieceRandom& random_;
    std::uint32_t starts_ = 0; // tells a landing whether a new match began inside it
};

// The text of a tally label: "won  3", "lost  0".
std::string TallyText(bool won, int count);
// A colour with each of red, green and blue 50 plus 0..204.
platform::TColor DrawTallyColor(TPieceRandom& random);

} // namespace duel
