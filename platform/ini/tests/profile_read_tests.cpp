/*
 * Checks what readProfileString returns for exact file bytes. Each table row is written to a
 * temporary file and read back through the public function, so opening, name trimming, line
 * parsing and text conversion are tested together. The tables cover line ends, section headers,
 * key lines, quotes, and NUL bytes with the length limit. A second fixture covers the default,
 * which follows a trimming rule of its own.
 */
#include "platform/ini/ProfileIni.h"
#include "platform/ini/tests/IniTestFiles.h"
#include "platform/text/Ansi.h"

namespace {

using ini_test::bytes;

struct ReadCase {
    // Becomes the suffix of the test's name, so it must be unique within its table and hold just
    // letters, digits or underscores.
    const char* name;
    // A plain literal converts only up to its first NUL, so rows with NUL bytes need bytes().
    QByteArray file;
    QString section;
    QString key;
    QString expected; // the default is always "<def>"
};

// A visible marker keeps a failed lookup apart from a key whose value is empty. It has no trailing
// spaces, so it comes back unchanged.
const QString def = QStringLiteral("<def>");

class ProfileRead : public ini_test::TempIni, public ::testing::WithParamInterface<ReadCase> { };

TEST_P(ProfileRead, FollowsTheProfileRules)
{
    const ReadCase& c = GetParam();
    put(c.file);
    EXPECT_EQ(platform::readProfileString(path(), c.section, c.key, def), c.expected);
}

const QString gbkName = QString::fromUtf8("匿名");

// In crThenCrlf the first CR ends the header by itself, because the byte after it is another CR;
// the CRLF that follows is then a blank line.
INSTANTIATE_TEST_SUITE_P(LineEnds, ProfileRead,
    ::testing::Values(ReadCase {"crlf", "[S]\r\nk=v\r\n", "S", "k", "v"},
        ReadCase {"lf", "[S]\nk=v\n", "S", "k", "v"}, ReadCase {"cr", "[S]\rk=v\r", "S", "k", "v"},
        ReadCase {"crThenCrlf", "[S]\r\r\nk=v", "S", "k", "v"},
        ReadCase {"blankLines", "\r\n\r\n[S]\r\n\r\n  \t\r\nk=v\r\n", "S", "k", "v"},
        ReadCase {"noFinalLineEnd", "[S]\r\nk=v", "S", "k", "v"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a closing bracket the name runs to the end of the line, and with several it stops at the
// first, so "[S]x]" names S. A tab in the lookup name is kept while names in the file lose theirs,
// so "\tk" finds nothing. The next header ends the search even if it repeats the name, which is
// why b in the second section stays unseen.
INSTANTIATE_TEST_SUITE_P(Sections, ProfileRead,
    ::testing::Values(ReadCase {"indentedHeader", " \t[S]\r\nk=v", "S", "k", "v"},
        ReadCase {"blanksInsideTrimmed", "[ \tS \v]\r\nk=v", "S", "k", "v"},
        ReadCase {"innerBlankKept", "[A B]\r\nk=v", "A B", "k", "v"},
        ReadCase {"textAfterBracketIgnored", "[S] junk=1\r\nk=v", "S", "k", "v"},
        ReadCase {"textAfterBracketIsNoKey", "[S] junk=1\r\nk=v", "S", "junk", def},
        ReadCase {"noClosingBracket", "[S\r\nk=v", "S", "k", "v"},
        ReadCase {"nameEndsAtFirstBracket", "[S]x]\r\nk=v", "S", "k", "v"},
        ReadCase {"caseInsensitive", "[setting]\r\nLEFTKEY=37", "Setting", "LeftKey", "37"},
        ReadCase {"lookupSpacesTrimmed", "[S]\r\nk=v", "  S ", " k  ", "v"},
        ReadCase {"lookupTabsKept", "[S]\r\nk=v", "S", "\tk", def},
        ReadCase {"keysBeforeFirstSection", "k=1\r\n[S]\r\n", "S", "k", def},
        ReadCase {"onlyFirstDuplicateSection", "[S]\r\na=1\r\n[s]\r\nb=2", "S", "b", def},
        ReadCase {"firstDuplicateSectionRead", "[S]\r\na=1\r\n[s]\r\na=2", "S", "a", "1"},
        ReadCase {"otherSectionNotSearched", "[T]\r\nk=1\r\n[S]\r\n", "S", "k", def},
        ReadCase {"missingSection", "[T]\r\nk=1", "S", "k", def},
        ReadCase {"gbkSection", "[\xB8\xDF\xB7\xD6]\r\nk=v", QString::fromUtf8("高分"), "k", "v"},
        // Trail bytes in the letter range and 0x5D (']') are parts of characters.
        ReadCase {"trailByteNotFolded", "[\x81\x61]\r\nk=v", platform::fromAnsi("\x81\x41"), "k", def},
        ReadCase {"trailByteBracket", "[\x81\x5D]\r\nk=v", platform::fromAnsi("\x81\x5D"), "k", "v"},
        // A byte-order mark is part of the first line, which then is no header.
        ReadCase {"byteOrderMark", "\xEF\xBB\xBF[S]\r\nk=v", "S", "k", def}),
    [](const auto& info) { return std::string(info.param.name); });

// Just ';' starts a comment, and just as the first nonblank character: "#k" is an ordinary key,
// and ';' or '#' inside a value is kept. A commented line cannot be reached even by asking for
// ";k". Of two keys that differ in case alone, the first is read.
INSTANTIATE_TEST_SUITE_P(Keys, ProfileRead,
    ::testing::Values(ReadCase {"blanksTrimmed", "[S]\r\n \t k \v= \t v w \t\r\n", "S", "k", "v w"},
        ReadCase {"splitAtFirstEquals", "[S]\r\nk=a=b", "S", "k", "a=b"},
        ReadCase {"comment", "[S]\r\n;k=1\r\nk=2", "S", "k", "2"},
        ReadCase {"indentedComment", "[S]\r\n \t;k=1", "S", "k", def},
        ReadCase {"commentNamedByKey", "[S]\r\n;k=1", "S", ";k", def},
        ReadCase {"hashIsAKey", "[S]\r\n#k=1", "S", "#k", "1"},
        ReadCase {"markersInValue", "[S]\r\nk=a ;b #c", "S", "k", "a ;b #c"},
        ReadCase {"lineWithoutEquals", "[S]\r\nk\r\n", "S", "k", def},
        ReadCase {"firstDuplicateKeyWins", "[S]\r\nk=1\r\nK=2", "S", "k", "1"},
        ReadCase {"emptyValue", "[S]\r\nk=", "S", "k", ""},
        ReadCase {"blankValue", "[S]\r\nk= \t ", "S", "k", ""},
        ReadCase {"missingKey", "[S]\r\nj=1", "S", "k", def},
        ReadCase {"gbkValue", "[S]\r\nName1=\xC4\xE4\xC3\xFB", "S", "Name1", gbkName}),
    [](const auto& info) { return std::string(info.param.name); });

// Blanks outside the quotes are trimmed first, then one matching pair is removed, so " a " keeps
// its inner blanks and a doubled pair loses just the outer one. A lone quote is too short to be a
// pair and stays.
INSTANTIATE_TEST_SUITE_P(Quotes, ProfileRead,
    ::testing::Values(ReadCase {"double", "[S]\r\nk=\"v\"", "S", "k", "v"},
        ReadCase {"single", "[S]\r\nk='v'", "S", "k", "v"},
        ReadCase {"innerBlanksKept", "[S]\r\nk= \" a \" ", "S", "k", " a "},
        ReadCase {"mixed", "[S]\r\nk=\"v'", "S", "k", "\"v'"},
        ReadCase {"lone", "[S]\r\nk=\"", "S", "k", "\""}, ReadCase {"pair", "[S]\r\nk=\"\"", "S", "k", ""},
        ReadCase {"onlyOnePair", "[S]\r\nk=\"\"x\"\"", "S", "k", "\"x\""},
        ReadCase {"onlyAtStart", "[S]\r\nk=\"a\"b", "S", "k", "\"a\"b"}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is 2047 bytes. In cutAtCharacter, 1024 two-byte characters make 2048 bytes; cutting at
// 2047 would split the last one, so the cut falls back to 2046 bytes, or 1023 characters. In
// exactlyAtLimit the raw value has 2049 bytes, but the quotes go before the limit applies, so
// nothing is lost.
INSTANTIATE_TEST_SUITE_P(Bytes, ProfileRead,
    ::testing::Values(ReadCase {"nulEndsValue", bytes("[S]\r\nk=ab\0cd\r\n"), "S", "k", "ab"},
        ReadCase {"nulElsewhere", bytes("[S]\r\n\0x=1\r\nk=v\0"), "S", "k", "v"},
        ReadCase {"longValueCut", "[S]\r\nk=" + QByteArray(3000, 'a'), "S", "k", QString(2047, 'a')},
        ReadCase {"cutAtCharacter", "[S]\r\nk=" + QByteArray("\xC4\xE4").repeated(1024), "S", "k",
            QString::fromUtf8("匿").repeated(1023)},
        ReadCase {
            "exactlyAtLimit", "[S]\r\nk=\"" + QByteArray(2047, 'b') + "\"", "S", "k", QString(2047, 'b')}),
    [](const auto& info) { return std::string(info.param.name); });

struct DefaultCase {
    const char* name;
    QString def;
    QString expected;
};

class ProfileDefault : public ini_test::TempIni, public ::testing::WithParamInterface<DefaultCase> { };

TEST_P(ProfileDefault, LosesOnlyTrailingSpaces)
{
    const DefaultCase& c = GetParam();
    put("[S]\r\nk=v\r\n");
    // The default must be treated alike whether the key, the section or the file is missing;
    // none.ini is not created by this test.
    EXPECT_EQ(platform::readProfileString(path(), "S", "missing", c.def), c.expected);
    EXPECT_EQ(platform::readProfileString(path(), "Missing", "k", c.def), c.expected);
    EXPECT_EQ(platform::readProfileString(path("none.ini"), "S", "k", c.def), c.expected);
}

// Only spaces at the end are dropped; a trailing tab and leading spaces stay.
INSTANTIATE_TEST_SUITE_P(Defaults, ProfileDefault,
    ::testing::Values(DefaultCase {"plain", "game.mid", "game.mid"},
        DefaultCase {"trailingSpaces", "d  ", "d"}, DefaultCase {"leadingSpacesKept", "  d", "  d"},
        DefaultCase {"trailingTabKept", "d\t", "d\t"}, DefaultCase {"onlySpaces", "   ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileReadFiles, MissingFileOrFolderGivesDefault)
{
    // With no folder the open fails, which is not reported: the default comes back, trimmed as
    // usual.
    EXPECT_EQ(platform::readProfileString("/nonexistent-folder/game.ini", "S", "k", "x "), "x");
}

} // namespace
