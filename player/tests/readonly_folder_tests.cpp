// A program folder the player cannot write: the playlist still loads and nothing is reported at
// start; only a write of the pair reports the folder. The folder is made read-only for real, so
// the system refuses every write as it would on a read-only medium: a read-only mount in a mount
// namespace of its own for root (whom no permission bits bind), write bits removed for any other
// user.
#include "FakeMedia.h"
#include "PlayerFixture.h"

#include "platform/core/Error.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using player_test::FakeMedia;
using player_test::PlayerFixture;

bool makeReadOnly(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::chmod(path.constData(), 0555) != 0)
        return false;
    if (::geteuid() != 0)
        return true;
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0
        && ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// Whether this process may make a folder read-only (root in a container may lack the right).
bool canMakeReadOnly(const QString& folder)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(makeReadOnly(folder) && ::access(QFile::encodeName(folder).constData(), W_OK) != 0 ? 0 : 1);
    int status = 0;
    const bool made
        = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    return made;
}

class ReadOnlyProgramFolder : public PlayerFixture {
protected:
    // Runs in the death test's child: every failure is a line of the text returned.
    QString startAndCheck()
    {
        QStringList problems;
        if (!makeReadOnly(programFolder()))
            return QStringLiteral("the folder could not be made read-only");
        FakeMedia media;
        auto deck = makePlayer({}, &media);
        const QStringList paths = deck->playlist().paths.items();
        const QStringList names = deck->playlist().names.items();
        if (paths != QStringList {"/m/one.mp3", "/m/two.wma"} || names != QStringList {"one.mp3", "two.wma"})
            problems << QStringLiteral("lists: ") + paths.join(',') + QLatin1Char('|') + names.join(',');
        if (!errorTexts().isEmpty())
            problems << QStringLiteral("boxes at start: ") + errorTexts().join(QStringLiteral(" / "));
        // The first write reports the path list, in the folder it could not write.
        for (const auto& write : std::initializer_list<std::function<void()>> {
                 [&] {
                     picker.answer = QStringList {QStringLiteral("/m/three.mp3")};
                     deck->playlistController().addFiles();
                 },
                 [&] { deck->playlistController().saveListFiles(); }}) {
            try {
                write();
                problems << QStringLiteral("a write went through");
            } catch (const platform::Error& e) {
                if (!e.text().contains(programFolder() + QLatin1String(player::kPathListFile)))
                    problems << QStringLiteral("write error: ") + e.text();
            }
        }
        if (deck->playlist().paths.count() != 3)
            problems << QStringLiteral("the added entry did not stay in the list");
        return problems.join(QLatin1Char('\n'));
    }
};

TEST_F(ReadOnlyProgramFolder, TheListsLoadWithoutABoxAndOnlyAWriteReportsTheFolder)
{
    if (!canMakeReadOnly(programFolder()))
        GTEST_SKIP() << "this system lets no one make a folder read-only here";
    writeProgramFile(player::kPathListFile, "/m/one.mp3\r\n/m/two.wma\r\n");
    writeProgramFile(player::kNameListFile, "one.mp3\r\ntwo.wma\r\n");
    ::chmod(QFile::encodeName(programFolder() + QLatin1String(player::kPathListFile)).constData(), 0444);
    ::chmod(QFile::encodeName(programFolder() + QLatin1String(player::kNameListFile)).constData(), 0444);

    // A child of its own: the read-only mount must not outlive the test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const QString problems = startAndCheck();
            std::fprintf(stderr, "%s\n", qPrintable(problems));
            std::fflush(stderr);
            // This child's own folder: no destructor runs after _exit.
            ::umount2(QFile::encodeName(programFolder()).constData(), MNT_DETACH);
            ::chmod(QFile::encodeName(programFolder()).constData(), 0755);
            root.remove();
            ::_exit(problems.isEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ::chmod(QFile::encodeName(programFolder()).constData(), 0755);
}

} // namespace
