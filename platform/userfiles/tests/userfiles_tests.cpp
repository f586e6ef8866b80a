/*
 * Checks which folders UserFiles picks from the marker file and the XDG variables, how it seeds
 * shipped files and how it reports failures. The tests work below a temporary root: a program
 * folder stands for the installation, and user folders are paths handed in through
 * UserEnvironment. UserFiles keeps its installed state in a field without a setter, so the marker
 * must be written or removed before the object is built.
 */
#include "platform/core/Error.h"
#include "platform/testing/TestSupport.h"
#include "platform/userfiles/UserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::UserEnvironment;
using platform::UserFileKind;
using platform::UserFiles;

// GoogleTest builds a new fixture for each test, so each starts with an empty program folder
// without a marker: portable until markInstalled() runs.
class UserFilesTest : public ::testing::Test {
protected:
    QTemporaryDir root;

    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("program")));
    }

    QString path(const QString& sub) const { return root.path() + QLatin1Char('/') + sub; }
    QString programFolder() const { return path(QStringLiteral("program/")); }
    // A user whose XDG folders are set, each in a folder of its own below the root.
    UserEnvironment user(const QString& name) const
    {
        // In field order home, data, config: for "a" these are a, a/data and a/config below the
        // root. Only paths are built; no folder is made.
        return {path(name), path(name + QStringLiteral("/data")), path(name + QStringLiteral("/config"))};
    }

    void markInstalled()
    {
        write(programFolder() + QLatin1String(platform::kInstalledMarker), "installed\n");
    }

    // Makes missing parent folders first. A failed ASSERT returns from this helper alone, so the
    // calling test goes on. Destroying f flushes the bytes before anyone reads them.
    static void write(const QString& file, const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The placeholder keeps a file that cannot be opened apart from an empty one, which yields an
    // empty array; the seeding cases depend on that difference.
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// Only the marker makes a copy installed; the XDG variables then pick the user's folders, with
// the defaults below HOME when a variable is unset or relative.
TEST_F(UserFilesTest, TheMarkerAndTheXdgVariablesDecideWhereFilesLive)
{
    struct Case {
        const char* what;
        bool marker;
        const char* dataHome; // "" unset; "@" the root; relative otherwise
        const char* configHome;
        const char* data; // expected, "@" the root, "~" the home; "" the portable folder
        const char* settings;
    };
    const Case cases[] = {
        {"portable, variables set", false, "@/xd", "@/xc", "", ""},
        {"portable, variables unset", false, "", "", "", ""},
        {"installed, variables set", true, "@/xd", "@/xc", "@/xd/tunedeck/", "@/xc/tunedeck/"},
        {"installed, variables unset", true, "", "", "~/.local/share/tunedeck/", "~/.config/tunedeck/"},
        {"installed, variables relative", true, "xd", "xc", "~/.local/share/tunedeck/",
            "~/.config/tunedeck/"},
        {"installed, trailing separators", true, "@/xd/", "@/xc//", "@/xd/tunedeck/", "@/xc/tunedeck/"},
    };
    const QString home = path(QStringLiteral("home"));
    // Replaces only a leading mark: "@/xd" becomes the root followed by /xd, while "" and the
    // relative "xd" pass through unchanged.
    const auto expand = [&](const char* text) {
        QString s = QString::fromUtf8(text);
        if (s.startsWith(QLatin1Char('@')))
            s.replace(0, 1, root.path());
        else if (s.startsWith(QLatin1Char('~')))
            s.replace(0, 1, home);
        return s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one program folder, so the marker of the case before has to go first;
        // removing one that is not there just returns false.
        QFile::remove(programFolder() + QLatin1String(platform::kInstalledMarker));
        if (c.marker)
            markInstalled();
        const UserFiles files(programFolder(), {home, expand(c.dataHome), expand(c.configHome)});
        EXPECT_EQ(files.installed(), c.marker);
        EXPECT_EQ(files.programFolder(), programFolder());
        const QString portable = QStringLiteral("/elsewhere/");
        const QString data = c.marker ? expand(c.data) : portable;
        const QString settings = c.marker ? expand(c.settings) : portable;
        EXPECT_EQ(files.folder(UserFileKind::Data, portable), data);
        EXPECT_EQ(files.folder(UserFileKind::Settings, portable), settings);
        // The program folder is the portable place when none is named; an empty one stays empty,
        // so that names stay relative to the current folder.
        EXPECT_EQ(files.folder(UserFileKind::Data), c.marker ? data : programFolder());
        EXPECT_EQ(files.folder(UserFileKind::Settings, QString()), c.marker ? settings : QString());
    }
}

TEST_F(UserFilesTest, AFolderNamedLikeTheMarkerDoesNotMakeACopyInstalled)
{
    // Something with the marker's name exists here, so a bare existence check would report an
    // installed copy; the marker has to be a file.
    ASSERT_TRUE(QDir(programFolder()).mkdir(QLatin1String(platform::kInstalledMarker)));
    EXPECT_FALSE(UserFiles(programFolder(), user(QStringLiteral("a"))).installed());
}

TEST_F(UserFilesTest, TheProcessEnvironmentIsReadAsItStands)
{
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", "/d");
    qunsetenv("XDG_CONFIG_HOME");
    // The variables are process-wide, so they are put back right after the call; the checks below
    // rely on env holding its own strings.
    const UserEnvironment env = UserEnvironment::ofProcess();
    qputenv("XDG_DATA_HOME", savedData);
    qputenv("XDG_CONFIG_HOME", savedConfig);
    EXPECT_EQ(env.home, QDir::homePath());
    EXPECT_EQ(env.dataHome, QStringLiteral("/d"));
    // An unset variable arrives as an empty string; the default below HOME is chosen later, by
    // UserFiles.
    EXPECT_EQ(env.configHome, QString());
}

// Seeding makes the user's folder and copies what the program folder ships, once: never over a
// file the user has, and never anything for a portable copy.
TEST_F(UserFilesTest, SeedingCopiesAShippedFileOnlyWhereTheUserHasNone)
{
    struct Case {
        const char* what;
        bool marker;
        const char* name;
        const char* shipped; // null: the program folder has no such file
        const char* users; // null: the user has none
        const char* expected; // null: still none
    };
    const Case cases[] = {
        {"first start", true, "game.ini", "shipped", nullptr, "shipped"},
        {"in a subfolder", true, "Language/Default.ini", "shipped", nullptr, "shipped"},
        {"nothing shipped", true, "skin.ini", nullptr, nullptr, nullptr},
        {"the user's own file stays", true, "game.ini", "shipped", "mine", "mine"},
        {"an empty file of the user's stays", true, "game.ini", "shipped", "", ""},
        {"portable: nothing is copied", false, "game.ini", "shipped", nullptr, nullptr},
    };
    // Numbers the folders so that no case sees another's files. The increment sits in the second
    // use, so program0 goes with user0, program1 with user1.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString program = path(QStringLiteral("program%1/").arg(n));
        const UserEnvironment env = user(QStringLiteral("user%1").arg(n++));
        const QString name = QString::fromUtf8(c.name);
        if (c.marker)
            write(program + QLatin1String(platform::kInstalledMarker), "");
        if (c.shipped)
            write(program + name, c.shipped);
        const QString usersFile = env.configHome + QStringLiteral("/tunedeck/") + name;
        // Tests the pointer, not the text: "" writes an empty file, which seeding must treat as
        // the user's own, while null writes nothing.
        if (c.users)
            write(usersFile, c.users);
        const UserFiles files(program, env);
        ASSERT_NO_THROW(files.seed(UserFileKind::Settings, name));
        EXPECT_EQ(read(usersFile), c.expected ? QByteArray(c.expected) : QByteArray("<missing>"));
        // Seeding again changes nothing, and the shipped copy is never touched.
        ASSERT_NO_THROW(files.seed(UserFileKind::Settings, name));
        EXPECT_EQ(read(usersFile), c.expected ? QByteArray(c.expected) : QByteArray("<missing>"));
        if (c.shipped) {
            EXPECT_EQ(read(program + name), QByteArray(c.shipped));
        }
        if (c.marker) {
            EXPECT_TRUE(QFileInfo(QFileInfo(usersFile).path()).isDir())
                << "where the program writes it later";
        } else {
            // No portable case has a file of the user's, so write() has not made this folder and
            // its presence could only come from seed().
            EXPECT_FALSE(QFileInfo::exists(env.configHome)) << "a portable copy made the user's folder";
        }
    }
}

TEST_F(UserFilesTest, ShippedCopiesAreReadWholeWhateverTheirBytes)
{
    // The length is given because the second byte is NUL: without it the array would end after
    // "a". CR LF and the bytes ff fe, invalid in UTF-8, reveal a text conversion.
    QByteArray bytes("a\0b\r\n\xff\xfe", 7);
    write(programFolder() + QStringLiteral("qavrinpath.txt"), bytes);
    const UserFiles files(programFolder(), user(QStringLiteral("a")));
    EXPECT_EQ(files.shippedCopy(QStringLiteral("qavrinpath.txt")), std::optional<QByteArray>(bytes));
    EXPECT_EQ(files.shippedCopy(QStringLiteral("qavrinname.txt")), std::nullopt);
    ASSERT_TRUE(QDir(programFolder()).mkdir(QStringLiteral("skins")));
    EXPECT_EQ(files.shippedCopy(QStringLiteral("skins")), std::nullopt) << "a folder is not a shipped file";
}

// A user folder that cannot be made names itself and the variable that moves it, with the
// system's reason below; a portable copy makes nothing and so fails at nothing.
TEST_F(UserFilesTest, AUserFolderThatCannotBeMadeIsReportedWithItsCause)
{
    markInstalled();
    write(path(QStringLiteral("blocked")), "a file where the folders should go");
    // Both kinds lead below a regular file: data by the default under home, since dataHome is
    // empty, settings by an absolute configHome. Making a folder there fails whatever the
    // permissions, even for root.
    const UserEnvironment env {
        path(QStringLiteral("blocked")), QString(), path(QStringLiteral("blocked/config"))};
    const UserFiles files(programFolder(), env);
    const QString dataError = testing_support::errorOf([&] { files.makeFolder(UserFileKind::Data); });
    EXPECT_TRUE(dataError.contains(path(QStringLiteral("blocked/.local/share/tunedeck"))))
        << dataError.toStdString();
    EXPECT_TRUE(dataError.contains(QStringLiteral("XDG_DATA_HOME"))) << dataError.toStdString();
    EXPECT_TRUE(dataError.contains(QLatin1Char('\n'))) << "the system's reason on a line below";
    write(programFolder() + QStringLiteral("game.ini"), "shipped");
    const QString seedError
        = testing_support::errorOf([&] { files.seed(UserFileKind::Settings, QStringLiteral("game.ini")); });
    EXPECT_TRUE(seedError.contains(QStringLiteral("XDG_CONFIG_HOME"))) << seedError.toStdString();

    // The earlier object was built with the marker in place, so a second one is needed. It gets
    // the same blocked paths: an empty error means no folder was attempted there.
    QFile::remove(programFolder() + QLatin1String(platform::kInstalledMarker));
    const UserFiles portable(programFolder(), env);
    EXPECT_EQ(testing_support::errorOf([&] { portable.makeFolder(UserFileKind::Data); }), QString());
    EXPECT_EQ(
        testing_support::errorOf([&] { portable.seed(UserFileKind::Settings, QStringLiteral("game.ini")); }),
        QString());
}

TEST_F(UserFilesTest, MadeFoldersArePrivateToTheUser)
{
    markInstalled();
    const UserEnvironment env = user(QStringLiteral("a"));
    UserFiles(programFolder(), env).makeFolder(UserFileKind::Data);
    const QFileInfo made(env.dataHome + QStringLiteral("/tunedeck"));
    ASSERT_TRUE(made.isDir());
    // The mask drops the owner's bits: mode 0700 leaves nothing, while 0755 would leave both flags
    // and fail. Parents made on the way are not checked.
    EXPECT_EQ(
        made.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

} // namespace
