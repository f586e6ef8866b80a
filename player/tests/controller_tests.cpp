// The playlist commands driven directly: a scripted picker, a scripted device and a real folder
// for the two list files.
#include "player/MediaOpenDialog.h"
#include "player/PlaylistController.h"
#include "player/Transport.h"

#include "FakeMedia.h"
#include "FakePicker.h"

#include "platform/core/Error.h"
#include "platform/testing/TestSupport.h"
#include "platform/text/Ansi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using player::MediaMode;
using player_test::FakeMedia;
using player_test::FakePicker;
using testing_support::errorOf;

// The order of the members matters, as they are built in declaration order: dir comes before
// folder() is used, list, media and banner before transport, and transport and picker before
// controller. Moving a later one up would hand over an object not yet built.
class Controller : public ::testing::Test {
protected:
    QTemporaryDir dir;
    player::Playlist list;
    FakeMedia media;
    FakePicker picker;
    // Starts with the initial text, so a test can show that a command never set the banner by
    // finding it unchanged.
    QString banner = player::kBannerInitialText;
    player::Transport transport {list, media, [this](const QString& text) { banner = text; }};
    player::PlaylistController controller {
        list, transport, picker, platform::UserFiles {folder(), platform::UserEnvironment::ofProcess()}};

    QString folder() const { return dir.path() + QLatin1Char('/'); }

    void writeFile(const char* name, const QByteArray& bytes)
    {
        QFile f(folder() + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray file(const char* name) const
    {
        QFile f(folder() + QLatin1String(name));
        // A folder of that name cannot be opened either, so it also reads as the marker, and an
        // existing empty file does not.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Both list files with n tracks, read by the controller as at start-up.
    void startWith(int paths, int names)
    {
        // The two counts are separate so that the lists can be out of step: startWith(4, 1) gives
        // four paths and one name.
        QByteArray p, n;
        for (int i = 0; i < paths; ++i)
            p += QStringLiteral("/m/t%1.mp3\r\n").arg(i).toLatin1();
        for (int i = 0; i < names; ++i)
            n += QStringLiteral("t%1.mp3\r\n").arg(i).toLatin1();
        writeFile(player::kPathListFile, p);
        writeFile(player::kNameListFile, n);
        // Both files already exist here, so this step must leave their contents alone; the load
        // then reads them back.
        controller.createMissingListFiles();
        controller.loadListFiles();
    }
};

TEST_F(Controller, StartInAnEmptyFolderCreatesBothFilesEmptyAndLoadsNothing)
{
    ASSERT_FALSE(controller.listsLoaded());
    controller.createMissingListFiles();
    controller.loadListFiles();
    EXPECT_TRUE(controller.listsLoaded());
    // An absent file would read as the marker, so equality with an empty array proves that the
    // file was created.
    EXPECT_EQ(file(player::kPathListFile), QByteArray());
    EXPECT_EQ(file(player::kNameListFile), QByteArray());
    EXPECT_EQ(list.paths.count(), 0);
    EXPECT_EQ(list.names.count(), 0);
}

TEST_F(Controller, AddingTwoFilesToThreeWritesFiveLinesInThePickersOrder)
{
    startWith(3, 3);
    // A selection is made beforehand, so the checks below can tell an untouched selection from one
    // that was never there.
    list.selectByUser(1);
    picker.answer = QStringList {QStringLiteral("/new/歌曲.mp3"), QStringLiteral("/new/b.wma")};
    controller.addFiles();
    // The part after the bar lists wma first here, while opening one file asks for mp3 first. Each
    // command has its own filter string.
    EXPECT_EQ(picker.filters, QStringList {"*.mp3,*wma|*wma;*mp3"});
    // The expected text is converted with toAnsi because the files hold ANSI bytes; comparing with
    // the UTF-8 of the Chinese name would fail.
    EXPECT_EQ(file(player::kPathListFile),
        platform::toAnsi(
            QStringLiteral("/m/t0.mp3\r\n/m/t1.mp3\r\n/m/t2.mp3\r\n/new/歌曲.mp3\r\n/new/b.wma\r\n")));
    EXPECT_EQ(file(player::kNameListFile),
        platform::toAnsi(QStringLiteral("t0.mp3\r\nt1.mp3\r\nt2.mp3\r\n歌曲.mp3\r\nb.wma\r\n")));
    EXPECT_EQ(list.paths.selectedIndex(), 1); // selections, playback and banner untouched
    EXPECT_EQ(list.names.selectedIndex(), 1);
    EXPECT_TRUE(media.played.isEmpty());
    EXPECT_EQ(banner, player::kBannerInitialText);
}

TEST_F(Controller, ACancelledOrEmptyPickAddsAndWritesNothing)
{
    startWith(1, 1);
    // No value stands for a cancelled dialog, and an empty list for one accepted with nothing
    // picked. Both go through both commands, and neither may add an entry, write a file or open
    // the device.
    for (const auto& answer : {std::optional<QStringList>(), std::optional<QStringList>(QStringList())}) {
        picker.answer = answer;
        controller.addFiles();
        controller.openFile();
        EXPECT_EQ(list.paths.count(), 1);
        EXPECT_EQ(list.names.count(), 1);
        EXPECT_EQ(file(player::kPathListFile), QByteArray("/m/t0.mp3\r\n"));
        EXPECT_TRUE(media.opened.isEmpty());
    }
}

struct FailedWriteCase {
    const char* name;
    int paths;
    int names;
};

class AddingWithAFailedWrite : public Controller, public ::testing::WithParamInterface<FailedWriteCase> { };

// The files were rewritten after each added file: the first write failed, so only the first file
// was added. Lists of different lengths are each taken back to their own length.
TEST_P(AddingWithAFailedWrite, ReportsTheFileAndKeepsOnlyTheFirstPick)
{
    startWith(GetParam().paths, GetParam().names);
    // The folder goes after the lists have loaded, so writing is still allowed and fails on the
    // disk. This differs from a failed load, after which no write is tried.
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    picker.answer
        = QStringList {QStringLiteral("/a.mp3"), QStringLiteral("/b.mp3"), QStringLiteral("/c.mp3")};
    const QString error = errorOf([&] { controller.addFiles(); });
    EXPECT_TRUE(error.contains(QLatin1String(player::kPathListFile))) << error.toStdString();
    // One entry more than at the start in each list: with four paths and one name the result is 5
    // and 2, with none and two it is 1 and 3. The second and third picks are in neither list.
    ASSERT_EQ(list.paths.count(), GetParam().paths + 1);
    ASSERT_EQ(list.names.count(), GetParam().names + 1);
    EXPECT_EQ(list.paths.items().last(), QStringLiteral("/a.mp3"));
    EXPECT_EQ(list.names.items().last(), QStringLiteral("a.mp3"));
}

// The last argument names each case from its row. The names hold letters only, since a test name
// may not contain spaces.
INSTANTIATE_TEST_SUITE_P(Cases, AddingWithAFailedWrite,
    ::testing::Values(FailedWriteCase {"SameLengths", 1, 1}, FailedWriteCase {"FewerNamesThanPaths", 4, 1},
        FailedWriteCase {"FewerPathsThanNames", 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, AListThatFailedToLoadIsNeverWrittenOverByAddingOrSaving)
{
    // A folder in place of the path list makes the load fail, whoever runs the test.
    ASSERT_TRUE(QDir(folder()).mkdir(QLatin1String(player::kPathListFile)));
    // The name file is valid and could be written, so finding it unchanged later shows that the
    // failed load blocks saving for both files, not just for the unreadable one.
    writeFile(player::kNameListFile, "kept.mp3\r\n");
    controller.createMissingListFiles();
    EXPECT_TRUE(errorOf([&] { controller.loadListFiles(); }).contains(QLatin1String(player::kPathListFile)));
    EXPECT_FALSE(controller.listsLoaded());

    picker.answer = QStringList {QStringLiteral("/new/a.mp3")};
    // The call returns without an error: with no loaded lists the entry is kept in memory and the
    // write is skipped.
    controller.addFiles();
    EXPECT_EQ(list.paths.items(), QStringList {"/new/a.mp3"}); // added, not written
    controller.saveListFiles();
    EXPECT_EQ(file(player::kNameListFile), QByteArray("kept.mp3\r\n"));
    EXPECT_TRUE(QFileInfo(folder() + QLatin1String(player::kPathListFile)).isDir());
}

TEST_F(Controller, OpeningOneFileClosesAppendsThePickedFirstAndPlaysItWithoutWriting)
{
    startWith(2, 2);
    // The device is already playing, so the test covers replacing a running track. This first Play
    // is also why played holds two entries below.
    media.setFileName(QStringLiteral("/m/t0.mp3"));
    media.Open();
    media.Play();
    picker.answer = QStringList {QStringLiteral("/p/one.mp3"), QStringLiteral("/p/two.mp3")};
    controller.openFile();
    EXPECT_EQ(picker.filters, QStringList {"*.mp3,*wma|*mp3;*wma"});
    EXPECT_EQ(list.paths.items().last(), QStringLiteral("/p/one.mp3"));
    EXPECT_EQ(list.names.items().last(), QStringLiteral("one.mp3"));
    // Two files were picked but the count goes from 2 to 3: the second pick is dropped.
    EXPECT_EQ(list.paths.count(), 3);
    EXPECT_EQ(media.played, (QStringList {"/m/t0.mp3", "/p/one.mp3"}));
    EXPECT_EQ(media.mode, MediaMode::Playing);
    EXPECT_EQ(file(player::kPathListFile), QByteArray("/m/t0.mp3\r\n/m/t1.mp3\r\n"));
    // Playing an opened file does not select its row, so the selection stays at -1, meaning none.
    EXPECT_EQ(list.paths.selectedIndex(), -1);
    EXPECT_EQ(banner, player::kBannerInitialText);
}

TEST_F(Controller, AnOpenedFileThatCannotPlayStaysInTheListWithNoDeviceOpen)
{
    startWith(0, 0);
    media.unplayable.insert(QStringLiteral("/p/bad.mp3"));
    picker.answer = QStringList {QStringLiteral("/p/bad.mp3")};
    // The fake closes the device before it throws, which leaves NoMode. The entry survives because
    // it is added before the device is asked to open the file.
    EXPECT_EQ(errorOf([&] { controller.openFile(); }), QStringLiteral("The device cannot open /p/bad.mp3"));
    EXPECT_EQ(list.paths.items(), QStringList {"/p/bad.mp3"});
    EXPECT_EQ(media.mode, MediaMode::NoMode);
}

TEST_F(Controller, DroppedFilesAndFoldersAreAppendedInOrderWithoutWriting)
{
    startWith(1, 1);
    // Nothing is filtered by type or looked up on disk: a folder and a text file become entries,
    // named by the last part of their path.
    controller.addDroppedFiles(
        {QStringLiteral("/d/x.mp3"), QStringLiteral("/d/folder"), QStringLiteral("/d/n.txt")});
    EXPECT_EQ(list.paths.items(), (QStringList {"/m/t0.mp3", "/d/x.mp3", "/d/folder", "/d/n.txt"}));
    EXPECT_EQ(list.names.items(), (QStringList {"t0.mp3", "x.mp3", "folder", "n.txt"}));
    EXPECT_EQ(file(player::kPathListFile), QByteArray("/m/t0.mp3\r\n"));
}

TEST_F(Controller, RemoveAndClearReachTheFilesOnlyWhenSaved)
{
    startWith(5, 5);
    // Selecting through the controller sets the path list's index as well, so the removal takes
    // row 2 out of both lists and they stay in step.
    controller.selectByUser(2);
    EXPECT_EQ(list.paths.selectedIndex(), 2);
    controller.removeSelectedEntry();
    EXPECT_EQ(list.names.items(), (QStringList {"t0.mp3", "t1.mp3", "t3.mp3", "t4.mp3"}));
    EXPECT_EQ(list.paths.count(), 4);
    EXPECT_EQ(list.paths.selectedIndex(), -1);
    // Still five lines, because the removal has so far changed only the lists in memory.
    EXPECT_EQ(file(player::kPathListFile).count("\r\n"), 5);
    controller.saveListFiles();
    EXPECT_EQ(file(player::kNameListFile), QByteArray("t0.mp3\r\nt1.mp3\r\nt3.mp3\r\nt4.mp3\r\n"));

    controller.clear();
    EXPECT_EQ(list.paths.count(), 0);
    EXPECT_EQ(list.names.count(), 0);
    // Four lines are left from the save above; clearing empties the files only at the next save.
    EXPECT_EQ(file(player::kPathListFile).count("\r\n"), 4);
    controller.saveListFiles();
    EXPECT_EQ(file(player::kPathListFile), QByteArray());
    EXPECT_EQ(file(player::kNameListFile), QByteArray());
}

TEST_F(Controller, RemovingWithoutSelectionReportsTheIndexErrorAndChangesNothing)
{
    startWith(2, 2);
    // With nothing selected the index is -1, which is the number in the message. Both counts are
    // checked because a removal that failed halfway would leave the lists out of step.
    EXPECT_EQ(
        errorOf([&] { controller.removeSelectedEntry(); }), QStringLiteral("List index out of bounds (-1)"));
    EXPECT_EQ(list.paths.count(), 2);
    EXPECT_EQ(list.names.count(), 2);
}

TEST_F(Controller, PlayingGoesOnThroughRemoveAndClear)
{
    startWith(2, 2);
    // Playback starts from a path, not a row, and the device keeps its own file name. Removing
    // that track's row and then emptying the list therefore leaves it playing.
    transport.loadAndPlay(QStringLiteral("/m/t0.mp3"));
    controller.selectByUser(0);
    controller.removeSelectedEntry();
    controller.clear();
    EXPECT_EQ(media.mode, MediaMode::Playing);
    EXPECT_EQ(media.file, QStringLiteral("/m/t0.mp3"));
}

} // namespace

namespace {

// The media dialog's details show whole texts: a size of 990 bytes and the longer type names are
// not cut short, whatever the first width of the dialog.
TEST(MediaOpenDialogLook, DetailColumnsTakeWhatTheirTextsNeed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The sizes and names are chosen to differ in width: three digits against millions, and a
    // short name against long ones.
    for (const auto& [name, size] : {std::pair {"a.mp3", 990}, {"a much longer title of a song.wma", 4200000},
             {"playlist document.m3u", 10}}) {
        QFile f(dir.path() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
    }
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    QFileDialog dialog(nullptr, QStringLiteral("打开"), dir.path());
    // The dialog is made too narrow before the columns are fitted, so widths that merely share out
    // the available space would cut texts off.
    dialog.resize(200, 200);
    player::fitFileDialogColumns(dialog);
    // This is the object name of the detail view in Qt's own file dialog; a native dialog has no
    // such child, hence the check for null.
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    dialog.show();
    // Qt's file model reads the folder in the background, so the rows arrive some time after
    // show(). Four are expected: three files and one folder.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return details->model()->rowCount(details->rootIndex()) == 4; }, 10000));
    // Lets pending layout work finish, so the widths measured below are the final ones.
    QCoreApplication::processEvents();
    // Column 0, the file name, is left out and checked after the loop against a width of 30
    // average characters, as a long name need not fit whole. Hidden columns have no width to
    // compare.
    for (int column = 1; column < details->header()->count(); ++column) {
        if (details->header()->isSectionHidden(column))
            continue;
        const QAbstractItemView* view = details; // the hint is public there
        EXPECT_GE(details->header()->sectionSize(column), view->sizeHintForColumn(column)) << column;
    }
    EXPECT_GE(details->header()->sectionSize(0), details->fontMetrics().averageCharWidth() * 30);
    dialog.reject();
}

} // namespace
