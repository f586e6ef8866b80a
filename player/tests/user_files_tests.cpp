// Where the player keeps what each user changes. An installed program folder (the marker file
// is there) keeps each user's playlist, skin choice and language files in that user's own
// folders, starting from the playlist it ships; a portable one keeps them in the program folder.
#include "FakeMedia.h"
#include "PlayerFixture.h"

#include "player/PlayerWindowShell.h"
#include "player/PlaylistFiles.h"

#include "platform/core/Error.h"
#include "platform/userfiles/UserFiles.h"

#include <QAction>
#include <QApplication>
#include <csignal>

namespace {

using player::kNameListFile;
using player::kPathListFile;
using player_test::FakeMedia;
using player_test::PlayerFixture;

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class UserPlaces : public PlayerFixture {
protected:
    FakeMedia media;
    const QByteArray shippedPaths = "music/demo.mp3\r\n"; // relative to the program folder
    const QByteArray shippedNames = "demo.mp3\r\n";

    void shipDemoList()
    {
        writeProgramFile(kPathListFile, shippedPaths);
        writeProgramFile(kNameListFile, shippedNames);
    }
    void markInstalled() { writeProgramFile(platform::kInstalledMarker, "installed\n"); }

    // Each user has a home of their own and no XDG variables: the folders below that home.
    QString homeOf(const QString& user) const { return path(QStringLiteral("home-") + user); }
    QString dataOf(const QString& user) const
    {
        return homeOf(user) + QStringLiteral("/.local/share/tunedeck/");
    }
    QString configOf(const QString& user) const
    {
        return homeOf(user) + QStringLiteral("/.config/tunedeck/");
    }

    std::unique_ptr<player::Tunedeck> startAs(const QString& user)
    {
        player::PlayerOptions o = options({}, &media);
        o.environment = platform::UserEnvironment {homeOf(user), QString(), QString()};
        return std::make_unique<player::Tunedeck>(o);
    }
    static void closeWindow(player::Tunedeck& deck)
    {
        deck.window().show();
        deck.window().close();
    }
    QStringList programFolderEntries() const
    {
        return QDir(programFolder())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    QString demo() const { return programFolder() + QStringLiteral("music/demo.mp3"); }
};

// Two users of one installed copy: each starts from the shipped playlist, and what one adds,
// clears or chooses never reaches the other or the program folder.
TEST_F(UserPlaces, TwoUsersOfAnInstalledCopyKeepTheirOwnPlaylistAndSkin)
{
    markInstalled();
    shipDemoList();
    const QStringList shippedEntries = programFolderEntries();
    const QString aliceSkin = path(QStringLiteral("skins/alice.skn"));
    const QString alice = QStringLiteral("alice");
    const QString bob = QStringLiteral("bob");
    {
        auto deck = startAs(alice);
        EXPECT_EQ(deck->playlist().paths.items(), QStringList {demo()});
        EXPECT_EQ(deck->playlist().names.items(), QStringList {QStringLiteral("demo.mp3")});
        EXPECT_EQ(bytesOf(dataOf(alice) + kPathListFile), shippedPaths) << "seeded at the first start";
        EXPECT_EQ(bytesOf(dataOf(alice) + kNameListFile), shippedNames);
        picker.answer = QStringList {QStringLiteral("/m/alice.mp3")};
        deck->playlistController().addFiles();
        EXPECT_EQ(deck->shell().skinChoice().iniFile(), configOf(alice) + QStringLiteral("skin.ini"));
        deck->shell().skinChoice().rememberSkinFile(aliceSkin);
        EXPECT_EQ(qApp->property("playlistFolder").toString(), dataOf(alice)) << "what the plug-ins read";
        closeWindow(*deck);
    }
    {
        auto deck = startAs(bob);
        EXPECT_EQ(deck->playlist().paths.items(), QStringList {demo()}) << "the shipped list, not alice's";
        EXPECT_EQ(deck->shell().skinChoice().lastSkinFile(), QString());
        deck->playlistController().clear();
        closeWindow(*deck);
    }
    EXPECT_EQ(bytesOf(dataOf(bob) + kPathListFile), QByteArray());
    {
        auto deck = startAs(alice);
        EXPECT_EQ(deck->playlist().paths.items(), (QStringList {demo(), QStringLiteral("/m/alice.mp3")}));
        EXPECT_EQ(deck->shell().skinChoice().lastSkinFile(), QDir::toNativeSeparators(aliceSkin));
        closeWindow(*deck);
    }
    // The demo entry stays relative, so it follows the program folder wherever it is installed.
    EXPECT_EQ(bytesOf(dataOf(alice) + kPathListFile), "music/demo.mp3\r\n/m/alice.mp3\r\n");
    EXPECT_EQ(bytesOf(dataOf(alice) + kNameListFile), "demo.mp3\r\nalice.mp3\r\n");
    EXPECT_EQ(programFolderEntries(), shippedEntries) << "nothing was written into the program folder";
    EXPECT_EQ(programFile(kPathListFile), shippedPaths);
    EXPECT_EQ(programFile(kNameListFile), shippedNames);
    EXPECT_EQ(errorTexts(), QStringList {});
}

// Without the marker every user shares the program folder's files, as the player always did, and
// nothing goes to anybody's home.
TEST_F(UserPlaces, APortableFolderKeepsTheFilesInTheProgramFolder)
{
    shipDemoList();
    const QString skin = path(QStringLiteral("skins/shared.skn"));
    {
        auto deck = startAs(QStringLiteral("alice"));
        EXPECT_EQ(deck->playlist().paths.items(), QStringList {demo()});
        picker.answer = QStringList {QStringLiteral("/m/alice.mp3")};
        deck->playlistController().addFiles();
        EXPECT_EQ(deck->shell().skinChoice().iniFile(), programFolder() + QStringLiteral("skin.ini"));
        deck->shell().skinChoice().rememberSkinFile(skin);
        EXPECT_EQ(qApp->property("playlistFolder").toString(), programFolder());
        closeWindow(*deck);
    }
    EXPECT_EQ(programFile(kPathListFile), "music/demo.mp3\r\n/m/alice.mp3\r\n");
    {
        auto deck = startAs(QStringLiteral("bob"));
        EXPECT_EQ(deck->playlist().paths.items(), (QStringList {demo(), QStringLiteral("/m/alice.mp3")}));
        EXPECT_EQ(deck->shell().skinChoice().lastSkinFile(), QDir::toNativeSeparators(skin));
    }
    EXPECT_FALSE(QFileInfo::exists(homeOf(QStringLiteral("alice"))));
    EXPECT_FALSE(QFileInfo::exists(homeOf(QStringLiteral("bob"))));
    EXPECT_EQ(errorTexts(), QStringList {});
}

// The "English" command harvests texts into a language file: an installed copy writes it in the
// user's data folder, starting from the one the program folder ships, which stays as it was.
TEST_F(UserPlaces, AnInstalledCopyWritesLanguageFilesInTheUsersFolder)
{
    markInstalled();
    shipDemoList();
    const QByteArray shipped = "[Form1]\r\n000000=Shipped caption\r\n";
    ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("Language")));
    writeProgramFile("Language/Default.ini", shipped);
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("tracks"))));
    auto deck = startAs(QStringLiteral("alice"));
    deck->window().menus.englishAction->trigger();
    QDir::setCurrent(saved);

    EXPECT_EQ(deck->window().windowTitle(), QStringLiteral("Shipped caption"));
    const QByteArray usersCopy
        = bytesOf(dataOf(QStringLiteral("alice")) + QStringLiteral("Language/Default.ini"));
    EXPECT_TRUE(usersCopy.startsWith(shipped)) << usersCopy.constData();
    EXPECT_GT(usersCopy.size(), shipped.size()) << "the harvested texts went into the user's copy";
    EXPECT_EQ(programFile("Language/Default.ini"), shipped);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("tracks/Language"))));
    EXPECT_EQ(errorTexts(), QStringList {});
}

// A user folder that cannot be made is told first at start, naming the folder and the variable
// that moves it; the player still comes up, with an empty list.
TEST_F(UserPlaces, AUserFolderThatCannotBeMadeIsReportedAtStart)
{
    markInstalled();
    shipDemoList();
    QFile blocker(homeOf(QStringLiteral("carol")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the home should be
    blocker.close();
    auto deck = startAs(QStringLiteral("carol"));
    const QStringList errors = errorTexts();
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors[0].contains(dataOf(QStringLiteral("carol")).chopped(1))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("XDG_DATA_HOME"))) << errors[0].toStdString();
    EXPECT_EQ(deck->playlist().paths.count(), 0);
}

// Seeding the pair at the list-file level: only a user without either file gets the shipped pair,
// whole; a file the user has is never replaced.
class SeededListFiles : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString users() const { return root.path() + QStringLiteral("/user/"); }
    QString program() const { return root.path() + QStringLiteral("/program/"); }

    void SetUp() override
    {
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("user")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("program")));
    }
    void write(const QString& file, const QByteArray& bytes) const
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    player::PlaylistFiles files() const { return player::PlaylistFiles(users(), program()); }
};

TEST_F(SeededListFiles, OnlyAUserWithoutEitherFileGetsTheShippedPair)
{
    struct Case {
        const char* what;
        const char* shippedPaths; // null: not shipped
        const char* shippedNames;
        const char* usersPaths; // null: the user has none
        const char* usersNames;
        const char* paths; // the user's files afterwards; null: none
        const char* names;
    };
    const Case cases[] = {
        {"first start", "music/a.mp3\r\n", "a.mp3\r\n", nullptr, nullptr, "music/a.mp3\r\n", "a.mp3\r\n"},
        {"only the path list shipped", "music/a.mp3\r\n", nullptr, nullptr, nullptr, "music/a.mp3\r\n", ""},
        {"nothing shipped", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"the user's name list stays", "music/a.mp3\r\n", "a.mp3\r\n", nullptr, "mine\r\n", nullptr,
            "mine\r\n"},
        {"the user's path list stays", "music/a.mp3\r\n", "a.mp3\r\n", "/m/mine.mp3\r\n", nullptr,
            "/m/mine.mp3\r\n", nullptr},
        {"the user's empty pair stays", "music/a.mp3\r\n", "a.mp3\r\n", "", "", "", ""},
    };
    const auto optional
        = [](const char* text) { return text ? std::optional<QByteArray>(text) : std::nullopt; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {kPathListFile, kNameListFile})
            QFile::remove(users() + QLatin1String(name));
        if (c.usersPaths)
            write(users() + kPathListFile, c.usersPaths);
        if (c.usersNames)
            write(users() + kNameListFile, c.usersNames);
        player::PlaylistFiles seeded = files();
        ASSERT_NO_THROW(seeded.seed(optional(c.shippedPaths), optional(c.shippedNames)));
        EXPECT_EQ(bytesOf(users() + kPathListFile), c.paths ? QByteArray(c.paths) : QByteArray("<missing>"));
        EXPECT_EQ(bytesOf(users() + kNameListFile), c.names ? QByteArray(c.names) : QByteArray("<missing>"));
    }
}

// Relative entries of the user's list are taken against the program folder, not the user's.
TEST_F(SeededListFiles, RelativeEntriesResolveAgainstTheProgramFolder)
{
    player::PlaylistFiles seeded = files();
    seeded.seed(QByteArray("music/a.mp3\r\n/m/b.mp3\r\n\r\n"), QByteArray("a.mp3\r\nb.mp3\r\n\r\n"));
    player::Playlist list;
    seeded.load(list);
    EXPECT_EQ(list.paths.items(),
        (QStringList {program() + QStringLiteral("music/a.mp3"), QStringLiteral("/m/b.mp3"), QString()}));
    seeded.save(list);
    EXPECT_EQ(bytesOf(users() + kPathListFile), "music/a.mp3\r\n/m/b.mp3\r\n\r\n");
}

// A first start killed at any instant of the seeding: the next start has the shipped pair whole.
class SeedingDeathTest : public SeededListFiles, public ::testing::WithParamInterface<player::PairStep> { };

TEST_P(SeedingDeathTest, TheNextStartHasTheWholeShippedPair)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QByteArray paths = "music/a.mp3\r\nmusic/b.mp3\r\n";
    const QByteArray names = "a.mp3\r\nb.mp3\r\n";
    const player::PairStep killedAfter = GetParam();
    EXPECT_EXIT(
        {
            player::PlaylistFiles seeded = files();
            seeded.afterWriteStep = [killedAfter](player::PairStep step) {
                if (step == killedAfter)
                    ::raise(SIGKILL);
            };
            seeded.seed(paths, names);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    player::PlaylistFiles next = files();
    next.seed(paths, names);
    next.createMissing();
    player::Playlist list;
    next.load(list);
    EXPECT_EQ(list.paths.items(),
        (QStringList {program() + QStringLiteral("music/a.mp3"), program() + QStringLiteral("music/b.mp3")}));
    EXPECT_EQ(list.names.items(), (QStringList {QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}));
}

INSTANTIATE_TEST_SUITE_P(Steps, SeedingDeathTest,
    ::testing::Values(player::PairStep::FirstWritten, player::PairStep::SecondWritten,
        player::PairStep::NoteWritten, player::PairStep::FirstRenamed, player::PairStep::SecondRenamed,
        player::PairStep::NoteRemoved));

} // namespace
