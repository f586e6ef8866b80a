#pragma once
// The five best scores with the players' names, best first, and how a new score enters.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace solo {

inline constexpr int HighScorePlaces = 5;
inline constexpr const char* AnonymousName = "匿名";

struct ScoreEntry {
    std::string name = AnonymousName; // UTF-8
    std::int32_t score = 0;
    bool operator==(const ScoreEntry&) const = default;
};

struct HighScoreTable {
    // Starts as the table of a first start: five anonymous entries with 0.
    std::array<ScoreEntry, HighScorePlaces> entries {};

    // The place (1..5) of the first entry the score beats strictly, so that among equal scores
    // the older ranks higher; nullopt when it beats none.
    std::optional<int> placeFor(std::int32_t score) const;
    // Puts the entry at `place`, moving the entries from there down by one from the bottom up;
    // the last one drops out.
    void insert(int place, ScoreEntry entry);
    bool operator==(const HighScoreTable&) const = default;
};

} // namespace solo
