// The key names the key-binding dialog shows, the level dialog's arithmetic, and the play options
// with the settings keys they own.
#include "solo/KeyNames.h"
#include "solo/PlayOptions.h"
#include "solo/SoloGame.h"
#include "solo/tests/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace solo {
namespace {

TEST(KeyNamesTest, NamesAndWhichKeysMayBeBound)
{
    struct Case {
        int code;
        const char* name; // nullptr: cannot be bound
    };
    const Case cases[] = {
        {48, "0键"},
        {57, "9键"},
        {65, "A键"},
        {90, "Z键"},
        {16, "Shift键"},
        {17, "Ctrl键"},
        {32, "空格键"},
        {37, "左方向键"},
        {38, "上方向键"},
        {39, "右方向键"},
        {40, "下方向键"},
        // Keypad and F1..F11 (97..122) by their own names.
        {97, "小键盘1键"},
        {105, "小键盘9键"},
        {106, "小键盘*键"},
        {107, "小键盘+键"},
        {109, "小键盘-键"},
        {110, "小键盘.键"},
        {111, "小键盘/键"},
        {112, "F1键"},
        {116, "F5键"},
        {122, "F11键"},
        // Digits and letters are told by the low 8 bits.
        {0x141, "A键"},
        {0x10000 + 65, "A键"},
        {13, nullptr}, // Enter
        {27, nullptr}, // Esc
        {9, nullptr}, // Tab
        {18, nullptr}, // Alt
        {96, nullptr}, // keypad 0 is not among 97..122
        {123, nullptr}, // F12
        {47, nullptr},
        {58, nullptr},
        {64, nullptr},
        {91, nullptr},
        {0, nullptr},
        {0x110, nullptr}, // Shift's code only as a whole code
        {186, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::optional<std::string> name = bindableKeyName(c.code);
        if (c.name)
            EXPECT_EQ(name, std::string(c.name));
        else
            EXPECT_EQ(name, std::nullopt);
    }
}

TEST(LevelChoiceTest, PointsTowardsTheNextLevelFollowTheLevelBeforeTheChoice)
{
    struct Case {
        const char* what;
        int level;
        std::int32_t score, levelScore;
        int chosen;
        std::int32_t levelScoreAfter;
    };
    const Case cases[] = {
        {"level 3, score beyond 20000", 3, 25000, 77, 5, 5000},
        {"level 3, score not beyond 20000", 3, 15000, 77, 5, 15000},
        {"level 3, score exactly 20000", 3, 20000, 77, 1, 20000},
        {"level 1 keeps the level score", 1, 25000, 77, 4, 77},
        {"level 0 keeps it too", 0, 25000, 77, 4, 77},
        {"a high level from a saved game", 255, 2147483647, 0, 10, 2147483647 - 2540000},
        {"a negative score", 2, -500, 3, 1, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScriptedRandom random;
        SoloGame game(random);
        SoloProgress progress = game.progress();
        progress.level = c.level;
        progress.score = c.score;
        progress.levelScore = c.levelScore;
        game.restoreProgress(progress);
        game.chooseLevel(c.chosen);
        EXPECT_EQ(game.level(), c.chosen);
        EXPECT_EQ(game.levelScore(), c.levelScoreAfter);
        EXPECT_EQ(game.score(), c.score);
    }
}

// The play options take the keys and the sound switch from the settings and give back only
// those; every change is told once (the sound item follows it).
TEST(PlayOptionsTest, OwnTheirKeysAndTellEachChange)
{
    PlayOptions options;
    int told = 0;
    options.changed = [&told] { ++told; };
    SoloSettings read;
    read.keys = KeyBindings {65, 68, 83, 87, 32};
    read.soundEffects = false;
    read.musicPath = "read.mid";
    read.width = 640;
    options.applySettings(read);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(options.keys(), read.keys);
    EXPECT_FALSE(options.soundEffects());

    options.setSoundEffects(true);
    const KeyBindings arrowsAndEnter {37, 39, 40, 38, 13};
    options.setKeys(arrowsAndEnter);
    EXPECT_EQ(told, 3);

    SoloSettings written;
    written.musicPath = "other.mid";
    written.width = 500;
    options.writeSettings(written);
    EXPECT_EQ(written.keys, arrowsAndEnter);
    EXPECT_TRUE(written.soundEffects);
    EXPECT_EQ(written.musicPath, "other.mid") << "other keys stay";
    EXPECT_EQ(written.width, 500);
    EXPECT_EQ(actionForKey(options.keys(), 13), SoloAction::Drop);
}

} // namespace
} // namespace solo
