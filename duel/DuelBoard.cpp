/*
 * Implements the board and piece rules as functions over plain board and piece values. buildShapes
 * parses the patterns into a table, randomPiece copies and turns an entry, and pieceFits decides
 * whether a step is allowed before fixPiece writes the cells into the board. Full rows are listed
 * first and removed afterwards. Garbage takes raiseBoard and then scrambleRows, because raising
 * leaves the old blocks in the bottom rows. Walls are ordinary filled cells, so the playfield has
 * no edges until clearBoard has run.
 */
#include "duel/DuelBoard.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace duel {

namespace {

// Each string is a 4 x 4 box read row by row: the first gives the (column, row) cells (1,1),
// (1,2), (2,2) and (2,3). Kinds 1 to 5 stay within the upper left 3 x 3 cells, which turnPiece
// depends on.
constexpr std::string_view ShapeStrings[7] = {
    "1000110001000000",
    "0100110010000000",
    "0100010011000000",
    "0100010001100000",
    "0100110001000000",
    "0100010001000100",
    "1100110000000000",
};

std::uint64_t splitMix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool rowHasBlock(const DuelBoard& board, int row)
{
    for (int c = 1; c <= FieldCols; ++c)
        if (board.filled(c, row))
            return true;
    return false;
}

void copyRow(DuelBoard& board, int from, int to)
{
    for (int c = 1; c <= FieldCols; ++c)
        board.set(c, to, board.filled(c, from));
}

} // namespace

std::uint64_t ClockSeededRandom::steadyClockReading()
{
    return std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
                             .count());
}

ClockSeededRandom::ClockSeededRandom(Clock clock)
    : clock_(std::move(clock))
{
}

void ClockSeededRandom::reseed()
{
    // Every reseed gets a seed of its own, so two pieces drawn within one clock reading still
    // differ and nobody has to wait for the clock to move on.
    lastSeed_ = std::max(clock_(), lastSeed_ + 1);
    state_ = lastSeed_;
}

int ClockSeededRandom::uniform(int n)
{
    // Scales the upper 32 bits to the range, so the result stays below n: bits 0x80000000 with n =
    // 7 give 3.
    const auto bits = std::uint32_t(splitMix(state_) >> 32);
    return int((std::uint64_t(bits) * std::uint64_t(n)) >> 32);
}

void clearBoard(DuelBoard& board)
{
    for (int c = 0; c < BoardCols; ++c)
        for (int r = 0; r < BoardRows; ++r)
            board.set(c, r, !(c >= 1 && c <= FieldCols && r >= 1 && r <= FieldRows));
}

std::array<DuelPiece::Cell, 4> parseShapeString(std::string_view pattern)
{
    std::array<DuelPiece::Cell, 4> cells {};
    std::size_t found = 0;
    for (std::size_t i = 0; i < pattern.size() && i < 16 && found < cells.size(); ++i) {
        if (pattern[i] == '1')
            cells[found++] = {std::int32_t(i % 4) + 1, std::int32_t(i / 4) + 1};
    }
    return cells;
}

void buildShapes(ShapeTable& shapes)
{
    for (int k = 1; k <= 7; ++k)
        shapes[k - 1] = DuelPiece {parseShapeString(ShapeStrings[k - 1]), k};
}

DuelPiece randomPiece(const ShapeTable& shapes, DuelRandom& random)
{
    random.reseed();
    const int kind = random.uniform(7) + 1;
    // One to five turns: for kinds 1 to 5 four turns restore the shape, so one and five turns look
    // alike.
    const int turns = random.uniform(5) + 1;
    DuelPiece piece = shapes[kind - 1];
    for (int i = 0; i < turns; ++i)
        piece = turnPiece(piece);
    return piece;
}

DuelPiece turnPiece(const DuelPiece& piece)
{
    DuelPiece turned = piece;
    if (piece.kind >= 1 && piece.kind <= 5) {
        // A quarter turn counterclockwise about box cell (2,2): (1,1) goes to (1,3), then (3,3),
        // (3,1) and back.
        for (auto& cell : turned.cells)
            cell = {cell.row, 4 - cell.col};
    } else if (piece.kind == 6) {
        // The bar only swaps column and row, so it alternates between upright in column 2 and flat
        // in row 2. Kind 7, the square, matches neither branch and stays as it is.
        for (auto& cell : turned.cells)
            cell = {cell.row, cell.col};
    }
    return turned;
}

bool pieceFits(const DuelBoard& board, const DuelPiece& piece, int col, int row)
{
    for (const auto& cell : piece.cells) {
        // Box cells count from 1, hence the - 1: box cell (2,3) of a piece at column 5, row 10 is
        // board cell (6,12).
        const int c = col + cell.col - 1, r = row + cell.row - 1;
        // Beyond the array counts as wall: the walls are thick enough that play never gets there.
        if (!DuelBoard::inside(c, r) || board.filled(c, r))
            return false;
    }
    return true;
}

bool stepPiece(const DuelBoard& board, const DuelPiece& piece, int& col, int& row, StepDirection direction)
{
    const int newCol = col
        + (direction == StepDirection::Left         ? -1
                : direction == StepDirection::Right ? 1
                                                    : 0);
    const int newRow = row + (direction == StepDirection::Down ? 1 : 0);
    if (!pieceFits(board, piece, newCol, newRow))
        return false;
    col = newCol;
    row = newRow;
    return true;
}

void fixPiece(DuelBoard& board, const DuelPiece& piece, int col, int row)
{
    for (const auto& cell : piece.cells) {
        const int c = col + cell.col - 1, r = row + cell.row - 1;
        if (DuelBoard::inside(c, r))
            board.set(c, r, true);
    }
}

FullRows listFullRows(const DuelBoard& board)
{
    FullRows rows {};
    std::size_t count = 0;
    for (int r = 1; r <= FieldRows; ++r) {
        bool full = true;
        for (int c = 1; c <= FieldCols && full; ++c)
            full = board.filled(c, r);
        if (full)
            rows[count++] = r;
    }
    return rows;
}

int removeListedRows(DuelBoard& board, const FullRows& rows)
{
    int count = 0;
    for (int n : rows) {
        if (n == 0)
            continue;
        ++count;
        // Works upwards so that each row is read before it is overwritten. Only rows down to n
        // change, so the larger row numbers still to come in the ascending list stay valid. Row 1
        // is not refilled from row 0, which is wall and would fill it.
        for (int r = n; r >= 2; --r)
            copyRow(board, r - 1, r);
    }
    return count;
}

bool raiseBoard(DuelBoard& board, int n)
{
    int top = 0;
    for (int r = 1; r <= FieldRows && top == 0; ++r)
        if (rowHasBlock(board, r))
            top = r;
    // 25 - top is the height of the stack. With n = 4, a top at row 8 gives 21 and moves to row 4;
    // a top at row 7 gives 22 and is refused.
    if (top != 0 && n + (25 - top) >= 22)
        return false;
    // The room test keeps the new top at row 4 or lower.
    for (int r = top == 0 ? FieldRows : top; r <= FieldRows; ++r)
        copyRow(board, r, r - n);
    return true;
}

void scrambleRows(DuelBoard& board, int n, DuelRandom& random)
{
    random.reseed();
    // Clears random cells in the bottom n rows, then fills random ones. Draws may hit the same
    // column twice, so the number of blocks varies, but filling last leaves at least one in each
    // row.
    for (int r = 25 - n; r <= FieldRows; ++r)
        for (int i = 0; i < FieldCols; ++i)
            board.set(random.uniform(FieldCols) + 1, r, false);
    for (int r = 25 - n; r <= FieldRows; ++r)
        for (int i = 0; i < FieldCols; ++i)
            board.set(random.uniform(FieldCols) + 1, r, true);
}

} // namespace duel
