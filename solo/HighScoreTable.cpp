/*
 * Ranks a new score and makes room for it; insert takes the place that placeFor found.
 */
#include "solo/HighScoreTable.h"

#include <utility>

namespace solo {

std::optional<int> HighScoreTable::placeFor(std::int32_t score) const
{
    for (int place = 1; place <= HighScorePlaces; ++place)
        if (score > entries[std::size_t(place - 1)].score)
            return place;
    return std::nullopt;
}

void HighScoreTable::insert(int place, ScoreEntry entry)
{
    if (place < 1 || place > HighScorePlaces)
        return;
    // Starting from the bottom copies each entry before it is overwritten; from the top, one entry
    // would fill all the places below.
    for (int i = HighScorePlaces - 1; i >= place; --i)
        entries[std::size_t(i)] = entries[std::size_t(i - 1)];
    entries[std::size_t(place - 1)] = std::move(entry);
}

} // namespace solo
