/*
 * Checks the text-list format first on bytes alone and then through real files. The parse table
 * covers the kinds of line end, the NUL rule and GBK text. The file tests work in a temporary
 * folder and compare the raw bytes written as well as the entries read back, so an error that
 * cancels out between writing and reading still shows.
 */
#include "platform/core/Error.h"
#include "platform/textlist/TextListFile.h"
#include "platform/textlist/TextListText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Takes the length from the array type, so NUL bytes inside the literal are kept; N - 1 leaves out
// the terminator the compiler adds.
template<std::size_t N> QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

struct ParseCase {
    const char* name;
    QByteArray file;
    QStringList expected;
};

class TextListParse : public ::testing::TestWithParam<ParseCase> { };

TEST_P(TextListParse, SplitsLinesLikeTheListControl)
{
    EXPECT_EQ(platform::textlist::parse(GetParam().file), GetParam().expected);
}

// In "mixed", CR ends "a", CR LF ends an empty line, LF ends "b", and the CR after it ends another
// empty line, because LF CR is not a pair; "c" then ends with the text.
INSTANTIATE_TEST_SUITE_P(Files, TextListParse,
    ::testing::Values(ParseCase {"empty", "", {}}, ParseCase {"crlf", "a\r\nb\r\n", {"a", "b"}},
        ParseCase {"lfEmptyBetween", "a\n\nb", {"a", "", "b"}},
        ParseCase {"lastLineWithoutEnd", "a\r\nb", {"a", "b"}}, ParseCase {"crOnly", "a\rb\r", {"a", "b"}},
        ParseCase {"mixed", "a\r\r\nb\n\rc", {"a", "", "b", "", "c"}},
        ParseCase {"onlyLineEnd", "\r\n", {""}}, ParseCase {"twoLineEnds", "\r\n\r\n", {"", ""}},
        ParseCase {"nulEndsText", bytes("a\r\nb\0c\r\nd\r\n"), {"a", "b"}},
        ParseCase {"nulFirst", bytes("\0a\r\n"), {}}, ParseCase {"blanksKept", " a \t\r\n", {" a \t"}},
        ParseCase {"gbk", "C:\\\xD2\xF4\xC0\xD6\\a.mp3\r\n", {QString::fromUtf8("C:\\音乐\\a.mp3")}}),
    [](const auto& info) { return std::string(info.param.name); });

class TextListFiles : public ::testing::Test {
protected:
    QString path(const char* name = "qavrinpath.txt") const { return dir_.filePath(name); }
    QByteArray content(const char* name = "qavrinpath.txt") const
    {
        QFile f(path(name));
        // The marker keeps a file that cannot be opened distinct from an empty one, which
        // EmptyListWritesAnEmptyFile depends on.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private:
    // GoogleTest builds a new fixture for each test, so no test sees files left by another.
    QTemporaryDir dir_;
};

TEST_F(TextListFiles, RoundTripsGbkAndEmojiWithCrLf)
{
    const QStringList entries {
        QString::fromUtf8("C:\\音乐\\匿名.mp3"), "", QString::fromUtf8("歌😀.wma"), "plain"};
    platform::writeTextList(path(), entries);
    EXPECT_EQ(content(),
        "C:\\\xD2\xF4\xC0\xD6\\\xC4\xE4\xC3\xFB.mp3\r\n\r\n\xB8\xE8\x94\x39\xFC\x36.wma\r\nplain\r\n");
    EXPECT_EQ(platform::readTextList(path()), entries);
}

TEST_F(TextListFiles, EmptyListWritesAnEmptyFile)
{
    // Starting from a file with content shows that an empty list replaces it instead of leaving
    // the old entries.
    platform::writeTextList(path(), {"x"});
    platform::writeTextList(path(), {});
    EXPECT_EQ(content(), "");
    EXPECT_EQ(platform::readTextList(path()), QStringList {});
}

TEST_F(TextListFiles, MissingFileNamesTheFile)
{
    try {
        // Nothing creates this file in the new temporary folder, so the open has to fail.
        platform::readTextList(path("qavrinname.txt"));
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        // The system's reason comes in the programs' language, as Qt's own texts do.
        EXPECT_EQ(e.text(),
            QString::fromUtf8("无法读取文件“%1”。请确认它存在并且可以读取。\n此文件或目录不存在")
                .arg(path("qavrinname.txt")));
    }
}

TEST_F(TextListFiles, WriteIntoMissingFolderFailsAndNamesTheFile)
{
    const QString target = path("missing/qavrinpath.txt");
    try {
        platform::writeTextList(target, {"a"});
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        // Only the path is compared, not the full wording of the message.
        EXPECT_TRUE(e.text().contains(target)) << e.text().toStdString();
    }
}

} // namespace
