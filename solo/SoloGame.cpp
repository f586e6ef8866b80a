/*
 * Runs one game as a state machine that its caller drives with ticks and key presses; the results
 * say what to redraw and what a landing did. A blocked piece is not fixed by tick(), which only
 * marks the landing as pending: a key press clears the mark, and otherwise it is up to the caller
 * to call land(). Down on a blocked piece and Drop skip that wait. land() fixes the piece, scores
 * and brings the next one, or ends the game.
 */
#include "solo/SoloGame.h"

namespace solo {

namespace {

// Scores wrap around in 32 bits: a loaded score may lie anywhere in the range.
std::int32_t addPoints(std::int32_t total, std::int32_t points)
{
    // Added as unsigned because signed overflow is undefined: 2147483647 + 15 becomes -2147483634.
    return std::int32_t(std::uint32_t(total) + std::uint32_t(points));
}

} // namespace

// Level 1 gives 350, level 3 gives 150, level 4 gives 101 and level 8 gives 1, where it stays for
// higher levels.
int gravityInterval(int level)
{
    if (level <= 3)
        return 450 - 100 * level;
    if (level <= 8)
        return 201 - 25 * level;
    return 1;
}

SoloGame::SoloGame(GameRandom& random)
    : random_(random)
    , nextShape_(randomShape(random))
{
}

// Keeps level_ but draws both shapes anew, so the nextShape_ chosen earlier is discarded, not
// played.
void SoloGame::start()
{
    buildShapes(shapes_);
    buildWalledBoard(board_);
    position_ = drawnAt_ = PiecePlace {};
    score_ = 0;
    levelScore_ = 0;

    random_.reseed();
    const TColor color = randomColor(random_);
    shape_ = randomShape(random_);
    piece_ = shapes_[std::size_t(shape_)];
    setPieceColor(piece_, color);
    nextShape_ = randomShape(random_);

    phase_ = Phase::Running;
    landingPending_ = false;
}

bool SoloGame::pieceCanFall() const
{
    return canPlace(board_, position_.x, position_.y + 1, piece_);
}

PieceRedraw SoloGame::moveTo(PiecePlace place)
{
    // Built before drawnAt_ is overwritten, because the old place is where the picture must be
    // erased.
    const PieceRedraw redraw {piece_, piece_, drawnAt_, place};
    position_ = drawnAt_ = place;
    return redraw;
}

PlayStep SoloGame::tick()
{
    PlayStep step;
    if (!isRunning())
        return step;
    if (pieceCanFall())
        step.redraw = moveTo({position_.x, position_.y + 1});
    else
        landingPending_ = true;
    return step;
}

PlayStep SoloGame::keyPressed(std::optional<SoloAction> action)
{
    PlayStep step;
    if (!isRunning())
        return step;
    landingPending_ = false;
    if (!action)
        return step;
    const auto [x, y] = position_;
    switch (*action) {
    case SoloAction::Left:
        if (canPlace(board_, x - 1, y, piece_))
            step.redraw = moveTo({x - 1, y});
        break;
    case SoloAction::Right:
        if (canPlace(board_, x + 1, y, piece_))
            step.redraw = moveTo({x + 1, y});
        break;
    case SoloAction::Turn: {
        PieceMatrix turned;
        if (turnFits(board_, piece_, shape_, x, y, turned)) {
            step.redraw = PieceRedraw {piece_, turned, drawnAt_, position_};
            piece_ = turned;
        }
        break;
    }
    case SoloAction::Down:
        if (pieceCanFall())
            step.redraw = moveTo({x, y + 1});
        else
            step.landing = land();
        break;
    case SoloAction::Drop:
        while (pieceCanFall())
            ++position_.y;
        // Drawn once at the lowest place, no fall shown; drawnAt_ stays where the drop began.
        step.redraw = PieceRedraw {piece_, piece_, drawnAt_, position_};
        // Must follow the redraw above: land() can replace piece_ and reset both places.
        step.landing = land();
        break;
    }
    return step;
}

Landing SoloGame::land()
{
    random_.reseed();
    landingPending_ = false;
    placePiece(board_, position_.x, position_.y, piece_);

    Landing landing;
    landing.level = level_;
    // Stopping at row 1 or 2 ends the game before rows are cleared or points added. landing.level
    // already holds the level that is reset here.
    if (position_.y == 1 || position_.y == 2) {
        landing.gameOver = true;
        phase_ = Phase::Idle;
        level_ = 1;
        return landing;
    }

    landing.fullRows = findFullRows(board_);
    // Needs the landed piece and its shape, so takeNextPiece() has to come later.
    landing.rowsCleared = removeFullRows(board_, landing.fullRows, pieceHeight(piece_, shape_));
    const std::int32_t points = rowPoints(landing.rowsCleared);
    score_ = addPoints(score_, points);
    levelScore_ = addPoints(levelScore_, points);

    takeNextPiece();

    score_ = addPoints(score_, LandingPoints);
    levelScore_ = addPoints(levelScore_, LandingPoints);
    // 9990 + 15 = 10005 raises the level; exactly 10000 does not.
    if (levelScore_ > LevelUpThreshold) {
        landing.levelUp = true;
        ++level_;
        levelScore_ = 0; // points beyond the threshold are not carried over
    }
    return landing;
}

void SoloGame::takeNextPiece()
{
    const TColor color = randomColor(random_);
    shape_ = nextShape_;
    piece_ = shapes_[std::size_t(shape_)];
    setPieceColor(piece_, color);
    nextShape_ = randomShape(random_);
    position_ = drawnAt_ = PiecePlace {};
}

bool SoloGame::pause()
{
    if (!isRunning())
        return false;
    phase_ = Phase::Paused;
    landingPending_ = false; // found again by the first tick after resuming
    return true;
}

bool SoloGame::resume()
{
    if (!isPaused())
        return false;
    phase_ = Phase::Running;
    return true;
}

void SoloGame::chooseLevel(int level)
{
    // Works with the old level, so level_ is set last. At level 3 with 23000 points, reached is
    // 20000 and levelScore_ becomes 3000; with 15000 points it becomes 15000. The product is
    // 64-bit because a loaded level can be too large for 32. At level 1 levelScore_ stays as it
    // is.
    if (level_ > 1) {
        const std::int64_t reached = (std::int64_t(level_) - 1) * LevelUpThreshold;
        if (reached < score_)
            levelScore_ = std::int32_t(score_ - reached);
        else
            levelScore_ = score_;
    }
    level_ = level;
}

SoloProgress SoloGame::progress() const
{
    return {nextShape_, level_, score_, levelScore_, board_};
}

void SoloGame::restoreProgress(const SoloProgress& progress)
{
    // nextShape_ later indexes shapes_, whose last index is 7, so a number from a file is checked
    // before it gets in.
    const bool shapeKnown = progress.nextShape >= 1 && progress.nextShape <= ShapeCount;
    nextShape_ = shapeKnown ? progress.nextShape : randomShape(random_);
    level_ = progress.level;
    score_ = progress.score;
    levelScore_ = progress.levelScore;
    board_ = progress.board;
    restoreFrame(board_);
}

} // namespace solo
