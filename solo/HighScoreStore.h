#pragma once
// The high-score table in the registry store, key HKEY_LOCAL_MACHINE\Software\Pinewick: the
// marker "Pinewick", Name1..Name5 (strings) and Score1..Score5 (DWORDs). Each call opens the
// key, creating it when missing, and closes it again; every value is its own write, so copies
// of the game running at once each leave their last written values (last writer wins).
//
// A call that fails throws platform::Error. A call that succeeds returns the registry's notice
// (a broken store set aside) for the caller to show; a failing one carries it as its cause.
#include "platform/core/Error.h"
#include "solo/HighScoreTable.h"

#include <optional>

namespace solo {

// InitHighScores: writes the default table when the marker is missing or empty.
std::optional<platform::Error> initHighScores();
// LoadHighScores: Name1..Name5, then Score1..Score5. A missing name reads as empty text; every
// value is tried, one that cannot be read keeps what the table held, and the first failure is
// thrown at the end.
std::optional<platform::Error> loadHighScores(HighScoreTable& table);
// SaveHighScores: Name1..Name5, then Score1..Score5.
std::optional<platform::Error> saveHighScores(const HighScoreTable& table);

} // namespace solo
