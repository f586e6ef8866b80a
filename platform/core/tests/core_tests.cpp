/*
 * Checks error boxes, start-up work, folder names and atomic file writing by calling the platform
 * functions and looking at what they leave behind. Both ErrorBox tests read the boxes recorded in
 * the shared messageBoxes(), so each clears it before raising anything. Results that come from the
 * event loop or from a worker are awaited with waitUntil, and the file tests write inside a
 * QTemporaryDir, which is removed when the test ends.
 */
#include "platform/core/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/core/Folders.h"
#include "platform/testing/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

using testing_support::messageBoxes;

TEST(ErrorBox, UncaughtErrorInAnEventIsShownAndTheLoopGoesOn)
{
    messageBoxes().clear();
    platform::Application::setTitle(QStringLiteral("Stackora"));
    bool later = false;
    // The throw happens inside the event loop that waitUntil runs, so the error has to be caught
    // there and never passes through this test body.
    QTimer::singleShot(0, [] { throw platform::Error(QStringLiteral("坏了")); });
    // Only the event loop can set this flag, so seeing it true shows that timers are still
    // delivered after the throw.
    QTimer::singleShot(1, [&] { later = true; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return later; }));
    // An ASSERT, because shown[0] below must not be read from an empty list.
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    const auto& box = messageBoxes().shown[0];
    EXPECT_EQ(box.caption, QStringLiteral("Stackora"));
    EXPECT_EQ(box.text, QStringLiteral("坏了"));
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
}

TEST(ErrorBox, RunStepsReportsEachFailureAndContinues)
{
    messageBoxes().clear();
    std::vector<int> ran;
    platform::runSteps({
        [&] { ran.push_back(1); },
        [&] {
            ran.push_back(2);
            // Thrown after the push_back, so step 2 still counts as run; the -1 comes back in the
            // text of the box.
            throw platform::ListIndexError(-1);
        },
        [&] { ran.push_back(3); },
    });
    EXPECT_EQ(ran, (std::vector<int> {1, 2, 3}));
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    EXPECT_EQ(messageBoxes().shown[0].text, QStringLiteral("List index out of bounds (-1)"));
}

// Start-up work runs once, each piece on a worker, so that no window waits for it.
TEST(StartUpWork, EachPieceRunsOnceOffTheGuiThread)
{
    // Atomic because a worker writes these while this thread polls them.
    std::atomic<int> firstRuns {0};
    std::atomic<bool> firstOffGui {false};
    std::atomic<bool> secondDone {false};
    QThread* const gui = QThread::currentThread();
    platform::Application::addStartUpWork([&] {
        // Stored before firstRuns is raised: once the wait sees 1, this flag already holds its
        // result.
        firstOffGui = QThread::currentThread() != gui;
        ++firstRuns;
    });
    platform::Application::startStartUpWork();
    ASSERT_TRUE(testing_support::waitUntil([&] { return firstRuns == 1; }));
    EXPECT_TRUE(firstOffGui);
    // A later start runs what was added since, and only that.
    platform::Application::addStartUpWork([&] { secondDone = true; });
    platform::Application::startStartUpWork();
    ASSERT_TRUE(testing_support::waitUntil([&] { return secondDone.load(); }));
    // A repeat of the first piece on the second start would raise this to 2.
    EXPECT_EQ(firstRuns, 1);
}

TEST(Folders, ProgramAndCurrentFolderEndWithASeparator)
{
    EXPECT_TRUE(platform::programFolder().endsWith('/'));
    EXPECT_EQ(platform::programFolder(), QCoreApplication::applicationDirPath() + '/');
    EXPECT_TRUE(platform::currentFolder().endsWith('/'));
    // Backslashes become slashes, while the letter case stays as given.
    EXPECT_EQ(platform::nativeRelativePath(QStringLiteral("Sound\\LevelOut.Wav")),
        QStringLiteral("Sound/LevelOut.Wav"));
    EXPECT_EQ(platform::executableName(QStringLiteral("bricksolo")), QStringLiteral("bricksolo"));
    // Both kinds of separator end the folder part, and a name without one comes back whole.
    EXPECT_EQ(platform::fileNamePart(QStringLiteral("C:\\歌\\a b.mp3")), QStringLiteral("a b.mp3"));
    EXPECT_EQ(platform::fileNamePart(QStringLiteral("/x/y.wma")), QStringLiteral("y.wma"));
    EXPECT_EQ(platform::fileNamePart(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(AtomicFile, ReplacesWholeFileAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    // The longer text goes first: writing over it without truncating would leave "new contents
    // that are longer".
    platform::writeFileAtomically(path, "old contents that are longer");
    platform::writeFileAtomically(path, "new");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("a.txt")});
}

TEST(AtomicFile, MissingFolderRaisesTheWriteError)
{
    QTemporaryDir dir;
    // The folder "nope" is never created, so the write has nowhere to put its file.
    const QString path = dir.filePath(QStringLiteral("nope/a.txt"));
    try {
        platform::writeFileAtomically(path, "x");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        // The fixed first line, then the system's reason in the programs' language.
        EXPECT_EQ(
            e.text(), QStringLiteral("Unable to write to ") + path + QStringLiteral("\n此文件或目录不存在"));
    }
}
