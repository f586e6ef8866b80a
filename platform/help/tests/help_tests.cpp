// The help engine's loading and its two errors, help files that are missing or are none, and
// the help window reading pages, contents and links from a help file.
#include "platform/help/ChmFile.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "platform/testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace platform::help;
using testing_support::errorOf;

namespace {

// Runs with the current folder set to a fresh temporary folder holding the sample help file.
class HelpTest : public ::testing::Test {
protected:
    // The working folder is noted before the switch. TearDown() goes back to it before the member
    // dir is destroyed and removes the temporary folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_CHM), dir.filePath(QStringLiteral("help.chm"))));
        before = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override { QDir::setCurrent(before); }

    QTemporaryDir dir;
    QString before;
    // Parent of the help windows. Each test's HtmlHelp is a local, so it deletes its window before
    // this widget goes.
    QWidget caller;
};

} // namespace

// Loading fails at first because the path in the temporary folder names no file. A link to the
// real library is then put there, and the same HtmlHelp object has to succeed.
TEST_F(HelpTest, MissingEngineIsReportedOnEveryRequestAndTriedAgain)
{
    const QString library = dir.filePath(QStringLiteral("libchm-here.so"));
    HtmlHelp help(library);
    // The second round shows that the first failure was not remembered.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(errorOf([&] { help.showHelp(&caller, QStringLiteral("help.chm")); }),
            QStringLiteral("HHCtrl.OCX not installed!\r HTMLHELP cannot displayed!"))
            << i;
        EXPECT_FALSE(help.engineLoaded());
        EXPECT_EQ(help.window(), nullptr);
    }
    // Once the library is there, the next request loads it.
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/lib/libchm.so.1"), library)
        || QFile::link(QStringLiteral("/usr/lib/x86_64-linux-gnu/libchm.so.1"), library));
    EXPECT_NE(help.showHelp(&caller, QStringLiteral("help.chm")), nullptr);
    EXPECT_TRUE(help.engineLoaded());
}

// This library loads but has no chm_open, so the lookup in ChmLibrary::api() fails and a different
// text is expected than for a library that cannot be loaded.
TEST_F(HelpTest, LibraryWithoutTheEntryPointsIsReportedEveryTime)
{
    HtmlHelp help(QStringLiteral("libz.so.1")); // a library, but not the help engine
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(errorOf([&] { help.showHelp(&caller, QStringLiteral("help.chm")); }),
            QStringLiteral("Function HTMLHELP cannot loaded!"));
    EXPECT_FALSE(help.engineLoaded());
}

// Covers the three ways the ChmFile constructor refuses a file: it does not exist, its first four
// bytes are wrong, or the engine will not open it. The names are given relative to the current
// folder, and the texts must show the absolute path.
TEST_F(HelpTest, HelpFileMissingOrNotACompiledHelpFileIsNamed)
{
    QFile fake(dir.filePath(QStringLiteral("fake.chm")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("<html>not compiled</html>");
    fake.close();
    QFile bad(dir.filePath(QStringLiteral("bad.chm")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The right signature gets this file past the check of the first four bytes, so it is the
    // engine's open call that has to reject these 204 bytes.
    bad.write("ITSF" + QByteArray(200, '\x7f'));
    bad.close();

    HtmlHelp help;
    const QString shownDir = QDir::toNativeSeparators(QDir(dir.path()).absolutePath());
    EXPECT_EQ(errorOf([&] { help.showHelp(&caller, QStringLiteral("missing.chm")); }),
        QStringLiteral("找不到帮助文件“%1/missing.chm”。请确认它在当前文件夹中，或重新安装程序。")
            .arg(shownDir));
    EXPECT_EQ(errorOf([&] { help.showHelp(&caller, QStringLiteral("fake.chm")); }),
        QStringLiteral("文件“%1/fake.chm”不是编译的帮助文件（CHM），无法打开。请重新安装程序以恢复这个文件。")
            .arg(shownDir));
    EXPECT_EQ(errorOf([&] { help.showHelp(&caller, QStringLiteral("bad.chm")); }),
        QStringLiteral("文件“%1/bad.chm”不是编译的帮助文件（CHM），无法打开。请重新安装程序以恢复这个文件。")
            .arg(shownDir));
    // A window is built only after its file has opened, so three failures leave none behind.
    EXPECT_EQ(help.window(), nullptr);
}

// Goes through the window as a user would, but emits the signals directly, so no mouse events are
// needed. The steps depend on their order: each link is resolved against the page the step before
// it left.
TEST_F(HelpTest, WindowShowsTheDefaultTopicContentsAndFollowsLinks)
{
    HtmlHelp help;
    HelpWindow* window = help.showHelp(&caller, QStringLiteral("help.chm"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), &caller);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("示例帮助"));
    EXPECT_EQ(window->currentTopic(), QStringLiteral("/start.html"));
    EXPECT_TRUE(window->browser()->toPlainText().contains(QStringLiteral("First page")));

    QTreeWidget* contents = window->contents();
    ASSERT_EQ(contents->topLevelItemCount(), 1);
    QTreeWidgetItem* first = contents->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("开始"));
    ASSERT_EQ(first->childCount(), 1);
    EXPECT_EQ(first->child(0)->text(0), QStringLiteral("Second & last"));

    // A link relative to the page, with an anchor, then back up a folder.
    emit window->browser()->anchorClicked(QUrl(QStringLiteral("pages/second.html#volume")));
    EXPECT_EQ(window->currentTopic(), QStringLiteral("/pages/second.html"));
    EXPECT_TRUE(window->browser()->toPlainText().contains(QStringLiteral("Second page")));
    // The selection follows the browser through sourceChanged, although this entry was not
    // clicked.
    EXPECT_EQ(contents->currentItem(), first->child(0));
    // Seen from /pages/second.html, this link leads to /start.html.
    emit window->browser()->anchorClicked(QUrl(QStringLiteral("../start.html")));
    EXPECT_EQ(window->currentTopic(), QStringLiteral("/start.html"));

    // Choosing an entry in the contents shows its page.
    emit contents->itemClicked(first->child(0), 0);
    EXPECT_EQ(window->currentTopic(), QStringLiteral("/pages/second.html"));

    // Asking again reuses the window and goes back to the start page.
    EXPECT_EQ(help.showHelp(&caller, QStringLiteral("help.chm")), window);
    EXPECT_EQ(window->currentTopic(), QStringLiteral("/start.html"));
}

// Uses ChmFile without a window. The library is declared first and so destroyed last, because the
// file's destructor still calls through its table.
TEST_F(HelpTest, FileReadsObjectsAndItsSystemData)
{
    ChmLibrary library;
    ChmFile file(library.api(), dir.filePath(QStringLiteral("help.chm")));
    EXPECT_EQ(file.defaultTopic(), QStringLiteral("/start.html"));
    EXPECT_EQ(file.contentsFile(), QStringLiteral("/toc.hhc"));
    EXPECT_TRUE(file.files().contains(QStringLiteral("/pages/second.html")));
    // There is no leading slash here; read() adds it before asking the engine.
    EXPECT_TRUE(file.read(QStringLiteral("start.html")).value_or(QByteArray()).contains("First page"));
    EXPECT_FALSE(file.read(QStringLiteral("/nothing.html")));
    // With the added slash the name has 2001 bytes, more than CHM_MAX_PATHLEN, so read() gives up
    // before it calls the engine.
    EXPECT_FALSE(file.read(QString(2000, QLatin1Char('x'))));
}
