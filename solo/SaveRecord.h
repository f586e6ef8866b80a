#pragma once
// The saved-game record: 4812 bytes, little-endian, no header. Byte 0 the next shape and byte 1
// the level (each its low 8 bits), bytes 2..3 reserved, 4..7 the score, 8..11 the level score,
// then the 600 cells of the grid column by column, 8 bytes each: the flag, three reserved bytes
// (kept as they stand), the colour.
#include "solo/SoloGame.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace solo {

inline constexpr std::size_t SaveRecordSize = 4812;
using SaveRecord = std::array<std::uint8_t, SaveRecordSize>;

// Bytes 2 and 3 are written as zero.
SaveRecord encodeSaveRecord(const SoloProgress& progress);
// The values as the record holds them, whatever they are: SoloGame::restoreProgress repairs
// what play cannot take on trust.
SoloProgress decodeSaveRecord(const SaveRecord& record);

} // namespace solo
