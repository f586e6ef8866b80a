/*
 * Checks the integer rule on bare strings, then the typed IniFile methods on a real temporary
 * file. The first part runs tables of text and expected number through parseProfileInteger; the
 * second shows what file reading adds before parsing and which bytes the typed writes leave
 * behind.
 */
#include "platform/ini/ProfileIni.h"
#include "platform/ini/tests/IniTestFiles.h"

#include <limits>

namespace {

struct IntegerCase {
    // Decoded as UTF-8 by the test, which the non-ASCII digit case depends on.
    const char* text;
    int expected; // the default is always 777
};

class ProfileInteger : public ::testing::TestWithParam<IntegerCase> { };

TEST_P(ProfileInteger, ParsesDecimalAndHexOrGivesTheDefault)
{
    EXPECT_EQ(platform::parseProfileInteger(QString::fromUtf8(GetParam().text), 777), GetParam().expected)
        << GetParam().text;
}

constexpr int minInt = std::numeric_limits<int>::min();
constexpr int maxInt = std::numeric_limits<int>::max();

// Both int limits are tested with the value one step beyond, which must give 777 and not wrap.
// Blanks are refused here, and so is a digit from another script, since just '0' to '9' count.
INSTANTIATE_TEST_SUITE_P(Decimal, ProfileInteger,
    ::testing::Values(IntegerCase {"0", 0}, IntegerCase {"37", 37}, IntegerCase {"+5", 5},
        IntegerCase {"-5", -5}, IntegerCase {"007", 7}, IntegerCase {"-0", 0},
        IntegerCase {"4210688", 4210688}, IntegerCase {"2147483647", maxInt},
        IntegerCase {"-2147483648", minInt}, IntegerCase {"2147483648", 777},
        IntegerCase {"-2147483649", 777}, IntegerCase {"99999999999999999999", 777}, IntegerCase {"", 777},
        IntegerCase {"-", 777}, IntegerCase {"+", 777}, IntegerCase {"5 ", 777}, IntegerCase {" 5", 777},
        IntegerCase {"12a", 777}, IntegerCase {"1.5", 777}, IntegerCase {"true", 777},
        IntegerCase {"--1", 777}, IntegerCase {"٣", 777}));

// Eight digits wrap, so "$ffffffff" is -1. A sign is not accepted on either side of the prefix:
// "-$10" goes to the decimal rule and fails at '$'.
INSTANTIATE_TEST_SUITE_P(Hex, ProfileInteger,
    ::testing::Values(IntegerCase {"$404000", 0x404000}, IntegerCase {"0x1F", 31}, IntegerCase {"0X1f", 31},
        IntegerCase {"x10", 16}, IntegerCase {"X10", 16}, IntegerCase {"$ffffffff", -1},
        IntegerCase {"$80000000", minInt}, IntegerCase {"$7FFFFFFF", maxInt}, IntegerCase {"$000000001", 1},
        IntegerCase {"$100000000", 777}, IntegerCase {"$", 777}, IntegerCase {"0x", 777},
        IntegerCase {"x", 777}, IntegerCase {"$1g", 777}, IntegerCase {"-$10", 777}, IntegerCase {"$-1", 777},
        IntegerCase {"0x 1", 777}));

class IniFileTyped : public ini_test::TempIni {
protected:
    platform::IniFile ini() const { return platform::IniFile(path()); }
};

TEST_F(IniFileTyped, ReadsIntegersAndBooleans)
{
    put("[Setting]\r\n"
        "GameBkColor=$404000\r\n"
        "LeftKey= 37 \r\n"
        "Width=abc\r\n"
        "Quoted=\"12\"\r\n"
        "Empty=\r\n"
        "Two=2\r\nMinus=-1\r\nZero=0\r\nWord=true\r\n");
    const platform::IniFile f = ini();
    EXPECT_EQ(f.ReadInteger("Setting", "GameBkColor", 0), 0x404000);
    // The file reader trims the blanks around 37 before parsing; the bare parser would refuse
    // them.
    EXPECT_EQ(f.ReadInteger("Setting", "LeftKey", 0), 37);
    EXPECT_EQ(f.ReadInteger("Setting", "Width", 9), 9);
    // The quotes are stripped by the reader, so the parser sees 12.
    EXPECT_EQ(f.ReadInteger("Setting", "Quoted", 0), 12);
    EXPECT_EQ(f.ReadInteger("Setting", "Empty", 5), 5);
    EXPECT_EQ(f.ReadInteger("Setting", "Missing", 40), 40);
    EXPECT_TRUE(f.ReadBool("Setting", "Two", false));
    EXPECT_TRUE(f.ReadBool("Setting", "Minus", false));
    EXPECT_FALSE(f.ReadBool("Setting", "Zero", true));
    // "true" is not an integer, so the answer follows the default; the next check flips the
    // default to prove it.
    EXPECT_TRUE(f.ReadBool("Setting", "Word", true));
    EXPECT_FALSE(f.ReadBool("Setting", "Word", false));
    EXPECT_TRUE(f.ReadBool("Setting", "Missing", true));
    EXPECT_EQ(f.ReadString("Setting", "Missing", "game.mid"), "game.mid");
}

TEST_F(IniFileTyped, WritesDecimalIntegersAndOneOrZero)
{
    // No file exists yet: the first write creates it, and each new key goes after the last one, so
    // the lines follow the order of the calls.
    platform::IniFile f = ini();
    f.WriteString("Setting", "DefaultMusic", "game.mid");
    f.WriteString("Setting", "BackImage", "");
    f.WriteBool("Setting", "FullScreen", false);
    f.WriteBool("Setting", "SoundOpen", true);
    f.WriteInteger("Setting", "GameBkColor", 0x404000);
    f.WriteInteger("Setting", "Width", -5);
    // The colour is given in hex but stored in decimal: 0x404000 is 4210688.
    EXPECT_EQ(get(),
        "[Setting]\r\nDefaultMusic=game.mid\r\nBackImage=\r\nFullScreen=0\r\nSoundOpen=1\r\n"
        "GameBkColor=4210688\r\nWidth=-5\r\n");
    EXPECT_EQ(f.ReadInteger("Setting", "Width", 0), -5);
    // An empty stored value counts as present, so "x" is not returned.
    EXPECT_EQ(f.ReadString("Setting", "BackImage", "x"), "");
}

} // namespace
