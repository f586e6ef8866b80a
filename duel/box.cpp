/*
 * Holds the rules and drawing of one falling-block board. The grid keeps its walls as filled cells
 * around a field that starts at column 1, row 1, so one test covers walls and blocks alike. Pieces
 * come from parsed patterns and are turned, tested, stepped and fixed by a position that names
 * where their cell (1, 1) lies. ListFullRows() yields the list that RemoveListedRows() takes, and
 * RaiseBoard() moves the stack up from the bottom rows that ScrambleRows() then works on.
 */
#include "duel/box.h"

#include "platform/gdi/Canvas.h"

#include <QImage>
#include <chrono>

namespace duel {

namespace {

// Each string is a 4 by 4 grid, read row by row. The order is binding, because TurnPiece() chooses
// its rule by kind: 1 to 5 fit in the top left 3 by 3 cells, 6 is the upright bar and 7 the
// square.
constexpr std::string_view ShapeStrings[7] = {
    "1000110001000000",
    "0100110010000000",
    "0100010011000000",
    "0100010001100000",
    "0100110001000000",
    "0100010001000100",
    "1100110000000000",
};

// The odd step takes the state through all 64-bit values before it repeats, so a zero seed works
// too.
std::uint64_t splitMix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool rowHasBlock(const TDuelBoard& board, int row)
{
    for (int c = 1; c <= FieldCols; ++c)
        if (board.filled(c, row))
            return true;
    return false;
}

// Copies the field columns only, leaving the side walls alone.
void copyRow(TDuelBoard& board, int from, int to)
{
    for (int c = 1; c <= FieldCols; ++c)
        board.set(c, to, board.filled(c, from));
}

} // namespace

void TClockRandom::Reseed()
{
    state_ = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Scales 32 random bits to 0 up to n - 1 for a positive n. With n = 7 and bits at half their
// range, 7 * 2^31 >> 32 gives 3.
int TClockRandom::Uniform(int n)
{
    const auto bits = std::uint32_t(splitMix(state_) >> 32);
    return int((std::uint64_t(bits) * std::uint64_t(n)) >> 32);
}

// Empties the field and fills everything around it; PieceFits() relies on these walls to stop a
// piece.
void ClearDuelBoard(TDuelBoard& board)
{
    for (int c = 0; c < BoardCols; ++c)
        for (int r = 0; r < BoardRows; ++r)
            board.set(c, r, !(c >= 1 && c <= FieldCols && r >= 1 && r <= FieldRows));
}

// Index 5 becomes column 2, row 2. Reading stops after 16 characters or four cells, and a pattern
// with fewer marks leaves the remaining cells at their initial value.
std::array<TPieceCell, 4> ParseShapeString(std::string_view pattern)
{
    std::array<TPieceCell, 4> cells {};
    std::size_t found = 0;
    for (std::size_t i = 0; i < pattern.size() && i < 16 && found < cells.size(); ++i) {
        if (pattern[i] == '1')
            cells[found++] = {std::int32_t(i % 4) + 1, std::int32_t(i / 4) + 1};
    }
    return cells;
}

void BuildDuelShapes(TDuelShapes& shapes)
{
    for (int k = 1; k <= 7; ++k)
        shapes[k - 1] = TDuelPiece {ParseShapeString(ShapeStrings[k - 1]), k};
}

TDuelPiece NewRandomPiece(const TDuelShapes& shapes, TPieceRandom& random)
{
    random.Reseed();
    const int kind = random.Uniform(7) + 1;
    // One to five turns. For kinds 1 to 5 a fifth turn equals the first, so that orientation comes
    // up in two of five draws.
    const int turns = random.Uniform(5) + 1;
    TDuelPiece piece = shapes[kind - 1];
    for (int i = 0; i < turns; ++i)
        piece = TurnPiece(piece);
    return piece;
}

// Kinds 1 to 5 make a quarter turn about cell (2, 2): (2, 1) goes to (1, 2), and four turns
// restore the piece. Kind 6 swaps column and row, so it alternates between upright and flat. Other
// kinds stay as they are. The result is not tested against a board.
TDuelPiece TurnPiece(const TDuelPiece& piece)
{
    TDuelPiece turned = piece;
    if (piece.Kind >= 1 && piece.Kind <= 5) {
        for (auto& cell : turned.Cells)
            cell = {cell.Row, 4 - cell.Col};
    } else if (piece.Kind == 6) {
        for (auto& cell : turned.Cells)
            cell = {cell.Row, cell.Col};
    }
    return turned;
}

bool PieceFits(const TDuelBoard& board, const TDuelPiece& piece, int col, int row)
{
    for (const auto& cell : piece.Cells) {
        // The - 1 is there because cells count from 1: at column 5, row 3, the piece's cell (2, 2)
        // lies on (6, 4).
        const int c = col + cell.Col - 1, r = row + cell.Row - 1;
        // Beyond the array counts as wall: the walls are thick enough that play never gets there.
        if (!TDuelBoard::inside(c, r) || board.filled(c, r))
            return false;
    }
    return true;
}

// If the new place is blocked, nothing is drawn and col and row keep their values. Otherwise the
// piece is drawn there before the caller's position is updated.
bool StepPiece(const TDuelBoard& board, const TDuelPiece& piece, int& col, int& row, TStepDir direction,
    TPieceDrawer& surface)
{
    const int newCol = col + (direction == sdLeft ? -1 : direction == sdRight ? 1 : 0);
    const int newRow = row + (direction == sdDown ? 1 : 0);
    if (!PieceFits(board, piece, newCol, newRow))
        return false;
    surface.DrawPieceAt(board, piece, newCol, newRow);
    col = newCol;
    row = newRow;
    return true;
}

void FixPiece(TDuelBoard& board, const TDuelPiece& piece, int col, int row)
{
    for (const auto& cell : piece.Cells) {
        const int c = col + cell.Col - 1, r = row + cell.Row - 1;
        if (TDuelBoard::inside(c, r))
            board.set(c, r, true);
    }
}

// Rows are listed from the top down and unused entries stay 0, which RemoveListedRows() skips.
TFullRows ListFullRows(const TDuelBoard& board)
{
    TFullRows rows {};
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

// Needs the rows in ascending order: removing row 22 moves only the rows above it, so a listed 24
// still names the right row.
int RemoveListedRows(TDuelBoard& board, const TFullRows& rows)
{
    int count = 0;
    for (int n : rows) {
        if (n == 0)
            continue;
        ++count;
        // Works upward from n so that each row is read before it is overwritten. Stopping at 2
        // keeps the wall in row 0 from being copied into the field.
        for (int r = n; r >= 2; --r)
            copyRow(board, r - 1, r);
    }
    return count;
}

// Moves the stack up n rows, or returns false and changes nothing. With the top at row 20 and n =
// 3, 3 + 5 is below 22 and the top moves to 17; with the top at 10 and n = 7, 7 + 15 reaches 22
// and is refused. Going from the top down reads each row before it is overwritten. The bottom n
// rows are not cleared.
bool RaiseBoard(TDuelBoard& board, int n)
{
    int top = 0;
    for (int r = 1; r <= FieldRows && top == 0; ++r)
        if (rowHasBlock(board, r))
            top = r;
    if (top != 0 && n + (25 - top) >= 22)
        return false;
    // The room test keeps the new top at row 4 or lower.
    for (int r = top == 0 ? FieldRows : top; r <= FieldRows; ++r)
        copyRow(board, r, r - n);
    return true;
}

// Works on rows 25 - n to FieldRows, so n = 3 starts at row 22. Columns can be drawn twice, so the
// first pass may leave old blocks and the second may leave gaps. Filling comes last, so each of
// these rows ends with at least one block.
void ScrambleRows(TDuelBoard& board, int n, TPieceRandom& random)
{
    random.Reseed();
    for (int r = 25 - n; r <= FieldRows; ++r)
        for (int i = 0; i < FieldCols; ++i)
            board.set(random.Uniform(FieldCols) + 1, r, false);
    for (int r = 25 - n; r <= FieldRows; ++r)
        for (int i = 0; i < FieldCols; ++i)
            board.set(random.Uniform(FieldCols) + 1, r, true);
}

void PaintBlock(TDuelSurface& surface, int col, int row)
{
    const int x = CellPixels * (col - 1), y = CellPixels * (row - 1);
    surface.Canvas.StretchDraw(x, y, x + CellPixels, y + CellPixels, surface.Block);
}

void PaintEmpty(TDuelSurface& surface, int col, int row, platform::TColor color)
{
    const int x = CellPixels * (col - 1), y = CellPixels * (row - 1);
    surface.Canvas.setBrushColor(color);
    // The pen matches the brush, so the cell shows no outline.
    surface.Canvas.setPenColor(color);
    surface.Canvas.Rectangle(x, y, x + CellPixels, y + CellPixels);
}

void PaintDuelBoard(TDuelSurface& surface, const TDuelBoard& board)
{
    for (int r = 1; r <= FieldRows; ++r)
        for (int c = 1; c <= FieldCols; ++c) {
            if (board.filled(c, r))
                PaintBlock(surface, c, r);
            else
                PaintEmpty(surface, c, r, BoardBackColor);
        }
}

// Repaints the empty cells around the piece, which erases its previous place without having to
// know it. The margin is wider than a step of one cell or a turn needs. Filled cells are skipped,
// as the piece never covered them.
void PaintPieceAt(TDuelSurface& surface, const TDuelBoard& board, const TDuelPiece& piece, int col, int row)
{
    for (int c = col - 4; c <= col + 6; ++c)
        for (int r = row - 4; r <= row + 6; ++r)
            if (TDuelBoard::inside(c, r) && !board.filled(c, r))
                PaintEmpty(surface, c, r, BoardBackColor);
    for (const auto& cell : piece.Cells)
        PaintBlock(surface, col + cell.Col - 1, row + cell.Row - 1);
}

void PaintPreview(TDuelSurface& surface, const TDuelPiece& piece)
{
    // The preview's cell (c, r) sits one cell further right and down than a board's cell (c, r).
    for (int c = 0; c <= 5; ++c)
        for (int r = 0; r <= 5; ++r)
            PaintEmpty(surface, c, r, PreviewBackColor);
    // The offset puts piece cells 1 to 4 on preview cells 2 to 5, all within the area cleared
    // above.
    for (const auto& cell : piece.Cells)
        PaintBlock(surface, cell.Col + 1, cell.Row + 1);
}

const QImage& BlockPicture()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QImage picture = [] {
        QImage image(CellPixels, CellPixels, QImage::Format_RGB32);
        const QColor light(238, 232, 255), deep(112, 78, 206);
        const int last = CellPixels - 1;
        for (int y = 0; y < CellPixels; ++y)
            for (int x = 0; x < CellPixels; ++x) {
                // Runs from 0 at the top left to 1 at the bottom right; halfway, red is 238 - 126
                // * 0.5 = 175.
                const double t = double(x + y) / (2 * last);
                QColor c(int(light.red() + (deep.red() - light.red()) * t),
                    int(light.green() + (deep.green() - light.green()) * t),
                    int(light.blue() + (deep.blue() - light.blue()) * t));
                if (y == last || x == last)
                    c = QColor(226, 222, 240);
                // Tested after the light edge, so the dark one wins at the two corners they share.
                if (y == 0 || x == 0)
                    c = QColor(72, 72, 80);
                image.setPixelColor(x, y, c);
            }
        return image;
    }();
    return picture;
}

} // namespace duel
