// The playlist pair, its files, and the small pure rules of the player (time, banner title,
// channel levels, the position bar, copy-data texts).
#include "player/CopyDataServer.h"
#include "player/Playlist.h"
#include "player/PlaylistFiles.h"
#include "player/SoundLevels.h"
#include "player/Transport.h"
#include "player/WaveVolumeSetter.h"

#include "platform/core/Error.h"
#include "platform/testing/TestSupport.h"
#include "platform/text/Ansi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

namespace {

using player::ListBox;
using player::Playlist;

// Entries are named after their starting index, e0 to e(n-1), so a test can still tell which ones
// are left after a removal. With n = 0 the list is empty.
ListBox listOf(int n)
{
    ListBox list;
    for (int i = 0; i < n; ++i)
        list.add(QStringLiteral("e%1").arg(i));
    return list;
}

// One selection step: count entries, then before and set are selected in that order, and after is
// the index expected. -1 stands for no selection.
struct SelectionCase {
    int count;
    int before;
    int set;
    int after;
};

class ListBoxSelection : public ::testing::TestWithParam<SelectionCase> { };

TEST_P(ListBoxSelection, FollowsTheListBoxRules)
{
    const auto c = GetParam();
    ListBox list = listOf(c.count);
    // The starting state goes through the setter under test, so before has to be a valid index or
    // -1 for the case to mean what it says.
    list.setSelectedIndex(c.before);
    list.setSelectedIndex(c.set);
    EXPECT_EQ(list.selectedIndex(), c.after);
}

// The accepted range is -1 to count - 1. With three entries 2 is taken, while 3 and -2 leave the
// selection as it was and raise no error, unlike item and remove, which report a bad index.
INSTANTIATE_TEST_SUITE_P(Cases, ListBoxSelection,
    ::testing::Values(SelectionCase {3, -1, 1, 1}, // plain selection
        SelectionCase {3, 1, -1, -1}, // -1 clears
        SelectionCase {3, 1, 3, 1}, // past the end: unchanged
        SelectionCase {3, 2, -2, 2}, // below -1: unchanged
        SelectionCase {0, -1, 0, -1}, // empty list
        SelectionCase {3, 0, 2, 2}));

// With two entries the valid indexes are 0 and 1. The error text quotes the index that was asked
// for, and -1 gets no special meaning here.
TEST(ListBox, IndexErrorsCarryTheListText)
{
    ListBox list = listOf(2);
    EXPECT_EQ(
        testing_support::errorOf([&] { list.item(-1); }), QStringLiteral("List index out of bounds (-1)"));
    EXPECT_EQ(
        testing_support::errorOf([&] { list.item(2); }), QStringLiteral("List index out of bounds (2)"));
    EXPECT_EQ(
        testing_support::errorOf([&] { list.remove(5); }), QStringLiteral("List index out of bounds (5)"));
    // The refused remove must not have taken an entry out.
    EXPECT_EQ(list.count(), 2);
}

TEST(ListBox, RemovingKeepsChecksWithTheirEntriesAndDropsTheSelectionOfTheRemovedOne)
{
    ListBox list = listOf(4);
    list.setChecked(3, true);
    list.setSelectedIndex(3);
    // Taking out e1 moves e3 from index 3 to 2, and its check mark and the selection have to move
    // with it.
    list.remove(1);
    EXPECT_EQ(list.items(), (QStringList {"e0", "e2", "e3"}));
    EXPECT_TRUE(list.checked(2));
    EXPECT_EQ(list.selectedIndex(), 2); // still on e3
    // This time the selected entry itself goes. The selection is cleared and does not slide to a
    // neighbour.
    list.remove(2);
    EXPECT_EQ(list.selectedIndex(), -1);
}

// File numbers start at 1 but indexes at 0: index 2 is t3.mp3.
Playlist fiveTracks()
{
    Playlist list;
    for (int i = 1; i <= 5; ++i)
        list.append(QStringLiteral("/music/t%1.mp3").arg(i));
    return list;
}

// The name is the part of the path after the last slash. Both lists grow by one entry per call, so
// a row means the same track in each, even when a path occurs twice.
TEST(Playlist, AppendKeepsPathsAndNamesParallel)
{
    Playlist list;
    list.append(QStringLiteral("/a/b/歌曲.mp3"));
    list.append(QStringLiteral("/a/b/歌曲.mp3")); // duplicates are allowed
    EXPECT_EQ(list.paths.items(), (QStringList {"/a/b/歌曲.mp3", "/a/b/歌曲.mp3"}));
    EXPECT_EQ(list.names.items(), (QStringList {"歌曲.mp3", "歌曲.mp3"}));
}

TEST(Playlist, RemovingTheThirdOfFiveLeavesFourInOrderWithoutSelection)
{
    Playlist list = fiveTracks();
    list.selectByUser(2);
    ASSERT_EQ(list.paths.selectedIndex(), 2);
    list.removeSelected();
    EXPECT_EQ(list.paths.items(),
        (QStringList {"/music/t1.mp3", "/music/t2.mp3", "/music/t4.mp3", "/music/t5.mp3"}));
    EXPECT_EQ(list.names.items(), (QStringList {"t1.mp3", "t2.mp3", "t4.mp3", "t5.mp3"}));
    EXPECT_EQ(list.paths.selectedIndex(), -1);
    EXPECT_EQ(list.names.selectedIndex(), -1);
}

// The row to remove comes from the paths list: its 0 takes t1 out of the names, although the names
// have row 2 selected. That selection would survive a plain ListBox removal, moving from 2 to 1,
// so removeSelected has to clear it itself.
TEST(Playlist, RemovingLeavesBothListsWithoutSelectionWhenTheirSelectionsDiffer)
{
    Playlist list = fiveTracks();
    list.selectByUser(0);
    list.names.setSelectedIndex(2); // by the program: the paths stay on 0
    list.removeSelected();
    EXPECT_EQ(list.names.items(), (QStringList {"t2.mp3", "t3.mp3", "t4.mp3", "t5.mp3"}));
    EXPECT_EQ(list.paths.selectedIndex(), -1);
    EXPECT_EQ(list.names.selectedIndex(), -1);
}

// The missing selection, -1, is reported as a bad index. The error has to come before either list
// is changed, or paths and names would no longer match row by row.
TEST(Playlist, RemovingWithoutSelectionReportsMinusOneAndChangesNothing)
{
    Playlist list = fiveTracks();
    EXPECT_EQ(testing_support::errorOf([&] { list.removeSelected(); }),
        QStringLiteral("List index out of bounds (-1)"));
    EXPECT_EQ(list.paths.count(), 5);
    EXPECT_EQ(list.names.count(), 5);
}

TEST(Playlist, OnlyUserSelectionsAreCopiedToTheHiddenList)
{
    Playlist list = fiveTracks();
    list.names.setSelectedIndex(3); // by the program
    EXPECT_EQ(list.paths.selectedIndex(), -1);
    list.selectByUser(1);
    EXPECT_EQ(list.paths.selectedIndex(), 1);
    // Moving the paths alone makes the next copy visible. The names are already on row 1, so a
    // selectByUser that acted only on a change would leave the paths on 4.
    list.paths.setSelectedIndex(4);
    list.selectByUser(1); // the same entry again still copies
    EXPECT_EQ(list.paths.selectedIndex(), 1);
}

// Gives each test its own temporary folder, which is deleted with the fixture, and raw byte access
// to the files in it, so that line ends and encoding can be checked without going through
// PlaylistFiles.
class ListFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The closing slash matters: file names are appended directly to this text.
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    void write(const char* name, const QByteArray& bytes)
    {
        QFile f(folder() + QLatin1String(name));
        // A failed assertion here leaves just this helper; the calling test carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const char* name)
    {
        QFile f(folder() + QLatin1String(name));
        // The marker text keeps a missing file apart from an empty one, which reads as an empty
        // array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// A new list file has zero bytes, not a lone line end, which would be read as one empty entry.
TEST_F(ListFiles, FirstStartCreatesBothFilesEmpty)
{
    player::PlaylistFiles(folder()).createMissing();
    EXPECT_EQ(read(player::kPathListFile), QByteArray());
    EXPECT_EQ(read(player::kNameListFile), QByteArray());
    Playlist list;
    player::PlaylistFiles(folder()).load(list);
    EXPECT_EQ(list.paths.count(), 0);
    EXPECT_EQ(list.names.count(), 0);
}

// Each file is checked for itself: the existing path list keeps its bytes while the absent name
// list is created empty.
TEST_F(ListFiles, ExistingFilesAreNotTouched)
{
    write(player::kPathListFile, "x\r\n");
    player::PlaylistFiles(folder()).createMissing();
    EXPECT_EQ(read(player::kPathListFile), QByteArray("x\r\n"));
    EXPECT_EQ(read(player::kNameListFile), QByteArray());
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The entries are those of the name list; the path list is expected to hold them behind the
// folder.
struct LineCase {
    const char* name;
    QByteArray bytes;
    QStringList entries;
};

// The parameter comes in through WithParamInterface because ListFiles already derives from Test;
// TestWithParam would add a second Test base.
class ListFileLines : public ListFiles, public ::testing::WithParamInterface<LineCase> { };

TEST_P(ListFileLines, ReadAsTheListBoxReadsThem)
{
    write(player::kPathListFile, GetParam().bytes);
    write(player::kNameListFile, GetParam().bytes);
    Playlist list;
    player::PlaylistFiles(folder()).load(list);
    // The path list holds the same lines, relative ones taken against the folder.
    QStringList paths = GetParam().entries;
    for (QString& entry : paths)
        if (!entry.isEmpty())
            entry.prepend(folder());
    EXPECT_EQ(list.paths.items(), paths);
    EXPECT_EQ(list.names.items(), GetParam().entries);
}

// CR LF, a lone LF and a lone CR each end a line, and a line end at the very end adds no empty
// entry. The NUL case needs its explicit length, as the array would otherwise stop at the NUL: 9
// counts the eight bytes written plus the literal's own terminator, and the c behind the NUL must
// not show up.
INSTANTIATE_TEST_SUITE_P(Cases, ListFileLines,
    ::testing::Values(LineCase {"CrLf", "a\r\nb\r\n", {"a", "b"}},
        LineCase {"LfLf", "a\n\nb", {"a", "", "b"}}, LineCase {"NoFinalLineEnd", "a\r\nb", {"a", "b"}},
        LineCase {"LoneCr", "a\rb\r", {"a", "b"}},
        LineCase {"NulEndsText", QByteArray("a\r\nb\0c\r\n", 9), {"a", "b"}}, LineCase {"Empty", "", {}},
        LineCase {"CodePage936", platform::toAnsi(QStringLiteral("歌曲.mp3\r\n")), {"歌曲.mp3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Loading neither pads nor trims, so row 1 here has a path but no name. Code that uses a row of
// one list in the other cannot assume that it exists.
TEST_F(ListFiles, DifferentLineCountsStayDifferent)
{
    write(player::kPathListFile, "/a.mp3\r\n/b.mp3\r\n");
    write(player::kNameListFile, "a.mp3\r\n");
    Playlist list;
    player::PlaylistFiles(folder()).load(list);
    EXPECT_EQ(list.paths.count(), 2);
    EXPECT_EQ(list.names.count(), 1);
}

TEST_F(ListFiles, RoundTripInCodePage936WithCrLf)
{
    Playlist list;
    list.append(QStringLiteral("/音乐/歌 曲.mp3"));
    list.append(QStringLiteral("/b.wma"));
    player::PlaylistFiles(folder()).save(list);
    // The last entry is followed by CR LF too, and the blank inside the name is kept as it is.
    EXPECT_EQ(read(player::kPathListFile), platform::toAnsi(QStringLiteral("/音乐/歌 曲.mp3\r\n/b.wma\r\n")));
    EXPECT_EQ(read(player::kNameListFile), platform::toAnsi(QStringLiteral("歌 曲.mp3\r\nb.wma\r\n")));
    Playlist again;
    player::PlaylistFiles(folder()).load(again);
    EXPECT_EQ(again.paths.items(), list.paths.items());
    EXPECT_EQ(again.names.items(), list.names.items());

    // Saving an empty playlist must overwrite the earlier entries and leave zero bytes in both
    // files.
    list.clear();
    player::PlaylistFiles(folder()).save(list);
    EXPECT_EQ(read(player::kPathListFile), QByteArray());
    EXPECT_EQ(read(player::kNameListFile), QByteArray());
}

TEST_F(ListFiles, RelativePathsAreTakenAgainstTheFolderAndWrittenBackAsRead)
{
    write(player::kPathListFile, "music/Demo Tune.mp3\r\n/abs/b.mp3\r\n\r\n");
    write(player::kNameListFile, "Demo Tune.mp3\r\nb.mp3\r\n\r\n");
    player::PlaylistFiles files(folder());
    Playlist list;
    files.load(list);
    // An empty line names no file: it is not turned into the folder.
    EXPECT_EQ(list.paths.items(), (QStringList {folder() + "music/Demo Tune.mp3", "/abs/b.mp3", ""}));
    EXPECT_EQ(list.names.items(), (QStringList {"Demo Tune.mp3", "b.mp3", ""}));

    // The entry from outside the folder is written as an absolute path, the loaded relative one
    // goes back to its short form, and the empty entry remains a bare line end.
    list.append(QStringLiteral("/new/c.mp3"));
    files.save(list);
    EXPECT_EQ(
        read(player::kPathListFile), QByteArray("music/Demo Tune.mp3\r\n/abs/b.mp3\r\n\r\n/new/c.mp3\r\n"));
}

// Prefix and count both differ between the pairs used below (three old, five new, two third), so a
// path list of one pair beside a name list of another cannot pass unnoticed.
Playlist tracksNamed(const char* prefix, int n)
{
    Playlist list;
    for (int i = 0; i < n; ++i)
        list.append(QStringLiteral("/m/%1%2.mp3").arg(QLatin1String(prefix)).arg(i));
    return list;
}

// One point at which a save is cut off: the process dies right after the step killedAfter has been
// completed.
struct CrashCase {
    const char* name;
    player::PairStep killedAfter;
    bool newPair; // what the next start must read
};

// The suite's name ends in DeathTest so that googletest runs it ahead of the ordinary suites,
// before they can have started threads that a forked child would lack.
class ListFilesDeathTest : public ListFiles, public ::testing::WithParamInterface<CrashCase> {
protected:
    // The pair as the next start reads it, and the files left in the folder afterwards.
    std::pair<Playlist, QStringList> nextStart()
    {
        // Loading has to come before the listing, because it also clears up after an interrupted
        // save. Hidden files are listed as well, so a leftover with a leading dot would be found.
        Playlist list;
        player::PlaylistFiles(folder()).load(list);
        return {list, QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name)};
    }
};

TEST_P(ListFilesDeathTest, AKillBetweenAnyTwoStepsLeavesTheOldPairOrTheNewOneNeverOneOfEach)
{
    const Playlist before = tracksNamed("old", 3);
    const Playlist after = tracksNamed("new", 5);
    // The old pair is saved completely in the parent, so the child's save has something to
    // replace.
    player::PlaylistFiles(folder()).save(before);

    const player::PairStep killedAfter = GetParam().killedAfter;
    // The save runs in a child process that works on the same folder. SIGKILL cannot be caught, so
    // no destructor or handler tidies up, and the parent finds the files just as the step left
    // them.
    EXPECT_EXIT(
        {
            player::PlaylistFiles files(folder());
            files.afterWriteStep = [killedAfter](player::PairStep step) {
                if (step == killedAfter)
                    ::raise(SIGKILL);
            };
            files.save(after);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    const auto [read, left] = nextStart();
    const Playlist& expected = GetParam().newPair ? after : before;
    EXPECT_EQ(read.paths.items(), expected.paths.items());
    EXPECT_EQ(read.names.items(), expected.names.items());
    // Two files mean that the temporary ones and the note are gone, whichever pair won.
    EXPECT_EQ(left, (QStringList {player::kNameListFile, player::kPathListFile}));
}

// The note is the point of no return. Before it the old pair counts, even with both new files
// written; from it on the new pair counts, even when the path list has been renamed and the name
// list has not.
INSTANTIATE_TEST_SUITE_P(Steps, ListFilesDeathTest,
    ::testing::Values(CrashCase {"FirstWritten", player::PairStep::FirstWritten, false},
        CrashCase {"SecondWritten", player::PairStep::SecondWritten, false},
        CrashCase {"NoteWritten", player::PairStep::NoteWritten, true},
        CrashCase {"FirstRenamed", player::PairStep::FirstRenamed, true},
        CrashCase {"SecondRenamed", player::PairStep::SecondRenamed, true},
        CrashCase {"NoteRemoved", player::PairStep::NoteRemoved, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the process lives on and the same object is used again. The failed save leaves a new path
// list in place, a name list still waiting under its temporary name, and the note. The next save
// must deal with these before its own files can count.
TEST_F(ListFiles, AFailureBetweenTheRenamesIsFinishedByTheNextSave)
{
    player::PlaylistFiles files(folder());
    files.save(tracksNamed("old", 3));
    files.afterWriteStep = [](player::PairStep step) {
        if (step == player::PairStep::FirstRenamed)
            throw platform::Error(QStringLiteral("disk gone"));
    };
    EXPECT_EQ(
        testing_support::errorOf([&] { files.save(tracksNamed("new", 5)); }), QStringLiteral("disk gone"));
    // Without this the second save would fail at the same step.
    files.afterWriteStep = nullptr;
    files.save(tracksNamed("third", 2));

    Playlist read;
    player::PlaylistFiles(folder()).load(read);
    EXPECT_EQ(read.paths.items(), tracksNamed("third", 2).paths.items());
    EXPECT_EQ(read.names.items(), tracksNamed("third", 2).names.items());
    // A note or temporary file left over from the failed save would raise this count.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Until the note is written a failure can be undone, so save has to remove its temporary files
// itself and pass the error on. The folder is checked straight after the failure, without a load
// in between that could do the tidying.
TEST_F(ListFiles, AWriteThatFailsBeforeTheNoteLeavesTheOldPairAndNoTemporaryFiles)
{
    player::PlaylistFiles files(folder());
    files.save(tracksNamed("old", 3));
    // The path list's temporary file is written; then writing the name list's fails.
    files.afterWriteStep = [](player::PairStep step) {
        if (step == player::PairStep::FirstWritten)
            throw platform::Error(QStringLiteral("Unable to write to qavrinname.txt"));
    };
    EXPECT_EQ(testing_support::errorOf([&] { files.save(tracksNamed("new", 5)); }),
        QStringLiteral("Unable to write to qavrinname.txt"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList {player::kNameListFile, player::kPathListFile}));
    EXPECT_EQ(read(player::kPathListFile), "/m/old0.mp3\r\n/m/old1.mp3\r\n/m/old2.mp3\r\n");
    EXPECT_EQ(read(player::kNameListFile), "old0.mp3\r\nold1.mp3\r\nold2.mp3\r\n");
}

TEST_F(ListFiles, AFolderThatCannotBeWrittenReportsThePathList)
{
    player::PlaylistFiles files(folder());
    // A missing folder makes the write fail for every user, root included, which taking away write
    // permission would not. The path list is written first, so the error names it.
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    const QString error = testing_support::errorOf([&] { files.save(tracksNamed("new", 1)); });
    // The file named on the first line, the system's reason below it.
    EXPECT_TRUE(error.section(QLatin1Char('\n'), 0, 0).contains(folder() + player::kPathListFile))
        << error.toStdString();
    EXPECT_FALSE(error.section(QLatin1Char('\n'), 1).isEmpty()) << error.toStdString();
}

// What a start reads where recovery cannot write: the new pair once the note is down, else the old.
TEST_F(ListFiles, TheCommittedPairIsFoundWithoutWriting)
{
    // The order matters: first is the path list, which is written and renamed ahead of the name
    // list.
    const player::FilePair pair {
        folder(), QLatin1String(player::kPathListFile), QLatin1String(player::kNameListFile)};
    // The files stay empty because committedPath chooses by which files exist, not by what they
    // hold.
    const auto put = [&](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    put(pair.path(pair.first));
    put(pair.path(pair.second));
    put(pair.pending(pair.first));
    put(pair.pending(pair.second));
    // Both written, no note: the old pair.
    EXPECT_EQ(player::committedPath(pair, pair.first), pair.path(pair.first));
    EXPECT_EQ(player::committedPath(pair, pair.second), pair.path(pair.second));
    // Nothing but the note is added, and the answer changes for both files at once.
    put(pair.commitNote());
    EXPECT_EQ(player::committedPath(pair, pair.first), pair.pending(pair.first));
    EXPECT_EQ(player::committedPath(pair, pair.second), pair.pending(pair.second));
    // The first already renamed into place.
    ASSERT_TRUE(QFile::remove(pair.pending(pair.first)));
    // With the note present, a missing temporary file means that its rename is done, so the plain
    // name already holds the new list. The choice is made for each file separately.
    EXPECT_EQ(player::committedPath(pair, pair.first), pair.path(pair.first));
    EXPECT_EQ(player::committedPath(pair, pair.second), pair.pending(pair.second));
}

// Milliseconds are cut off, not rounded: 599999 gives 09:59. Minutes wrap at 60 because the hours
// are dropped: 3725000 ms is 1 h 2 min 5 s and shows 02:05, and 6000000 ms is 100 minutes and
// shows 40:00.
TEST(FormatPlayTime, MinutesAndSecondsWithHoursDropped)
{
    const std::pair<qint64, const char*> cases[] = {
        {0, "00:00"},
        {65000, "01:05"},
        {3725000, "02:05"},
        {599999, "09:59"},
        {999, "00:00"},
        {6000000, "40:00"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(player::formatPlayTime(ms), QLatin1String(text)) << ms;
}

// The cut counts bytes in the code page and does not look for a dot. "a歌曲" takes 1 + 2 + 2 = 5
// bytes, so dropping four leaves "a", whereas "歌曲.wma" takes eight and keeps its two characters.
TEST(BannerTitle, DropsTheLastFourCodePageBytes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/m/song.mp3", "song"},
        {"/m/ab.c", ""}, // four bytes: the prefix alone
        {"/m/abc", ""}, // fewer than four
        {"/m/歌曲.wma", "歌曲"}, // two-byte characters stay whole
        {"/m/x歌", ""}, // never half a character: "x歌" is three bytes
        {"/m/a歌曲", "a"},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(player::bannerTitle(QString::fromUtf8(path)), QString::fromUtf8(title)) << path;
}

// The right level is the first argument. 37 * 655 = 24235 = 0x5EAB in each word. Even level 100
// stays below 65536, so the low word cannot carry into the high one.
TEST(WaveVolume, ChannelWordsAreLevelTimes655)
{
    EXPECT_EQ(player::waveVolumeValue(100, 100), 0xFFDCFFDCu); // 65500, not 65535
    EXPECT_EQ(player::waveVolumeValue(37, 37), 0x5EAB5EABu);
    EXPECT_EQ(player::waveVolumeValue(100, 0), 0xFFDC0000u); // right is the high word
    EXPECT_EQ(player::waveVolumeValue(0, 0), 0u);
}

// The volume and balance go in; right and left are the channel levels expected, in the order used
// throughout these tests. A negative balance leans to the left and lowers the right channel.
struct BalanceCase {
    int volume;
    int balance;
    int right;
    int left;
    const char* label;
};

class Balance : public ::testing::TestWithParam<BalanceCase> { };

TEST_P(Balance, LevelsInExtendedPrecisionAndLabels)
{
    const auto c = GetParam();
    const auto levels = player::balanceLevels(c.volume, c.balance);
    EXPECT_EQ(levels.right, c.right);
    EXPECT_EQ(levels.left, c.left);
    EXPECT_EQ(player::balanceLabel(c.balance), QString::fromUtf8(c.label));
}

// The side the balance leans to keeps the full volume and the other is scaled: 50 with balance 30
// gives 50 * 70 / 100 = 35 on the left. Whole-number arithmetic would give 10 * 40 / 100 = 4 for
// the third case, so a rewrite in integers breaks it.
INSTANTIATE_TEST_SUITE_P(Cases, Balance,
    ::testing::Values(BalanceCase {50, 30, 50, 35, "平衡:右30%"},
        BalanceCase {80, -100, 0, 80, "平衡:左100%"},
        BalanceCase {10, 60, 10, 3, "平衡:右60%"}, // 3 in extended, not 4
        BalanceCase {40, 0, 40, 40, "平衡:中"}, BalanceCase {100, -25, 75, 100, "平衡:左25%"}));

TEST(WaveVolume, VolumeLabel)
{
    EXPECT_EQ(player::volumeLabel(37), QStringLiteral("音量:37%"));
}

// Whichever control moves them, the levels reach the device, the label and the listeners once
// per change: a volume sets both channels whatever the balance; a balance uses the volume.
TEST(SoundLevels, EachChangeSetsTheDeviceTheLabelAndTellsOnce)
{
    // When label is null the step must have no effect, and the two zeros for right and left are
    // not looked at.
    struct Step {
        bool balance; // else volume
        int value;
        const char* label; // nullptr: nothing changes
        int right, left;
    };
    // The steps share one object, so their order counts. After volume 80, balance 50 gives left 80
    // * 50 / 100 = 40. The request for -250 is stored as -100, which is why the final -100 is no
    // change.
    const Step steps[] = {
        {false, 80, "音量:80%", 80, 80},
        {true, 50, "平衡:右50%", 80, 40},
        {false, 60, "音量:60%", 60, 60}, // the balance is not applied again
        {false, 60, nullptr, 0, 0}, // the same value
        {true, -250, "平衡:左100%", 0, 60}, // clamped
        {false, 101, "音量:100%", 100, 100},
        {true, -100, nullptr, 0, 0},
    };
    std::vector<std::pair<int, int>> applied;
    player::SoundLevels levels([&applied](int right, int left) { applied.emplace_back(right, left); });
    QString label;
    int told = 0;
    levels.showLabel = [&label](const QString& text) { label = text; };
    levels.changed = [&told] { ++told; };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        // Emptied before each step, so that a result of the previous one cannot satisfy the
        // checks.
        applied.clear();
        label.clear();
        const int toldBefore = told;
        step.balance ? levels.setBalance(step.value) : levels.setVolume(step.value);
        if (!step.label) {
            EXPECT_TRUE(applied.empty());
            EXPECT_EQ(told, toldBefore);
            continue;
        }
        EXPECT_EQ(label, QString::fromUtf8(step.label));
        // Comparing the whole vector also shows that the device was set exactly once.
        EXPECT_EQ(applied, (std::vector<std::pair<int, int>> {{step.right, step.left}}));
        EXPECT_EQ(told, toldBefore + 1);
    }
    EXPECT_EQ(levels.volume(), 100);
    EXPECT_EQ(levels.balance(), -100);
}

TEST(PositionBar, ThumbTravelsZeroTo408AndRestsInTheLast1200Ms)
{
    const player::PositionBar bar;
    EXPECT_EQ(bar.thumbLeft(0, 240000), 0);
    EXPECT_EQ(bar.thumbLeft(120000, 240000), 204);
    EXPECT_EQ(bar.thumbLeft(238799, 240000), 405);
    EXPECT_EQ(bar.thumbLeft(238800, 240000), std::nullopt);
    EXPECT_EQ(bar.thumbLeft(0, 0), std::nullopt); // no division by an empty length
}

// At 408000 ms one pixel is worth 1000 ms, and half the thumb, 12.5 pixels, is taken off first:
// (216 - 12.5) * 1000 = 203500. Rounding that half to 12 would shift each target by 500 ms. Values
// below zero or past the length come back as they are.
TEST(PositionBar, SeekTargetIsNotClamped)
{
    const player::PositionBar bar;
    EXPECT_EQ(bar.seekTarget(408000, 12), -500); // left of half the thumb: negative
    EXPECT_EQ(bar.seekTarget(408000, 216), 203500);
    EXPECT_EQ(bar.seekTarget(408000, 430), 417500); // beyond the end
}

// Blanks after the first belong to the path, and a text without a blank is taken whole. A bare
// path containing a blank would lose its front part, so the sender has to put a program name
// without blanks before it.
TEST(CopyData, TheTextAfterTheFirstBlankIsThePath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\prog.exe C:\\a b.mp3", "C:\\a b.mp3"},
        {"/music/only.mp3", "/music/only.mp3"},
        {"prog \"/q/x.mp3\"", "\"/q/x.mp3\""}, // quotes stay
        {"", ""},
    };
    for (const auto& [text, path] : cases)
        EXPECT_EQ(player::copyDataPath(QString::fromUtf8(text)), QString::fromUtf8(path)) << text;
}

TEST(CopyDataFramer, SplitsTextsAndCommandsWhereverTheBytesArePartedAndRefusesEndlessOnes)
{
    // Each text ends with a NUL, so the explicit lengths are needed to include it: ten characters
    // plus one in the first, eight UTF-8 bytes plus one in the last. An empty text and an empty
    // command are both in the stream, as they must stay distinct.
    const QByteArray stream = QByteArray("p /a b.mp3\0", 11) + player::commandMessage("raise")
        + QByteArray("\0", 1) + player::commandMessage("") + QByteArray("/歌.mp3\0", 9);
    // The flag is true for a command and false for a text.
    const QList<std::pair<bool, QByteArray>> expected
        = {{false, "p /a b.mp3"}, {true, "raise"}, {false, ""}, {true, ""}, {false, "/歌.mp3"}};
    // Every way of cutting the stream in two gives the same messages.
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        // A new framer for each cut, so no bytes are carried over from the previous round.
        player::CopyDataFramer framer;
        QList<std::pair<bool, QByteArray>> got;
        player::CopyDataFramer::Message m;
        framer.append(stream.left(cut));
        // Complete messages are taken out before the second part arrives. The framer has to hold
        // on to an unfinished one, even when the cut falls inside a command's framing or a
        // three-byte character.
        while (framer.next(&m))
            got.append({m.command, m.body});
        framer.append(stream.mid(cut));
        while (framer.next(&m))
            got.append({m.command, m.body});
        EXPECT_EQ(got, expected) << "cut at " << cut;
        EXPECT_FALSE(framer.overflowed());
    }

    player::CopyDataFramer endless;
    // Exactly the maximum without an end mark is still accepted; one byte more is too much.
    endless.append(QByteArray(player::CopyDataFramer::kMaxMessageBytes, 'x'));
    EXPECT_FALSE(endless.overflowed());
    endless.append("x");
    EXPECT_TRUE(endless.overflowed());
    player::CopyDataFramer::Message m;
    // After an overflow no message comes out, not even a shortened one.
    EXPECT_FALSE(endless.next(&m));
}

} // namespace
