/*
 * Translates a game's progress to and from the fixed byte layout of a save. Both directions walk
 * the board in the same order and take each cell's place from cellOffset, so a change to one must
 * be matched in the other. Numbers go through put32 and get32, which makes the bytes the same on
 * any machine.
 */
#include "solo/SaveRecord.h"

namespace solo {

namespace {

constexpr std::size_t GridOffset = 12;
constexpr std::size_t CellBytes = 8;
// 12 + 600 * 8 = 4812: a change of board size stops the build here instead of silently changing
// the format.
static_assert(GridOffset + BoardColumns * BoardRows * CellBytes == SaveRecordSize);

void put32(SaveRecord& record, std::size_t at, std::uint32_t value)
{
    // Low byte first: 0x01020304 is stored as 04 03 02 01.
    for (std::size_t i = 0; i < 4; ++i)
        record[at + i] = std::uint8_t(value >> (8 * i));
}

std::uint32_t get32(const SaveRecord& record, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t(record[at + i]) << (8 * i);
    return value;
}

// Columns and rows count from 1. Cell (1, 1) is at 12, (1, 2) at 20, and the last cell at 4804.
std::size_t cellOffset(int column, int row)
{
    return GridOffset + std::size_t((column - 1) * BoardRows + (row - 1)) * CellBytes;
}

} // namespace

SaveRecord encodeSaveRecord(const SoloProgress& progress)
{
    SaveRecord record {};
    // Only the low 8 bits survive: 257 would come back as 1.
    record[0] = std::uint8_t(progress.nextShape);
    record[1] = std::uint8_t(progress.level);
    put32(record, 4, std::uint32_t(progress.score));
    put32(record, 8, std::uint32_t(progress.levelScore));
    for (int column = 1; column <= BoardColumns; ++column)
        for (int row = 1; row <= BoardRows; ++row) {
            const Cell& cell = progress.board.at(column, row);
            const std::size_t at = cellOffset(column, row);
            record[at] = cell.filled ? 1 : 0;
            for (std::size_t i = 0; i < 3; ++i)
                record[at + 1 + i] = cell.reserved[i];
            put32(record, at + 4, cell.color);
        }
    return record;
}

SoloProgress decodeSaveRecord(const SaveRecord& record)
{
    SoloProgress progress;
    progress.nextShape = record[0];
    progress.level = record[1];
    // The cast back to signed restores a negative score: -1 is stored as four FF bytes and read as
    // -1.
    progress.score = std::int32_t(get32(record, 4));
    progress.levelScore = std::int32_t(get32(record, 8));
    for (int column = 1; column <= BoardColumns; ++column)
        for (int row = 1; row <= BoardRows; ++row) {
            Cell& cell = progress.board.at(column, row);
            const std::size_t at = cellOffset(column, row);
            // Any non-zero flag counts as filled, though encoding writes only 1.
            cell.filled = record[at] != 0;
            for (std::size_t i = 0; i < 3; ++i)
                cell.reserved[i] = record[at + 1 + i];
            cell.color = get32(record, at + 4);
        }
    return progress;
}

} // namespace solo
