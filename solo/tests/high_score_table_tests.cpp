// Where a final score enters the high-score table, and what moves down for it.
#include "solo/HighScoreTable.h"

#include <gtest/gtest.h>

namespace solo {
namespace {

// Names the entries after their places, p1 to p5, so a test can see from the names alone where
// each entry went. It takes at most five scores, one for each entry, and keeps their order without
// sorting; entries without a score stay at their defaults.
HighScoreTable tableOf(std::initializer_list<std::int32_t> scores)
{
    HighScoreTable table;
    std::size_t i = 0;
    for (std::int32_t score : scores) {
        table.entries[i] = ScoreEntry {"p" + std::to_string(i + 1), score};
        ++i;
    }
    return table;
}

TEST(HighScoreTableTest, StartsAsFiveAnonymousZeros)
{
    const HighScoreTable table;
    for (const ScoreEntry& entry : table.entries)
        EXPECT_EQ(entry, (ScoreEntry {"匿名", 0}));
}

TEST(HighScoreTableTest, AScoreTakesThePlaceOfTheFirstEntryItBeatsStrictly)
{
    struct Case {
        const char* what;
        HighScoreTable table;
        std::int32_t score;
        // Counted from 1. Without a value the score does not enter the table and namesAfter is not
        // used.
        std::optional<int> place;
        std::vector<std::string> namesAfter; // "new" for the entry put in
    };
    // In the third case 300 beats neither 500 nor the two entries of 300, and the first one it
    // beats is the 0 at place 4. So p4 moves to place 5 and p5 drops out.
    const Case cases[] = {
        {"15 on the default table", HighScoreTable {}, 15, 1, {"new", "匿名", "匿名", "匿名", "匿名"}},
        {"0 on the default table", HighScoreTable {}, 0, std::nullopt, {}},
        {"equal to an entry goes below it", tableOf({500, 300, 300, 0, 0}), 300, 4,
            {"p1", "p2", "p3", "new", "p4"}},
        {"best of all", tableOf({500, 300, 300, 0, 0}), 501, 1, {"new", "p1", "p2", "p3", "p4"}},
        {"last place", tableOf({500, 400, 300, 200, 100}), 101, 5, {"p1", "p2", "p3", "p4", "new"}},
        {"equal to the fifth", tableOf({500, 400, 300, 200, 100}), 100, std::nullopt, {}},
        {"below zero entries", tableOf({-5, -10, -20, -30, -40}), -15, 3, {"p1", "p2", "new", "p3", "p4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.table.placeFor(c.score), c.place);
        if (!c.place)
            continue;
        // The cases are constant, so the entry is put into a copy.
        HighScoreTable table = c.table;
        table.insert(*c.place, ScoreEntry {"new", c.score});
        std::vector<std::string> names;
        for (const ScoreEntry& entry : table.entries)
            names.push_back(entry.name);
        EXPECT_EQ(names, c.namesAfter);
        // Places start at 1 and the array at 0, hence the subtraction.
        EXPECT_EQ(table.entries[std::size_t(*c.place - 1)].score, c.score);
    }
}

// Names and scores have to move together. Putting 300 in at place 4 pushes the 0 from there to
// place 5, and the 0 that stood last is gone.
TEST(HighScoreTableTest, MovedEntriesKeepTheirScores)
{
    HighScoreTable table = tableOf({500, 300, 300, 0, 0});
    table.insert(4, ScoreEntry {"new", 300});
    const std::int32_t expected[] = {500, 300, 300, 300, 0};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(table.entries[i].score, expected[i]) << i;
}

} // namespace
} // namespace solo
