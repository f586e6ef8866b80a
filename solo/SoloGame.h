#pragma once
// One game of bricksolo: the grid, the falling and the next piece, score and level, whether a
// game runs or is paused, and the rules that change them (start, gravity, the key actions,
// landing, points, level-up, next piece, game over). No widget, no timer, no global: the window
// calls in and maps what each call returns to drawing, labels, messages and sounds.
#include "solo/Board.h"
#include "solo/GameRandom.h"

#include <cstdint>
#include <optional>

namespace solo {

// Where a new piece enters.
constexpr int EntryX = 10;
constexpr int EntryY = 1;
constexpr std::int32_t LandingPoints = 15;
// Points since the last level-up that must be exceeded for the next one.
constexpr std::int32_t LevelUpThreshold = 10000;

// Milliseconds between gravity ticks at a level.
int gravityInterval(int level);

struct PiecePlace {
    int x = EntryX, y = EntryY; // grid column and row of the matrix's anchor
    bool operator==(const PiecePlace&) const = default;
};

enum class SoloAction { Left, Right, Turn, Down, Drop };

// The falling piece's picture changes: `before` is erased at `from`, `after` drawn at `to`.
struct PieceRedraw {
    PieceMatrix before, after;
    PiecePlace from, to;
};

struct Landing {
    bool gameOver = false;
    int level = 1; // the level the piece landed at: the game-over and level-up texts follow it
    FullRows fullRows {}; // as found, top first
    int rowsCleared = 0; // the first this many of fullRows were removed
    bool levelUp = false;
};

// What one call did.
struct PlayStep {
    std::optional<PieceRedraw> redraw;
    std::optional<Landing> landing;
};

// What a saved game keeps of a game.
struct SoloProgress {
    int nextShape = 1;
    int level = 1;
    std::int32_t score = 0;
    std::int32_t levelScore = 0;
    Board board;
};

class SoloGame {
public:
    enum class Phase {
        Idle, // before the first game and after a game over
        Running,
        Paused,
    };

    // The shapes and the grid stay empty until the first start; the next shape is drawn now.
    explicit SoloGame(GameRandom& random);

    // A fresh grid, pieces, score 0 at the current level, whatever the state (a replay starts
    // over from a pause). A new piece shows only at its first move.
    void start();
    // A gravity tick while running: one row down, or, when the piece is blocked, the landing
    // becomes pending.
    PlayStep tick();
    // A key press while running: any key cancels a pending landing, then the bound action acts.
    // Down on a blocked piece and the drop land at once.
    PlayStep keyPressed(std::optional<SoloAction> action);
    // Fixes the piece where it is (the pending landing, once its delay has passed): clears full
    // rows, scores, raises the level, brings the next piece or ends the game.
    Landing land();
    // Each acts only in its own state; true when it did.
    bool pause();
    bool resume();

    Phase phase() const { return phase_; }
    bool isRunning() const { return phase_ == Phase::Running; }
    bool isPaused() const { return phase_ == Phase::Paused; }
    bool landingPending() const { return landingPending_; }
    bool pieceCanFall() const;

    const Board& board() const { return board_; }
    const ShapeSet& shapes() const { return shapes_; }
    const PieceMatrix& piece() const { return piece_; }
    int shape() const { return shape_; }
    int nextShape() const { return nextShape_; }
    PiecePlace position() const { return position_; }
    // Where the piece was last drawn: equal to position() except after a drop, which draws the
    // piece at its lowest place and lands it from there.
    PiecePlace drawnAt() const { return drawnAt_; }
    std::int32_t score() const { return score_; }
    int level() const { return level_; }
    std::int32_t levelScore() const { return levelScore_; }

    // Takes effect at the next tick; a game started later starts at this level.
    void setLevel(int level) { level_ = level; }
    // The level dialog's choice: above level 1 the points since the level was reached become
    // the score beyond (level - 1) * 10000, or the whole score when it is not beyond; then the
    // level is set.
    void chooseLevel(int level);
    SoloProgress progress() const;
    // Puts a saved game's values back; the falling piece stays where it is, unchecked. Values
    // play cannot trust are repaired: walls and floor restored (corners emptied), a next shape
    // outside 1..7 drawn again. Level, scores and colours are taken as they are.
    void restoreProgress(const SoloProgress& progress);

private:
    PieceRedraw moveTo(PiecePlace place);
    void takeNextPiece();

    GameRandom& random_;
    ShapeSet shapes_ {};
    Board board_ {};
    PieceMatrix piece_ {};
    int shape_ = SquareShape;
    int nextShape_ = SquareShape;
    PiecePlace position_ {};
    PiecePlace drawnAt_ {};
    std::int32_t score_ = 0;
    int level_ = 1;
    std::int32_t levelScore_ = 0;
    Phase phase_ = Phase::Idle;
    bool landingPending_ = false;
};

} // namespace solo
