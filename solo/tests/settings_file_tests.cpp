// game.ini: the fifteen settings read with the profile rules and written back without
// disturbing anything else in a hand-edited file.
#include "platform/core/Error.h"
#include "solo/SettingsFile.h"
#include "solo/tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace solo {
namespace {

using testing::crlf;
using testing::errorOf;

// Input shared by three tests: reading, writing back and the round trip. The [Setting] section
// holds each of the fifteen keys once, so writing back only rewrites lines and adds none. Around
// them stand things that must survive: comments, a LeftKey in another section, the unknown key
// Extra and a trailing section. The tests below match these lines literally, so a changed line
// here needs its counterpart changed there.
const QByteArray HandWritten = crlf("; bricksolo options, edited by hand\n"
                                    "[Other]\n"
                                    "LeftKey=99\n"
                                    "\n"
                                    "[Setting]\n"
                                    "; music and pictures\n"
                                    "DefaultMusic=C:\\Music\\theme.mid\n"
                                    "backimage = pic.jpg\n"
                                    "FullScreen=5\n"
                                    "SoundOpen=0\n"
                                    "ShowBkImage=yes\n"
                                    "GameBkColor=$00FF00\n"
                                    "WindowColor=0x123456\n"
                                    "LeftKey=65\n"
                                    "RightKey=abc\n"
                                    "DownKey=\n"
                                    "ChangeKey=-1\n"
                                    "DirectDownKey=13\n"
                                    "Width=800\n"
                                    "Height=$258\n"
                                    "UseImageBlock=0\n"
                                    "Extra=kept\n"
                                    "[Tail]\n"
                                    "x=1\n");

TEST(SettingsFileTest, HandWrittenValuesFollowTheProfileRules)
{
    const SoloSettings s = readSettings(HandWritten);
    EXPECT_EQ(s.musicPath, "C:\\Music\\theme.mid");
    EXPECT_EQ(s.backgroundPicture, "pic.jpg") << "names compare without case, values lose their blanks";
    EXPECT_TRUE(s.fullScreen) << "any integer but 0 is true";
    EXPECT_FALSE(s.soundEffects);
    // The result is true because the default is 1, not because "yes" counts as a yes: text that is
    // no integer is never interpreted, as RightKey=abc shows below.
    EXPECT_TRUE(s.showBackground) << "not an integer: the default";
    EXPECT_EQ(s.playfieldColor, 0x00FF00u) << "$ hex";
    EXPECT_EQ(s.windowColor, 0x123456u) << "0x hex";
    EXPECT_EQ(s.keys.left, 65) << "from [Setting], not [Other]";
    EXPECT_EQ(s.keys.right, 39) << "not an integer: the default";
    EXPECT_EQ(s.keys.down, 40) << "empty: the default";
    // A negative number is still an integer, so it is taken as it stands instead of falling back
    // to the default 38.
    EXPECT_EQ(s.keys.turn, -1);
    EXPECT_EQ(s.keys.drop, 13) << "Enter, bound by hand";
    EXPECT_EQ(s.width, 800);
    // Written as $258 in the file: 2*256 + 5*16 + 8 = 600.
    EXPECT_EQ(s.height, 600);
    EXPECT_FALSE(s.useBlockPicture);
}

TEST(SettingsFileTest, NoFileOrNoKeysGiveTheDefaults)
{
    EXPECT_EQ(readSettings(""), SoloSettings {});
    // 65 differs from the default 37, so a reader that took keys from a foreign section would fail
    // here.
    EXPECT_EQ(readSettings(crlf("[Other]\nLeftKey=65\n")), SoloSettings {});
    // A missing file counts as an empty one and raises no error, unlike a file that is there but
    // cannot be read.
    EXPECT_EQ(loadSettingsFile(QStringLiteral("/nonexistent/game.ini")), SoloSettings {});
}

// Every key is written back in the form the writer gives it (decimal integers, Booleans as 1 or 0,
// text as it stands), each on its own line; comments, other sections, other keys and the spelling
// of names stay byte for byte.
TEST(SettingsFileTest, WritingBackRewritesEveryKeyInItsOwnForm)
{
    SoloSettings s = readSettings(HandWritten);
    // The copy is needed because replace() edits in place and HandWritten is const. Each pattern
    // includes the line end, so that DownKey= with no value matches only the empty entry and not
    // DirectDownKey=13. Colours turn into plain decimals, $00FF00 into 255*256 = 65280. An
    // unusable or empty value is replaced by the default that was read for it, so abc is gone
    // after a save.
    const QByteArray unchanged = QByteArray(HandWritten)
                                     .replace("FullScreen=5\r\n", "FullScreen=1\r\n")
                                     .replace("ShowBkImage=yes\r\n", "ShowBkImage=1\r\n")
                                     .replace("GameBkColor=$00FF00\r\n", "GameBkColor=65280\r\n")
                                     .replace("WindowColor=0x123456\r\n", "WindowColor=1193046\r\n")
                                     .replace("RightKey=abc\r\n", "RightKey=39\r\n")
                                     .replace("DownKey=\r\n", "DownKey=40\r\n")
                                     .replace("Height=$258\r\n", "Height=600\r\n");
    EXPECT_EQ(withSettings(HandWritten, s), unchanged) << "no value changed, yet every form is rewritten";
    EXPECT_EQ(readSettings(unchanged), s);
    EXPECT_EQ(withSettings(unchanged, s), unchanged) << "the writer's own forms stay as they are";

    s.keys.left = 66;
    s.soundEffects = true;
    // Starts from the hand-written bytes again, so changed values and changed forms are handled in
    // one pass. LeftKey=99 in [Other] is not touched by the replacement and has to come through as
    // it was.
    EXPECT_EQ(withSettings(HandWritten, s),
        QByteArray(unchanged)
            .replace("LeftKey=65\r\n", "LeftKey=66\r\n")
            .replace("SoundOpen=0\r\n", "SoundOpen=1\r\n"));
}

TEST(SettingsFileTest, OtherSpellingsOfAValueBecomeTheWritersForm)
{
    struct Case {
        const char* stored;
        const char* written;
    };
    // Integers come out as signed 32-bit decimals: 0x004000FF is 64*65536 + 255 = 4194559, while
    // $FFFFFFFF becomes -1. For text, one outer pair of quotes, single or double, is taken off by
    // reading. It is put back, always as double quotes, only where the value has blanks at its
    // ends or quotes of its own. Blanks after the equals sign belong to the line and stay;
    // trailing ones go.
    const Case cases[] = {
        {"LeftKey=$41", "LeftKey=65"},
        {"LeftKey=0x41", "LeftKey=65"},
        {"LeftKey=+65", "LeftKey=65"},
        {"SoundOpen=2", "SoundOpen=1"},
        {"SoundOpen=-1", "SoundOpen=1"},
        {"SoundOpen=00", "SoundOpen=0"},
        {"GameBkColor=\"0x004000FF\"", "GameBkColor=4194559"},
        {"WindowColor=$FFFFFFFF", "WindowColor=-1"},
        {"DefaultMusic=\"my theme.mid\"", "DefaultMusic=my theme.mid"},
        {"backimage =  pic.jpg  ", "backimage =  pic.jpg"},
        // Text the reader would not get back as it stands keeps its quotes.
        {"DefaultMusic=\" spaced.mid \"", "DefaultMusic=\" spaced.mid \""},
        {"BackImage='\"x\"'", "BackImage=\"\"x\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const QByteArray before = crlf("[Setting]\n") + c.stored + "\r\n";
        const QByteArray after = withSettings(before, readSettings(before));
        EXPECT_TRUE(after.startsWith(crlf("[Setting]\n") + c.written + "\r\n")) << after.toStdString();
        // One line for the section plus fifteen keys gives 16 line ends. A stored name that was
        // not recognised, such as backimage in lower case, would be added a second time and give
        // 17.
        EXPECT_EQ(after.count('\n'), 16) << "the section and its fifteen keys, each once";
        EXPECT_EQ(readSettings(after), readSettings(before));
    }
}

TEST(SettingsFileTest, FirstSaveWritesAllFifteenKeysInOrder)
{
    // With no section to join, the writer creates it and sets the order and spelling of the names
    // itself. The colour 4210688 is 0x404000.
    EXPECT_EQ(withSettings("", SoloSettings {}),
        crlf("[Setting]\n"
             "DefaultMusic=game.mid\n"
             "BackImage=\n"
             "FullScreen=0\n"
             "SoundOpen=1\n"
             "ShowBkImage=1\n"
             "GameBkColor=4210688\n"
             "WindowColor=0\n"
             "LeftKey=37\n"
             "RightKey=39\n"
             "DownKey=40\n"
             "ChangeKey=38\n"
             "DirectDownKey=16\n"
             "Width=0\n"
             "Height=0\n"
             "UseImageBlock=1\n"));
}

TEST(SettingsFileTest, EveryValueComesBack)
{
    // The values sit at the edges: a colour with all 32 bits set, which is stored as -1 and must
    // come back unsigned, a key code above 16 bits, a negative height and paths outside ASCII.
    SoloSettings s;
    s.musicPath = "/home/玩家/音乐/主题.mid";
    s.backgroundPicture = "背景.jpg";
    s.fullScreen = true;
    s.soundEffects = false;
    s.showBackground = false;
    s.playfieldColor = 0xFFFFFFFF;
    s.windowColor = 0x00ABCDEF;
    s.keys = KeyBindings {97, 116, 32, 17, 0x10041};
    s.width = 1024;
    s.height = -3;
    s.useBlockPicture = false;
    const QByteArray written = withSettings(HandWritten, s);
    EXPECT_EQ(readSettings(written), s);
    EXPECT_FALSE(written.contains("主题")) << "text is stored as GB18030, not UTF-8";
    EXPECT_TRUE(written.contains("\xd6\xf7\xcc\xe2")) << "主题 in GB18030";
    EXPECT_TRUE(written.startsWith(crlf("; bricksolo options, edited by hand\n[Other]\nLeftKey=99\n")));
    EXPECT_TRUE(written.endsWith(crlf("Extra=kept\n[Tail]\nx=1\n")));
}

// Every test gets its own empty temporary folder, so game.ini does not exist until the test makes
// it.
class SettingsFileOnDisk : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("game.ini")); }
    // Gives empty bytes if the file cannot be opened, so a missing file and an empty one look
    // alike here.
    QByteArray contents() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Tells a replaced file from one left alone: a new file moved over the old name brings another
    // inode number, while an untouched file keeps its own. It is 0 if there is no file.
    ino_t inode() const
    {
        struct stat st { };
        return ::stat(QFile::encodeName(path()).constData(), &st) == 0 ? st.st_ino : 0;
    }
    QTemporaryDir folder;
};

TEST_F(SettingsFileOnDisk, SaveCreatesTheFileAndLeavesAnUnchangedOneAlone)
{
    SoloSettings s;
    s.keys.left = 65;
    saveSettingsFile(path(), s);
    // Also proves that the file exists: without one, the load would give the default key 37
    // instead of 65, and the inode comparison below would hold trivially with 0 on both sides.
    EXPECT_EQ(loadSettingsFile(path()), s);
    const ino_t first = inode();
    saveSettingsFile(path(), s);
    EXPECT_EQ(inode(), first) << "nothing changed: the file is not rewritten";
    s.keys.left = 66;
    saveSettingsFile(path(), s);
    EXPECT_NE(inode(), first) << "replaced atomically";
    EXPECT_EQ(loadSettingsFile(path()).keys.left, 66);
}

// The close after a run that changed nothing still brings a hand-edited file to the writer's forms.
TEST_F(SettingsFileOnDisk, SaveRewritesOtherSpellingsOfUnchangedValues)
{
    {
        // The inner block closes the file at its end, which flushes the buffered bytes before they
        // are read back.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(crlf("[Setting]\nLeftKey=$41\nSoundOpen=2\nGameBkColor=\"0x004000FF\"\n"));
    }
    const SoloSettings read = loadSettingsFile(path());
    saveSettingsFile(path(), read);
    const QByteArray written = contents();
    // Only the beginning is compared, because the twelve keys the file lacked are added after
    // these three.
    EXPECT_TRUE(written.startsWith(crlf("[Setting]\nLeftKey=65\nSoundOpen=1\nGameBkColor=4194559\n")))
        << written.toStdString();
    EXPECT_EQ(loadSettingsFile(path()), read);
}

// A file that is there but cannot be read is reported (the caller goes on with the defaults) and
// never written over; a file that cannot be written is reported. Each text names the file.
TEST_F(SettingsFileOnDisk, AFileThatCannotBeReadOrWrittenIsNeverLost)
{
    // A folder where the file should be: it cannot be read, so it is not written over either.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("game.ini")));
    // A folder cannot be opened as a file whatever rights the test runs with, which makes the
    // failure dependable.
    const QString unreadable = errorOf([&] { loadSettingsFile(path()); });
    EXPECT_TRUE(unreadable.startsWith(QStringLiteral("无法读取设置文件 ") + path()))
        << unreadable.toStdString();
    EXPECT_TRUE(unreadable.contains(QStringLiteral("默认设置")));
    EXPECT_TRUE(unreadable.contains(u'\n')) << "with its cause below";

    // Saving has to read the old contents first to keep what is not its own, so the failed read
    // stops it before anything is written. The message therefore says the settings were not saved,
    // which differs from the failed write below.
    const QString notWritten = errorOf([&] { saveSettingsFile(path(), SoloSettings {}); });
    EXPECT_TRUE(notWritten.contains(path()) && notWritten.startsWith(QStringLiteral("没有保存设置")))
        << notWritten.toStdString();
    EXPECT_TRUE(QFileInfo(path()).isDir());

    // The parent folder does not exist, so there is no old file to read, which is no error, and
    // the failure comes from the write itself.
    const QString unwritable = folder.filePath(QStringLiteral("missing/game.ini"));
    const QString failedWrite = errorOf([&] { saveSettingsFile(unwritable, SoloSettings {}); });
    EXPECT_TRUE(failedWrite.startsWith(QStringLiteral("无法保存设置文件 ") + unwritable))
        << failedWrite.toStdString();
    EXPECT_TRUE(failedWrite.contains(u'\n')) << "with its cause below";
}

} // namespace
} // namespace solo
