#pragma once
// The two-player game's boards and pieces: the walled board, the seven shapes, turning, fitting,
// stepping, fixing, full rows and garbage rows. No Qt and no drawing: painting them is
// DuelPainting.h.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace duel {

constexpr int BoardCols = 19; // column 0 left wall, 1..15 playfield, 16..18 right wall
constexpr int BoardRows = 28; // row 0 top wall, 1..24 playfield, 25..27 floor
constexpr int FieldCols = 15;
constexpr int FieldRows = 24;

// One player's board of filled flags, [column][row]. A default board is all empty, walls included:
// the state before the first match.
class DuelBoard {
public:
    static bool inside(int col, int row)
    {
        return col >= 0 && col < BoardCols && row >= 0 && row < BoardRows;
    }
    // Reading or writing outside the array is a programming fault, not a wall.
    bool filled(int col, int row) const { return cells_.at(index(col, row)); }
    void set(int col, int row, bool filled) { cells_.at(index(col, row)) = filled; }
    bool operator==(const DuelBoard&) const = default;

private:
    static std::size_t index(int col, int row)
    {
        return inside(col, row) ? std::size_t(col * BoardRows + row) : std::size_t(-1);
    }
    std::array<bool, BoardCols * BoardRows> cells_ {};
};

// A piece in one orientation: the four occupied cells of its 4 x 4 box (1-based) and its shape.
struct DuelPiece {
    struct Cell {
        std::int32_t col = 0;
        std::int32_t row = 0;
        bool operator==(const Cell&) const = default;
    };
    std::array<Cell, 4> cells {};
    std::int32_t kind = 0; // 1..7, chooses the turning rule
    bool operator==(const DuelPiece&) const = default;
};

// The seven shapes in their starting orientation; entry kind - 1 holds kind `kind`.
using ShapeTable = std::array<DuelPiece, 7>;

enum class StepDirection { Down, Left, Right };

// The pseudo-random source of pieces, scrambled rows and tally colours. Pieces and rows re-seed it
// before every use, as the game draws them; a reseed never repeats the seed before it.
class DuelRandom {
public:
    virtual ~DuelRandom() = default;
    virtual void reseed() = 0;
    // Uniform in 0..n-1.
    virtual int uniform(int n) = 0;
};

// Seeds from a high-resolution clock and mixes the seed, so close readings give unrelated draws.
class ClockSeededRandom : public DuelRandom {
public:
    using Clock = std::function<std::uint64_t()>;
    // The steady clock in nanoseconds.
    static std::uint64_t steadyClockReading();

    explicit ClockSeededRandom(Clock clock = steadyClockReading);
    void reseed() override;
    int uniform(int n) override;

private:
    Clock clock_;
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
    std::uint64_t lastSeed_ = 0;
};

// A piece at its board position: the board cell under its box cell (1, 1).
struct PlacedPiece {
    DuelPiece piece;
    int col = 0;
    int row = 0;
    bool operator==(const PlacedPiece&) const = default;
};

void clearBoard(DuelBoard& board);
void buildShapes(ShapeTable& shapes);
std::array<DuelPiece::Cell, 4> parseShapeString(std::string_view pattern);
DuelPiece randomPiece(const ShapeTable& shapes, DuelRandom& random);
DuelPiece turnPiece(const DuelPiece& piece);
bool pieceFits(const DuelBoard& board, const DuelPiece& piece, int col, int row);
// Moves the piece one cell if it fits there.
bool stepPiece(const DuelBoard& board, const DuelPiece& piece, int& col, int& row, StepDirection direction);
void fixPiece(DuelBoard& board, const DuelPiece& piece, int col, int row);

// Full rows in ascending order, the rest 0.
using FullRows = std::array<int, FieldRows>;
FullRows listFullRows(const DuelBoard& board);
int removeListedRows(DuelBoard& board, const FullRows& rows);
// Moves the stack up n rows; false, and the board unchanged, when that leaves no room.
bool raiseBoard(DuelBoard& board, int n);
void scrambleRows(DuelBoard& board, int n, DuelRandom& random);

} // namespace duel
