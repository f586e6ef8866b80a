/*
 * Checks the exact bytes that writeProfileString leaves in a file. Table rows give the file before
 * and after one write, covering a replaced key, a key added to a section, an added section, and
 * unusual values. A hand-edited sample then goes through several writes in a row to show that
 * unrelated bytes survive. The last tests cover creating a file, the error raised when writing
 * fails, and leftover files.
 */
#include "platform/core/Error.h"
#include "platform/ini/ProfileIni.h"
#include "platform/ini/tests/IniTestFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

using ini_test::bytes;

struct WriteCase {
    const char* name;
    // Put on disk first, so an empty value here means an existing empty file, not a missing one.
    QByteArray before;
    QString section;
    QString key;
    QString value;
    QByteArray after;
};

class ProfileWrite : public ini_test::TempIni, public ::testing::WithParamInterface<WriteCase> { };

TEST_P(ProfileWrite, ChangesOnlyTheEditedLine)
{
    const WriteCase& c = GetParam();
    put(c.before);
    platform::writeProfileString(path(), c.section, c.key, c.value);
    // The whole file is compared, so a change to any other line or line end fails the row.
    EXPECT_EQ(get(), c.after);
}

// The bytes up to the value are kept; the rest of the line, its line end included, is replaced. So
// "  K \t=  old  " keeps its spelling and the blanks after '=', but loses the trailing ones. The
// edited line ends in CRLF even in an LF file or where the last line had no end, while its
// neighbours keep their own.
INSTANTIATE_TEST_SUITE_P(ExistingKey, ProfileWrite,
    ::testing::Values(
        WriteCase {"replaced", "[S]\r\nk=old\r\nz=1\r\n", "S", "k", "new", "[S]\r\nk=new\r\nz=1\r\n"},
        WriteCase {
            "spellingAndBlanksKept", "[s]\r\n  K \t=  old  \r\n", "S", "k", "new", "[s]\r\n  K \t=  new\r\n"},
        WriteCase {"firstDuplicate", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "9", "[S]\r\nk=9\r\nk=2\r\n"},
        WriteCase {"firstDuplicateSection", "[S]\r\nk=1\r\n[S]\r\nk=2\r\n", "S", "k", "9",
            "[S]\r\nk=9\r\n[S]\r\nk=2\r\n"},
        WriteCase {"otherLineEndsKept", "[S]\nk=old\nz=1\rq=2", "S", "k", "new", "[S]\nk=new\r\nz=1\rq=2"},
        WriteCase {"lastLineWithoutEnd", "[S]\r\nk=1", "S", "k", "2", "[S]\r\nk=2\r\n"},
        WriteCase {"emptyOldValue", "[S]\r\nk=\r\n", "S", "k", "v", "[S]\r\nk=v\r\n"},
        WriteCase {"quotedOldValue", "[S]\r\nk=\"a b\"\r\n", "S", "k", "c", "[S]\r\nk=c\r\n"},
        WriteCase {"emptyNewValue", "[S]\r\nk=1\r\n", "S", "k", "", "[S]\r\nk=\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A new key goes straight after the section's last key line, or after the header if there is none.
// Comments, blank lines and lines without '=' do not move that point, so they end up below the new
// key. If the line before has no line end, a CRLF is added first so that the two do not join.
// Spaces are trimmed from the names but kept in the value.
INSTANTIATE_TEST_SUITE_P(NewKey, ProfileWrite,
    ::testing::Values(WriteCase {"afterLastKeyBeforeComments", "[S]\r\na=1\r\n; c\r\n\r\n[T]\r\n", "S", "k",
                          "v", "[S]\r\na=1\r\nk=v\r\n; c\r\n\r\n[T]\r\n"},
        WriteCase {"sectionWithoutKeys", "[S]\r\n\r\n[T]\r\n", "S", "k", "v", "[S]\r\nk=v\r\n\r\n[T]\r\n"},
        WriteCase {"commentedKeyIsNoKey", "[S]\r\n;k=1\r\n", "S", "k", "v", "[S]\r\nk=v\r\n;k=1\r\n"},
        WriteCase {"lineWithoutEqualsIsNoKey", "[S]\r\na=1\r\njunk\r\n", "S", "k", "v",
            "[S]\r\na=1\r\nk=v\r\njunk\r\n"},
        WriteCase {"lastKeyWithoutEnd", "[S]\r\na=1", "S", "k", "v", "[S]\r\na=1\r\nk=v\r\n"},
        WriteCase {"headerWithoutEnd", "[S]", "S", "k", "v", "[S]\r\nk=v\r\n"},
        WriteCase {"crOnlyFile", "[S]\ra=1\r; c\r", "S", "k", "v", "[S]\ra=1\rk=v\r\n; c\r"},
        WriteCase {"caseOfSectionKept", "[setting]\r\na=1\r\n", "Setting", "Width", "0",
            "[setting]\r\na=1\r\nWidth=0\r\n"},
        WriteCase {"lookupSpacesTrimmed", "[S]\r\n", " S ", " k ", " v ", "[S]\r\nk= v \r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The new section goes at the end of the file, on a line of its own. The check there is for CRLF,
// so a file ending in a bare LF gets one more CRLF and thus a blank line. A key above the first
// header belongs to no section and is not replaced.
INSTANTIATE_TEST_SUITE_P(NewSection, ProfileWrite,
    ::testing::Values(WriteCase {"atEnd", "[T]\r\na=1\r\n", "S", "k", "v", "[T]\r\na=1\r\n[S]\r\nk=v\r\n"},
        WriteCase {"afterBlankLines", "[T]\r\n\r\n", "S", "k", "v", "[T]\r\n\r\n[S]\r\nk=v\r\n"},
        WriteCase {"noFinalLineEnd", "[T]\r\na=1", "S", "k", "v", "[T]\r\na=1\r\n[S]\r\nk=v\r\n"},
        WriteCase {"lfFinalLineEnd", "[T]\na=1\n", "S", "k", "v", "[T]\na=1\n\r\n[S]\r\nk=v\r\n"},
        WriteCase {"emptyFile", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        WriteCase {"keysBeforeFirstSectionDontCount", "k=1\r\n", "S", "k", "v", "k=1\r\n[S]\r\nk=v\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values are written as given, without quoting, so the outer blanks of " a \"q\" ;x " reach the
// file although a read would trim them. The emoji takes four bytes in GB18030. Section and key
// names are cut at a line break just as values are: "S\n[X]" becomes S and "k\ry" becomes k.
INSTANTIATE_TEST_SUITE_P(Values, ProfileWrite,
    ::testing::Values(WriteCase {"asGiven", "", "S", "k", " a \"q\" ;x ", "[S]\r\nk= a \"q\" ;x \r\n"},
        WriteCase {"gbk", "", QString::fromUtf8("高分"), "Name1", QString::fromUtf8("匿名"),
            "[\xB8\xDF\xB7\xD6]\r\nName1=\xC4\xE4\xC3\xFB\r\n"},
        WriteCase {"emoji", "", "S", "k", QString::fromUtf8("😀"), "[S]\r\nk=\x94\x39\xFC\x36\r\n"},
        // A line break would forge lines of its own: the value ends there.
        WriteCase {"lineBreakCut", "[S]\r\nk=1\r\n", "S", "k", "a\r\n[X]\r\ny=1", "[S]\r\nk=a\r\n"},
        WriteCase {"lineBreakInName", "", "S\n[X]", "k\ry", "v", "[S]\r\nk=v\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file edited by hand: comments, odd spacing, quotes, duplicate keys, CR-only and LF-only line
// ends, a NUL byte and no final line end. Every byte that is not edited must survive.
const QByteArray handWritten = bytes("; bricksolo settings, edited by hand\r\n"
                                     "\r\n"
                                     "[Setting]\r\n"
                                     "DefaultMusic = \"C:\\Music\\game.mid\" \r\n"
                                     "  LeftKey\t=\t37\r"
                                     "RightKey=39\n"
                                     "leftkey=65\r\n"
                                     ";DownKey=99\r\n"
                                     "BackImage=' pic.jpg '\r\n"
                                     "junk line without equals\r\n"
                                     "\0binary\0\r\n"
                                     "\r\n"
                                     "; trailing comment\r\n"
                                     "[setting]\r\n"
                                     "DownKey=1\r\n"
                                     "[Other]\r\n"
                                     "Name=\xC4\xE4\xC3\xFB");

class HandWrittenIni : public ini_test::TempIni {
protected:
    // Every test of this fixture starts from a fresh copy, so the writes of one cannot affect the
    // reads of another.
    void SetUp() override { put(handWritten); }
    QString read(const char* section, const char* key) const
    {
        return platform::readProfileString(path(), section, key, "<def>");
    }
};

TEST_F(HandWrittenIni, ReadsEveryRule)
{
    EXPECT_EQ(read("Setting", "DefaultMusic"), "C:\\Music\\game.mid");
    // Both LeftKey=37 and leftkey=65 match this name; the first wins.
    EXPECT_EQ(read("setting", "LEFTKEY"), "37");
    EXPECT_EQ(read("Setting", "RightKey"), "39");
    // DownKey is commented out in the first section, and the second [setting], which does hold it,
    // is not searched.
    EXPECT_EQ(read("Setting", "DownKey"), "<def>");
    EXPECT_EQ(read("Setting", "BackImage"), " pic.jpg ");
    EXPECT_EQ(read("Setting", "junk line without equals"), "<def>");
    EXPECT_EQ(read("Other", "Name"), QString::fromUtf8("匿名"));
}

TEST_F(HandWrittenIni, WritesKeepEveryUnrelatedByte)
{
    // Each write works on the result of the one before. LeftKey's value changes and its CR becomes
    // CRLF. DownKey is new to the first section, so it lands after BackImage, above the junk line.
    // Name stood on a last line without an end and gains a CRLF, after which [New] follows
    // directly.
    platform::writeProfileString(path(), "Setting", "LeftKey", "38");
    platform::writeProfileString(path(), "Setting", "DownKey", "40");
    platform::writeProfileString(path(), "Other", "Name", "x");
    platform::writeProfileString(path(), "New", "UseImageBlock", "1");
    // bytes() is needed here too, or the expected text would stop at the first NUL.
    const QByteArray expected = bytes("; bricksolo settings, edited by hand\r\n"
                                      "\r\n"
                                      "[Setting]\r\n"
                                      "DefaultMusic = \"C:\\Music\\game.mid\" \r\n"
                                      "  LeftKey\t=\t38\r\n"
                                      "RightKey=39\n"
                                      "leftkey=65\r\n"
                                      ";DownKey=99\r\n"
                                      "BackImage=' pic.jpg '\r\n"
                                      "DownKey=40\r\n"
                                      "junk line without equals\r\n"
                                      "\0binary\0\r\n"
                                      "\r\n"
                                      "; trailing comment\r\n"
                                      "[setting]\r\n"
                                      "DownKey=1\r\n"
                                      "[Other]\r\n"
                                      "Name=x\r\n"
                                      "[New]\r\n"
                                      "UseImageBlock=1\r\n");
    EXPECT_EQ(get(), expected);
    EXPECT_EQ(read("Setting", "LeftKey"), "38");
    EXPECT_EQ(read("Setting", "DownKey"), "40");
    EXPECT_EQ(read("Setting", "DefaultMusic"), "C:\\Music\\game.mid");
}

class ProfileWriteFiles : public ini_test::TempIni { };

TEST_F(ProfileWriteFiles, MissingFileIsCreatedByTheFirstWrite)
{
    // No put() comes first, so the write starts from empty contents and must add both the header
    // and the key.
    platform::writeProfileString(path("new.ini"), "INFO", "Language", "Default");
    EXPECT_EQ(get("new.ini"), "[INFO]\r\nLanguage=Default\r\n");
}

// The first line is the fixed text naming the file; the system's reason follows on the next.
void expectUnableToWrite(const platform::Error& e, const QString& file)
{
    const QStringList lines = e.text().split(QLatin1Char('\n'));
    // ASSERT stops this function before lines[1] is used on a shorter list. Two lines exactly also
    // means that the reason itself may not contain a line break.
    ASSERT_EQ(lines.size(), 2) << e.text().toStdString();
    EXPECT_EQ(lines[0], "Unable to write to " + file);
    EXPECT_FALSE(lines[1].isEmpty());
}

TEST_F(ProfileWriteFiles, FailuresNameTheFileAndTheReason)
{
    // The file does not exist, so the reading step is skipped and the error has to come from the
    // write.
    const QString inMissingFolder = path("no-such-folder/game.ini");
    try {
        platform::writeProfileString(inMissingFolder, "S", "k", "v");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        expectUnableToWrite(e, inMissingFolder);
    }
    // A failed write must not leave the file or its folder behind.
    EXPECT_FALSE(QFileInfo::exists(inMissingFolder));

    put("[S]\r\nk=1\r\n");
    // The owner may still read, so the write gets past loading the old contents and fails only
    // when replacing them.
    QFile::setPermissions(path(), QFileDevice::ReadOwner);
    // Some accounts, such as root, can write in spite of the permissions; the failure expected
    // below would then not occur. The missing-folder checks have already run by this point.
    if (QFileInfo(path()).isWritable())
        GTEST_SKIP() << "running with rights that ignore a read-only file";
    try {
        platform::writeProfileString(path(), "S", "k", "2");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        expectUnableToWrite(e, path());
    }
    // After the failure the old contents must still be there in full.
    EXPECT_EQ(get(), "[S]\r\nk=1\r\n");
}

TEST_F(ProfileWriteFiles, WriteLeavesNoTemporaryFiles)
{
    put("[S]\r\nk=1\r\n");
    platform::writeProfileString(path(), "S", "k", "2");
    // The temporary folder belongs to this test alone, so game.ini must be the one file listed.
    EXPECT_EQ(QDir(QFileInfo(path()).path()).entryList(QDir::Files), QStringList {"game.ini"});
}

} // namespace
