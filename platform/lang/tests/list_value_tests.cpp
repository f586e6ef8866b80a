/*
 * Checks how list values are quoted, with two tables of cases run as parameterised tests. The
 * first table goes both ways, so its texts must be exactly what the writer produces. The second is
 * only read, as its texts have spare blanks, stray quotes or other forms the writer would not give
 * back. A separate test covers an embedded zero character, which a case's zero-terminated text
 * could not carry.
 */
#include "platform/lang/ListValue.h"

#include <gtest/gtest.h>

namespace {

struct ListCase {
    const char* name;
    QStringList items;
    const char* text; // as written; reading it gives the items back
};

// Found by argument-dependent lookup, so it must stay in the namespace of the case type; a failure
// then shows the case's name.
void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListValueRoundTrip : public ::testing::TestWithParam<ListCase> { };

TEST_P(ListValueRoundTrip, WritesTheQuotedTextAndReadsTheItemsBack)
{
    const ListCase& c = GetParam();
    EXPECT_EQ(platform::formatListValue(c.items), QString::fromUtf8(c.text));
    EXPECT_EQ(platform::parseListValue(QString::fromUtf8(c.text)), c.items);
}

// An inner quote is doubled and the item wrapped: x"y becomes "x""y". A lone empty item needs its
// own pair of quotes, since empty text reads as no items; beside other items the commas are
// enough. Names become test name suffixes, so they must be unique letters and digits.
INSTANTIATE_TEST_SUITE_P(Quoting, ListValueRoundTrip,
    ::testing::Values(ListCase {"plain", {"File", "Play", "Help"}, "File,Play,Help"},
        ListCase {"noItems", {}, ""}, ListCase {"emptySingleItem", {""}, "\"\""},
        ListCase {"blank", {"Open file", "Exit"}, "\"Open file\",Exit"},
        ListCase {"comma", {"a,b", "c"}, "\"a,b\",c"},
        ListCase {"quote", {"say \"hi\"", "x\"y"}, "\"say \"\"hi\"\"\",\"x\"\"y\""},
        ListCase {"onlyQuote", {"\""}, "\"\"\"\""}, ListCase {"controlCharacter", {"a\tb"}, "\"a\tb\""},
        ListCase {"leadingAndTrailingBlanks", {" a "}, "\" a \""},
        ListCase {"emptyItemsAmongOthers", {"", "a", ""}, ",a,"}, ListCase {"twoEmptyItems", {"", ""}, ","},
        ListCase {"chinese", {"文件", "播放 列表"}, "文件,\"播放 列表\""},
        ListCase {"ampersandAndDash", {"&File", "-"}, "&File,-"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadCase {
    const char* name;
    const char* text;
    QStringList items;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListValueReading : public ::testing::TestWithParam<ReadCase> { };

TEST_P(ListValueReading, SplitsAsTheClassicReader)
{
    EXPECT_EQ(platform::parseListValue(QString::fromUtf8(GetParam().text)), GetParam().items);
}

// A quote opens a quoted item only at the item's start; inside ab"c it is plain text. The control
// character case is split into two literals because \x01 would otherwise take the following c as
// another hex digit.
INSTANTIATE_TEST_SUITE_P(Reading, ListValueReading,
    ::testing::Values(ReadCase {"blankSeparates", "Open file,Exit", {"Open", "file", "Exit"}},
        ReadCase {"blanksAroundCommas", "  a ,  b  ", {"a", "b"}}, ReadCase {"onlyBlanks", "   ", {}},
        ReadCase {"trailingCommaAddsEmptyItem", "a,", {"a", ""}},
        ReadCase {"commaThenBlankAddsNothing", "a, ", {"a"}},
        ReadCase {"textAfterClosingQuoteIsNextItem", "\"ab\"cd,e", {"ab", "cd", "e"}},
        ReadCase {"quoteInsideUnquotedItem", "ab\"c,d", {"ab\"c", "d"}},
        ReadCase {"unclosedQuoteRunsToTheEnd", "x,\"a, b", {"x", "a, b"}},
        ReadCase {"controlCharactersSeparate",
            "a\tb\x01"
            "c",
            {"a", "b", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListValueReadingNul, EndsTheTextAsAZeroTerminatedStringWould)
{
    // Joined from pieces so that the zero sits inside the QString's length; a reader going by
    // length alone would also return c.
    const QString text = QStringLiteral("a,b") + QChar(0) + QStringLiteral(",c");
    EXPECT_EQ(platform::parseListValue(text), QStringList({"a", "b"}));
}

} // namespace
