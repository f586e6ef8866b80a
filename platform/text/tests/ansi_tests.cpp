/*
 * Checks the codec in both directions against one table of byte and text pairs, then trimming by
 * byte count, then the boundary walk that trimming relies on. The first two are parameterised
 * tests that take their test names from the name field of each case. GoogleTest needs those names
 * to be alphanumeric and unique within their table.
 */
#include "platform/text/Ansi.h"
#include "platform/text/AnsiChars.h"

#include <gtest/gtest.h>

namespace {

using platform::dropLastAnsiBytes;
using platform::fromAnsi;
using platform::toAnsi;

struct CodecCase {
    const char* name;
    QByteArray ansi;
    QString text;
};

class AnsiCodec : public ::testing::TestWithParam<CodecCase> { };

TEST_P(AnsiCodec, DecodesAndEncodesBothWays)
{
    const CodecCase& c = GetParam();
    EXPECT_EQ(fromAnsi(c.ansi), c.text);
    EXPECT_EQ(toAnsi(c.text), c.ansi);
}

// A hex escape swallows every hex digit that follows it, so "\xD6=1" works only because '=' is not
// one.
INSTANTIATE_TEST_SUITE_P(Texts, AnsiCodec,
    ::testing::Values(CodecCase {"ascii", "Score1", QStringLiteral("Score1")},
        CodecCase {"gbk", "\xC4\xE4\xC3\xFB", QString::fromUtf8("匿名")},
        CodecCase {"gbkMixed", "a\xB8\xDF\xB7\xD6=1", QString::fromUtf8("a高分=1")},
        // Outside GBK: four-byte GB18030 sequences.
        CodecCase {"emoji", QByteArray("\x94\x39\xFC\x36", 4), QString::fromUtf8("😀")},
        CodecCase {"euro", "\xA2\xE3", QString::fromUtf8("€")}, CodecCase {"empty", "", QString()}),
    [](const auto& info) { return std::string(info.param.name); });

struct DropCase {
    const char* name;
    QString text;
    int n;
    QString expected;
};

class AnsiDrop : public ::testing::TestWithParam<DropCase> { };

TEST_P(AnsiDrop, NeverLeavesHalfACharacter)
{
    const DropCase& c = GetParam();
    EXPECT_EQ(dropLastAnsiBytes(c.text, c.n), c.expected);
}

// "a😀b" is 1 + 4 + 1 bytes. Dropping 2 puts the limit at 4, inside the emoji, so only "a" is left;
// dropping 1 puts it at 5, right after the emoji, which then stays.
INSTANTIATE_TEST_SUITE_P(Cuts, AnsiDrop,
    ::testing::Values(DropCase {"asciiOne", "abc", 1, "ab"}, DropCase {"none", "abc", 0, "abc"},
        DropCase {"negative", "abc", -3, "abc"}, DropCase {"all", "abc", 3, ""},
        DropCase {"more", "abc", 10, ""},
        DropCase {"wholeDoubleByte", QString::fromUtf8("a匿名"), 2, QString::fromUtf8("a匿")},
        DropCase {"halfDoubleByte", QString::fromUtf8("a匿名"), 1, QString::fromUtf8("a匿")},
        DropCase {"threeOfFourByte", QString::fromUtf8("a😀"), 3, "a"},
        DropCase {"oneOfFourByte", QString::fromUtf8("a😀b"), 2, "a"},
        DropCase {"afterFourByte", QString::fromUtf8("a😀b"), 1, QString::fromUtf8("a😀")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnsiChars, BoundaryWalksWholeCharacters)
{
    // Characters of 1, 2, 4 and 1 bytes give the boundaries 0, 1, 3, 7 and 8. The expected array
    // is indexed by the limit, so it needs one entry for each value from 0 to 8.
    const QByteArray bytes("a\xC4\xE4\x94\x39\xFC\x36z", 8);
    const qsizetype expected[] = {0, 1, 1, 3, 3, 3, 3, 7, 8};
    for (qsizetype limit = 0; limit <= bytes.size(); ++limit)
        EXPECT_EQ(platform::ansiBoundaryAtOrBefore(bytes, limit), expected[limit]) << limit;
    // A lead byte at the very end counts as one byte rather than running past the end.
    EXPECT_EQ(platform::ansiCharLength(QByteArray("a\xC4"), 1), 1);
}

} // namespace
