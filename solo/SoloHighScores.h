#pragma once
// The high-score table the game plays against: read from the registry store at start-up and
// written back on each entry. The store may fail; the table then lives on in memory and the
// user hears of it once. No widgets: what is to be told goes to the report function.
#include "solo/HighScoreTable.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace solo {

class SoloHighScores {
public:
    using Report = std::function<void(const QString& text)>;
    explicit SoloHighScores(Report report);

    void load();
    const HighScoreTable& table() const { return table_; }
    std::optional<int> placeFor(std::int32_t score) const { return table_.placeFor(score); }
    // Enters the score at its place and writes the table back.
    void enter(int place, ScoreEntry entry);

private:
    template<class StoreCall> void useStore(const char* failureText, StoreCall&& call);

    Report report_;
    HighScoreTable table_;
    bool failureReported_ = false;
};

} // namespace solo
