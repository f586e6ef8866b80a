// game.ini: the fifteen settings read with the profile rules and written back without
// disturbing anything else in a hand-edited file.
#include "platform/core/Error.h"
#include "solo/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace solo {
namespace {

// Hand-written, with CR LF line ends as the system's own files have.
QByteArray crlf(const char* text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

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
    EXPECT_TRUE(s.showBackground) << "not an integer: the default";
    EXPECT_EQ(s.playfieldColor, 0x00FF00u) << "$ hex";
    EXPECT_EQ(s.windowColor, 0x123456u) << "0x hex";
    EXPECT_EQ(s.keys.left, 65) << "from [Setting], not [Other]";
    EXPECT_EQ(s.keys.right, 39) << "not an integer: the default";
    EXPECT_EQ(s.keys.down, 40) << "empty: the default";
    EXPECT_EQ(s.keys.turn, -1);
    EXPECT_EQ(s.keys.drop, 13) << "Enter, bound by hand";
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 600);
    EXPECT_FALSE(s.useBlockPicture);
}

TEST(SettingsFileTest, NoFileOrNoKeysGiveTheDefaults)
{
    EXPECT_EQ(readSettings(""), SoloSettings {});
    EXPECT_EQ(readSettings(crlf("[Other]\nLeftKey=65\n")), SoloSettings {});
    EXPECT_EQ(loadSettingsFile(QStringLiteral("/nonexistent/game.ini")), SoloSettings {});
}

// Only the values that changed, and those that did not read as a value, are rewritten: the
// comments, other sections and keys, the name spelling and the hex and Boolean spellings of
// unchanged values stay byte for byte.
TEST(SettingsFileTest, WritingBackChangesOnlyTheChangedValues)
{
    SoloSettings s = readSettings(HandWritten);
    s.keys.left = 66;
    s.soundEffects = true;
    s.width = 820;
    const QByteArray expected = QByteArray(HandWritten)
                                    .replace("LeftKey=65\r\n", "LeftKey=66\r\n")
                                    .replace("SoundOpen=0\r\n", "SoundOpen=1\r\n")
                                    .replace("Width=800\r\n", "Width=820\r\n")
                                    .replace("ShowBkImage=yes\r\n", "ShowBkImage=1\r\n")
                                    .replace("RightKey=abc\r\n", "RightKey=39\r\n")
                                    .replace("DownKey=\r\n", "DownKey=40\r\n");
    EXPECT_EQ(withSettings(HandWritten, s), expected);
    EXPECT_EQ(readSettings(expected), s);
    EXPECT_EQ(withSettings(expected, s), expected) << "unchanged settings write nothing";
}

TEST(SettingsFileTest, FirstSaveWritesAllFifteenKeysInOrder)
{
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

class SettingsFileOnDisk : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("game.ini")); }
    QByteArray contents() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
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
    EXPECT_EQ(loadSettingsFile(path()), s);
    const ino_t first = inode();
    saveSettingsFile(path(), s);
    EXPECT_EQ(inode(), first) << "nothing changed: the file is not rewritten";
    s.keys.left = 66;
    saveSettingsFile(path(), s);
    EXPECT_NE(inode(), first) << "replaced atomically";
    EXPECT_EQ(loadSettingsFile(path()).keys.left, 66);
}

TEST_F(SettingsFileOnDisk, AFileThatCannotBeReadOrWrittenIsNeverLost)
{
    // A folder where the file should be: it cannot be read, so it is not written over either.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("game.ini")));
    EXPECT_EQ(loadSettingsFile(path()), SoloSettings {});
    try {
        saveSettingsFile(path(), SoloSettings {});
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Unable to write to ") + path()))
            << e.text().toStdString();
    }
    EXPECT_TRUE(QFileInfo(path()).isDir());

    const QString unwritable = folder.filePath(QStringLiteral("missing/game.ini"));
    EXPECT_THROW(saveSettingsFile(unwritable, SoloSettings {}), platform::Error);
}

} // namespace
} // namespace solo
