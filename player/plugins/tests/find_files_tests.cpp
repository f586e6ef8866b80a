#include "player/plugins/PluginFiles.h"
#include "player/plugins/tests/PluginFolder.h"

#include <QSet>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using plugin_test::PluginFolder;

// The expected search, straight from readdir: a folder's matches in the order it lists them,
// then each subfolder's tree in that order. Only plain files and folders occur in its trees.
void readdirSearch(const QString& folder, const QString& text, QStringList& out)
{
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    ASSERT_NE(dir, nullptr);
    QStringList subfolders;
    while (const dirent* entry = readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name.startsWith(QLatin1Char('.')))
            continue;
        struct stat info { };
        ASSERT_EQ(lstat(QFile::encodeName(folder + name).constData(), &info), 0);
        if (S_ISDIR(info.st_mode))
            subfolders.append(folder + name + QLatin1Char('/'));
        else if (name.toUpper().contains(text.toUpper()))
            out.append(folder + name);
    }
    closedir(dir);
    for (const QString& sub : subfolders)
        readdirSearch(sub, text, out);
}

QStringList found(const PluginFolder& folder)
{
    QStringList results;
    player::findFiles(folder.root(), QStringLiteral(".so"), results);
    return results;
}

TEST(FindFiles, ListsEachFolderInFileSystemOrderBeforeItsSubfolders)
{
    PluginFolder folder;
    // Enough names that the file system's order is unlikely to be the alphabetical one.
    for (int i = 0; i < 24; ++i) {
        folder.write(QStringLiteral("p%1.so").arg((i * 7) % 24));
        folder.write(QStringLiteral("notes%1.txt").arg(i));
    }
    for (const char* sub : {"zeta", "alpha", "mid"}) {
        for (int i = 0; i < 6; ++i)
            folder.write(QStringLiteral("%1/q%2.so").arg(QString::fromLatin1(sub)).arg(i));
        folder.write(QStringLiteral("%1/inner/deep.so").arg(QString::fromLatin1(sub)));
    }

    QStringList expected;
    readdirSearch(folder.root(), QStringLiteral(".so"), expected);
    ASSERT_EQ(expected.size(), 24 + 3 * 7);
    EXPECT_EQ(found(folder), expected);

    // Every match of the top folder comes before any match below it.
    const QStringList results = found(folder);
    const qsizetype firstNested = std::find_if(results.begin(), results.end(), [&](const QString& p) {
        return p.mid(folder.root().size()).contains(QLatin1Char('/'));
    }) - results.begin();
    EXPECT_EQ(firstNested, 24);
}

TEST(FindFiles, TestsASubstringOfTheNameWithAsciiCaseFolded)
{
    struct Case {
        const char* name;
        bool candidate;
    };
    const Case cases[] = {
        {"plain.so", true}, {"UPPER.SO", true}, {"Mixed.So", true}, {"x.so.1", true}, {"a.sox", true},
        {"lib.so.txt", true}, {"so", false}, {"noso", false}, {"a.s.o", false}, {"a.dll", false},
        {"a_so", false}, {"x.ſo", false}, // the long s upper-cases to S, but is no ASCII letter
    };
    PluginFolder folder;
    QSet<QString> expected;
    for (const Case& c : cases) {
        const QString path = folder.write(QString::fromUtf8(c.name));
        if (c.candidate)
            expected.insert(path);
    }
    const QStringList results = found(folder);
    EXPECT_EQ(QSet<QString>(results.begin(), results.end()), expected);
    EXPECT_EQ(results.size(), expected.size());
}

TEST(FindFiles, SkipsDotEntriesAndWalksFoldersWhoseNamesMatch)
{
    PluginFolder folder;
    folder.write(QStringLiteral(".hidden.so"));
    folder.write(QStringLiteral(".cache/inside.so"));
    folder.write(QStringLiteral("visible/.x.so"));
    folder.mkdir(QStringLiteral("empty.so"));
    const QString nested = folder.write(QStringLiteral("dir.so/nested.so"));

    EXPECT_EQ(found(folder), QStringList {nested});
}

TEST(FindFiles, NeitherFollowsLinkedFoldersNorOffersPipes)
{
    PluginFolder folder;
    const QString real = folder.write(QStringLiteral("real/a.so"));
    // A link back up would make the walk endless.
    ASSERT_EQ(symlink("..", QFile::encodeName(folder.path(QStringLiteral("real/up.so"))).constData()), 0);
    ASSERT_EQ(symlink(QFile::encodeName(folder.path(QStringLiteral("real"))).constData(),
                  QFile::encodeName(folder.path(QStringLiteral("linked"))).constData()),
        0);
    // Opening a pipe blocks until someone writes to it.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.path(QStringLiteral("pipe.so"))).constData(), 0600), 0);
    // A dangling link is tried, and fails to load like any broken file.
    const QString dangling = folder.path(QStringLiteral("gone.so"));
    ASSERT_EQ(symlink("nowhere.so", QFile::encodeName(dangling).constData()), 0);
    const QString linkedFile = folder.path(QStringLiteral("linked-file.so"));
    ASSERT_EQ(symlink(QFile::encodeName(real).constData(), QFile::encodeName(linkedFile).constData()), 0);

    const QStringList results = found(folder);
    EXPECT_EQ(QSet<QString>(results.begin(), results.end()), QSet<QString>({dangling, linkedFile, real}));
    EXPECT_EQ(results.size(), 3);
    EXPECT_EQ(results.last(), real);
}

} // namespace
