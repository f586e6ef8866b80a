// The main window as a user meets it: layout, start-up, the playlist commands and the close steps.
#include "FakeMedia.h"
#include "PlayerFixture.h"

#include "player/CheckListView.h"
#include "player/MediaOpenDialog.h"
#include "player/Panels.h"
#include "player/PlaybackTimers.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/core/DialogOwner.h"
#include "platform/media/WaveVolume.h"
#include "platform/menus/MenuCommands.h"
#include "platform/text/Ansi.h"
#include "platform/timer/Timer.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

namespace {

using player::MediaMode;
using player_test::FakeMedia;
using player_test::PlayerFixture;

// The fake device is a member of the fixture, so it outlives the player that a test body holds by
// unique_ptr and that was given its address.
class WindowTest : public PlayerFixture {
protected:
    FakeMedia media;

    // Writes both list files before making the player, which loads them at start-up. For n = 2 the
    // path file holds /m/t0.mp3 and /m/t1.mp3 and the name file t0.mp3 and t1.mp3, so index i
    // means the same track in both. With n = 0 both files exist and are empty.
    std::unique_ptr<player::Tunedeck> playerWithTracks(int n)
    {
        QByteArray paths, names;
        for (int i = 0; i < n; ++i) {
            paths += QStringLiteral("/m/t%1.mp3\r\n").arg(i).toLatin1();
            names += QStringLiteral("t%1.mp3\r\n").arg(i).toLatin1();
        }
        writeProgramFile(player::kPathListFile, paths);
        writeProgramFile(player::kNameListFile, names);
        return makePlayer({}, &media);
    }
    // Counts line ends, so an empty file gives 0 and a last line without CRLF would not count.
    static int lines(const QByteArray& bytes) { return int(bytes.count("\r\n")); }
};

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    // Returning false lets the event go on to the widget; true would swallow the paint and change
    // what the test looks at.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

// A control of the window by its design name.
template<typename T> T* control(player::Tunedeck& deck, const char* designName)
{
    // findChild searches the whole tree below the window by object name and type, so a control of
    // another type counts as missing. A miss adds a failure but does not stop the test, and null
    // comes back, so a caller that goes on to use a doubtful control needs its own ASSERT_NE.
    T* found = deck.window().findChild<T*>(QLatin1String(designName));
    if (!found)
        ADD_FAILURE() << "no control " << designName;
    return found;
}
QAction* action(player::Tunedeck& deck, const char* designName)
{
    return control<QAction>(deck, designName);
}
QPushButton* button(player::Tunedeck& deck, const char* designName)
{
    return control<QPushButton>(deck, designName);
}

// A missing list file is no error: start-up creates both files empty and shows no box.
TEST_F(WindowTest, FreshProgramFolderGetsBothFilesEmpty)
{
    auto deck = makePlayer({}, &media);
    EXPECT_EQ(programFile(player::kPathListFile), QByteArray());
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray());
    EXPECT_EQ(deck->playlist().paths.count(), 0);
    EXPECT_EQ(deck->playlist().names.count(), 0);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowTest, WindowStartsAsDesigned)
{
    auto deck = makePlayer({}, &media);
    EXPECT_EQ(deck->window().windowTitle(), QStringLiteral("Vesk-orbiplay 8.0 build 0112"));
    EXPECT_EQ(deck->window().centralWidget()->size(), QSize(487, 537));
    EXPECT_EQ(deck->window().pos(), QPoint(316, 107));
    const auto flags = deck->window().windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    EXPECT_EQ(deck->window().minimumSize(), deck->window().maximumSize()); // not resizable

    EXPECT_EQ(deck->window().banner->text(), QStringLiteral("Tunemesa☆★▽◢●"));
    EXPECT_EQ(deck->window().playTimeLabel->text(), QStringLiteral("00:00"));
    // The label starts with its design text while the volume bar stands at 0; it follows the bar
    // once the bar moves.
    EXPECT_EQ(deck->window().levelLabel->text(), QStringLiteral("音量:50%"));
    EXPECT_EQ(deck->window().volumeBar->value(), 0);
    EXPECT_EQ(deck->window().balanceBar->value(), 0);
    EXPECT_EQ(deck->window().balanceBar->minimum(), -100);
    EXPECT_FALSE(action(*deck, "N33")->isChecked());

    struct TimerCase {
        const char* designName;
        int interval;
        bool enabled;
    };
    // Timer1 and Timer6 take turns through the loop-play command, so Timer6 starts disabled.
    // ASSERT_NE comes before the timer is used because control() returns null on a miss.
    for (const auto& t : {TimerCase {"Timer1", 1000, true}, TimerCase {"Timer2", 1000, true},
             TimerCase {"Timer5", 10, true}, TimerCase {"Timer6", 100, false}}) {
        SCOPED_TRACE(t.designName);
        platform::Timer* timer = control<platform::Timer>(*deck, t.designName);
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), t.interval);
        EXPECT_EQ(timer->enabled(), t.enabled);
    }
}

TEST_F(WindowTest, ControlsSitAtTheirDesignPlaces)
{
    auto deck = makePlayer({}, &media);
    struct Place {
        const char* designName;
        QRect rect; // in the client area of its panel
    };
    // Positions count from the parent's client area: Panel2 at (176, 8) lies inside Panel1, and
    // SecretPanel1 at (0, 0) fills Panel2. Moving a panel therefore leaves the numbers of its
    // children as they are. The 433 pixel width of Panel4 less the 25 of the thumb gives the 408
    // pixels of travel that the position tests count on.
    const Place places[] = {
        {"Panel1", {8, 8, 473, 129}},
        {"Panel2", {176, 8, 281, 33}},
        {"SecretPanel1", {0, 0, 281, 33}},
        {"Panel3", {16, 8, 145, 65}},
        {"Label1", {4, 0, 101, 25}},
        {"Label2", {40, 32, 97, 25}},
        {"ScrollBarVolume", {200, 56, 81, 9}},
        {"ScrollBarBalance", {296, 56, 73, 9}},
        {"Panel4", {8, 80, 433, 12}},
        {"qavr", {0, 0, 25, 9}},
        {"Button4", {0, 96, 49, 25}},
        {"Button5", {48, 96, 49, 25}},
        {"Button6", {96, 96, 49, 25}},
        {"Button7", {144, 96, 49, 25}},
        {"Button8", {192, 96, 49, 25}},
        {"Button9", {256, 96, 41, 25}},
        {"Button11", {304, 96, 41, 25}},
        {"Agent1", {80, 96, 32, 32}},
        {"checkshow", {8, 141, 473, 337}},
        {"AdBanner", {8, 472, 471, 63}},
    };
    for (const auto& p : places) {
        const QWidget* widget = control<QWidget>(*deck, p.designName);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), p.rect) << p.designName;
    }
    EXPECT_EQ(button(*deck, "Button4")->text(), QStringLiteral("play"));
    EXPECT_EQ(button(*deck, "Button8")->text(), QStringLiteral("pre"));
    EXPECT_EQ(button(*deck, "Button9")->text(), QStringLiteral("隐藏"));
    EXPECT_EQ(button(*deck, "Button11")->text(), QStringLiteral("最小化"));
    EXPECT_EQ(deck->window().playlistView->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(deck->window().playlistView->palette().color(QPalette::Text), QColor(0, 255, 0));
    // The two keyboard-only buttons lie below other controls.
    for (QPushButton* hidden : {button(*deck, "BitBtn1"), button(*deck, "Button1")})
        EXPECT_NE(deck->window().centralWidget()->childAt(hidden->geometry().center()), hidden)
            << hidden->objectName().toStdString();
}

TEST_F(WindowTest, MenusCarryTheirTexts)
{
    auto deck = makePlayer({}, &media);
    EXPECT_EQ(deck->window().menus.fileMenu->title(), QStringLiteral("文件"));
    EXPECT_EQ(action(*deck, "N2")->text(), QStringLiteral("载入文件(&O)"));
    EXPECT_EQ(action(*deck, "N2")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(deck->window().menus.controlMenu->title(), QStringLiteral("控制(&W)"));
    // This local name hides the control() helper for the rest of the test; action() can still
    // reach it.
    QStringList control;
    for (QAction* a : deck->window().menus.controlMenu->actions())
        control << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(control, (QStringList {"下一首", "上一首", "-", "播放", "停止", "暂停"}));
    QStringList popup;
    // A separator becomes "-", so the comparison checks grouping and order together with the
    // texts.
    for (QAction* a : deck->window().menus.listPopupMenu->actions())
        popup << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(popup,
        (QStringList {
            "添加", "清空列表", "-", "删除", "控制", "播放顺序", "循环播放", "-", "最小化", "退出"}));
}

// The command runs from the picker's answer to both lists in memory and on to both files. Path and
// name are appended as a pair, so the new tracks get indexes 3 and 4 in either list and the user's
// selection at 1 stays put.
TEST_F(WindowTest, AddingTwoFilesToThreeWritesFiveLinesInDialogOrder)
{
    auto deck = playerWithTracks(3);
    picker.answer = QStringList {QStringLiteral("/new/歌曲.mp3"), QStringLiteral("/new/b.wma")};
    deck->playlist().selectByUser(1);
    ASSERT_TRUE(platform::invokeCommand(action(*deck, "N2")));
    EXPECT_EQ(picker.filters, QStringList {"*.mp3,*wma|*wma;*mp3"});
    // The part before the bar is kept as the label and the part after it becomes the bracketed
    // pattern list, so "*wma;*mp3" turns into "(*wma *mp3)".
    EXPECT_EQ(
        player::MediaOpenDialog::qtFilter(picker.filters.value(0)), QStringLiteral("*.mp3,*wma (*wma *mp3)"));
    // toAnsi is applied to the expected text because the file holds ANSI bytes; the Chinese name
    // is what would show a wrong encoding.
    EXPECT_EQ(programFile(player::kPathListFile),
        platform::toAnsi(
            QStringLiteral("/m/t0.mp3\r\n/m/t1.mp3\r\n/m/t2.mp3\r\n/new/歌曲.mp3\r\n/new/b.wma\r\n")));
    EXPECT_EQ(programFile(player::kNameListFile),
        platform::toAnsi(QStringLiteral("t0.mp3\r\nt1.mp3\r\nt2.mp3\r\n歌曲.mp3\r\nb.wma\r\n")));
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), 1); // selections untouched
    EXPECT_EQ(deck->window().banner->text(), player::kBannerInitialText);

    // The same command from the list's pop-up and from the hidden button; cancel adds nothing.
    picker.answer.reset();
    platform::invokeCommand(action(*deck, "N10"));
    button(*deck, "BitBtn1")->click();
    // One filter is recorded for each dialog asked for, so the count tells a cancelled dialog from
    // a command that did nothing. The entry count stays at five.
    EXPECT_EQ(picker.filters.size(), 3);
    EXPECT_EQ(deck->playlist().paths.count(), 5);
}

// The order per file is append to both lists, then write. With two picked files the first is
// appended, its write fails, and the error leaves the loop before the second, so two entries
// remain and one box is shown.
TEST_F(WindowTest, AddingIntoAFolderThatCannotBeWrittenReportsAndKeepsOnlyTheFirstEntry)
{
    auto deck = playerWithTracks(1);
    // Done after the player has loaded its track, so start-up is not affected. Taking the folder
    // away works whatever rights the account running the test has.
    ASSERT_TRUE(QDir(programFolder()).removeRecursively());
    picker.answer = QStringList {QStringLiteral("/a.mp3"), QStringLiteral("/b.mp3")};
    platform::invokeCommand(action(*deck, "N2"));
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts()[0].contains(QLatin1String(player::kPathListFile)))
        << errorTexts()[0].toStdString();
    // The first file's write failed, so the second was never added.
    EXPECT_EQ(deck->playlist().paths.items(), (QStringList {"/m/t0.mp3", "/a.mp3"}));
    EXPECT_EQ(deck->playlist().names.items(), (QStringList {"t0.mp3", "a.mp3"}));
}

// This command differs from adding in three ways: it uses the first pick alone, starts to play it,
// and leaves both files as they were.
TEST_F(WindowTest, OpenOneFileAppendsAndPlaysWithoutWritingTheFiles)
{
    auto deck = playerWithTracks(2);
    // Kept as raw bytes, so a rewrite with other contents is noticed even if the number of lines
    // stayed the same.
    const QByteArray before = programFile(player::kPathListFile);
    picker.answer = QStringList {QStringLiteral("/p/one.mp3"), QStringLiteral("/p/two.mp3")};
    platform::invokeCommand(action(*deck, "N3"));
    EXPECT_EQ(picker.filters, QStringList {"*.mp3,*wma|*mp3;*wma"});
    EXPECT_EQ(deck->playlist().paths.items().last(), QStringLiteral("/p/one.mp3"));
    EXPECT_EQ(deck->playlist().names.items().last(), QStringLiteral("one.mp3"));
    EXPECT_EQ(deck->playlist().paths.count(), 3);
    EXPECT_EQ(media.played, QStringList {"/p/one.mp3"});
    EXPECT_EQ(programFile(player::kPathListFile), before);
    // Neither the selection nor the banner follows a file opened this way: the index stays at -1
    // and the banner at its start text.
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), -1);
    EXPECT_EQ(deck->window().banner->text(), player::kBannerInitialText);
}

// A drop is not sorted or filtered by kind: the folder goes in as one entry under its own name,
// and the text file is taken like a track. The name is the last part of the path.
TEST_F(WindowTest, DroppedFilesAndFoldersAreAppendedWithoutWriting)
{
    auto deck = playerWithTracks(1);
    QMimeData mime;
    // An item that names no local file has no path to take and is left out without a word.
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/d/x.mp3")),
        QUrl(QStringLiteral("https://example.org/y.mp3")), QUrl::fromLocalFile(QStringLiteral("/d/folder")),
        QUrl::fromLocalFile(QStringLiteral("/d/notes.txt"))});
    QDragEnterEvent enter(QPoint(100, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&deck->window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&deck->window(), &drop);
    EXPECT_EQ(
        deck->playlist().paths.items(), (QStringList {"/m/t0.mp3", "/d/x.mp3", "/d/folder", "/d/notes.txt"}));
    EXPECT_EQ(deck->playlist().names.items(), (QStringList {"t0.mp3", "x.mp3", "folder", "notes.txt"}));
    // The file keeps the line from the set-up, so a drop on its own does not write.
    EXPECT_EQ(lines(programFile(player::kPathListFile)), 1);
    EXPECT_TRUE(deck->window().acceptDrops());
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowTest, AnErrorWhileAddingDroppedFilesGoesToTheErrorBox)
{
    auto deck = playerWithTracks(1);
    QStringList handedOn;
    // Stands in for the normal handler, so the lists are not touched here. Qt does not support
    // exceptions leaving an event handler, hence the window has to turn this one into an error
    // box.
    deck->window().onFilesDropped = [&](const QStringList& paths) {
        handedOn = paths;
        throw platform::Error(QStringLiteral("cannot add"));
    };
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/d/x.mp3"))});
    QDragEnterEvent enter(QPoint(100, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&deck->window(), &enter);
    QDropEvent drop(QPointF(100, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&deck->window(), &drop);
    EXPECT_EQ(handedOn, QStringList {"/d/x.mp3"});
    EXPECT_EQ(errorTexts(), QStringList {"cannot add"});
    // The failed handler does not turn the drop down: the event stays accepted.
    EXPECT_TRUE(drop.isAccepted());
}

// Shows when memory and disk part and meet again: five lines on disk against four entries after
// the removal, then four lines against an emptied list, with each close bringing the files level.
TEST_F(WindowTest, RemoveAndClearReachTheFilesOnlyAtClose)
{
    auto deck = playerWithTracks(5);
    deck->playlist().selectByUser(2);
    platform::invokeCommand(action(*deck, "N12"));
    EXPECT_EQ(deck->playlist().paths.count(), 4);
    EXPECT_EQ(deck->playlist().names.items(), (QStringList {"t0.mp3", "t1.mp3", "t3.mp3", "t4.mp3"}));
    EXPECT_EQ(lines(programFile(player::kPathListFile)), 5);
    deck->window().show();
    deck->window().close();
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray("t0.mp3\r\nt1.mp3\r\nt3.mp3\r\nt4.mp3\r\n"));

    // Built on the folder the first player has just written, so its four entries come from the
    // files and not from the first player's memory.
    auto again = makePlayer({}, &media);
    EXPECT_EQ(again->playlist().paths.count(), 4);
    platform::invokeCommand(action(*again, "N11"));
    EXPECT_EQ(lines(programFile(player::kPathListFile)), 4);
    again->window().show();
    again->window().close();
    // An emptied list is written as an empty file, which the next start reads as no tracks.
    EXPECT_EQ(programFile(player::kPathListFile), QByteArray());
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray());
}

// The button acts on the selected index without asking first, so with nothing selected it reports
// index -1 and both tracks stay.
TEST_F(WindowTest, RemoveWithoutSelectionShowsTheIndexError)
{
    auto deck = playerWithTracks(2);
    deck->window().keyboardRemoveButton->click();
    EXPECT_EQ(errorTexts(), QStringList {"List index out of bounds (-1)"});
    EXPECT_EQ(deck->playlist().paths.count(), 2);
}

// Closing depends on the write: on an error the window stays visible and keeps its two entries, so
// the user's list is not lost.
TEST_F(WindowTest, ACloseThatCannotWriteKeepsTheWindowAndItsLists)
{
    auto deck = playerWithTracks(2);
    deck->window().show();
    ASSERT_TRUE(QDir(programFolder()).removeRecursively());
    deck->window().close();
    EXPECT_TRUE(deck->window().isVisible());
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_EQ(deck->playlist().paths.count(), 2);
}

// A failed load leaves an empty list in memory although the disk may hold a real one. From then on
// adding changes memory alone, and closing skips the write and lets the window go without a box.
TEST_F(WindowTest, AListThatFailedToLoadIsNeverWrittenOverByAddingOrClosing)
{
    // A folder in place of the path list makes the load fail, whoever runs the test.
    ASSERT_TRUE(QDir(programFolder()).mkdir(QLatin1String(player::kPathListFile)));
    writeProgramFile(player::kNameListFile, "kept.mp3\r\n");
    auto deck = makePlayer({}, &media);
    ASSERT_EQ(errorTexts().size(), 1); // the load reports
    EXPECT_TRUE(errorTexts()[0].contains(QLatin1String(player::kPathListFile)))
        << errorTexts()[0].toStdString();
    // Drops the box from the load, so that the later check for no errors is about adding and
    // closing.
    testing_support::messageBoxes().clear();

    picker.answer = QStringList {QStringLiteral("/new/a.mp3")};
    platform::invokeCommand(action(*deck, "N2"));
    EXPECT_EQ(deck->playlist().paths.items(), QStringList {"/new/a.mp3"}); // added, not written
    deck->window().show();
    deck->window().close();
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(deck->window().isVisible());
    // This file could have been written, so its old line proves that the failed path load holds
    // back both files.
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray("kept.mp3\r\n"));
    EXPECT_TRUE(QFileInfo(programFolder() + QLatin1String(player::kPathListFile)).isDir());
}

TEST_F(WindowTest, ARegistryKeyThatCannotBeCreatedIsReportedAndStartUpGoesOn)
{
    // Has to come before the player is made, since start-up creates the key. A path below /proc
    // cannot be created.
    qputenv("SUITE_REGISTRY_FILE", "/proc/nonexistent/registry.reg");
    auto deck = playerWithTracks(2);
    ASSERT_EQ(errorTexts().size(), 1);
    // The text names the key; a cause may follow on lines of its own.
    EXPECT_EQ(errorTexts()[0].section(QLatin1Char('\n'), 0, 0), QStringLiteral("无法创建注册表项“.wma”。"));
    // Loaded lists and a window that takes drops show that the error was reported without ending
    // start-up.
    EXPECT_EQ(deck->playlist().paths.count(), 2);
    EXPECT_EQ(deck->playlist().names.count(), 2);
    EXPECT_TRUE(deck->window().acceptDrops());
}

// Covers the way from a real key press to the files. The list has the focus and receives the key,
// so it must leave Ctrl+O to the menu's shortcut.
TEST_F(WindowTest, CtrlOPressedInTheWindowAddsFilesAndWritesBothLists)
{
    auto deck = playerWithTracks(1);
    deck->window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deck->window()));
    deck->window().playlistView->setFocus();
    picker.answer = QStringList {QStringLiteral("/k/x.mp3")};
    QTest::keyClick(deck->window().playlistView, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(programFile(player::kPathListFile), QByteArray("/m/t0.mp3\r\n/k/x.mp3\r\n"));
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray("t0.mp3\r\nx.mp3\r\n"));
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowTest, ThePopUpBelongsToTheClientAreaNotTheMenuBar)
{
    auto deck = playerWithTracks(1);
    deck->window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deck->window()));
    struct Case {
        QWidget* target;
        bool popsUp;
    };
    // Both targets get the same local point and a matching global one, so the target is what makes
    // the difference. sendEvent returns after the handler has run, and a pop-up that blocked there
    // would hold up the test.
    for (const Case& c :
        {Case {deck->window().menuBar(), false}, Case {deck->window().playlistView->viewport(), true}}) {
        SCOPED_TRACE(c.target->metaObject()->className());
        const QPoint at(10, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, c.target->mapToGlobal(at));
        QApplication::sendEvent(c.target, &event);
        EXPECT_EQ(deck->window().menus.listPopupMenu->isVisible(), c.popsUp);
        deck->window().menus.listPopupMenu->hide();
    }
}

// The window comes first: a file from the command line is opened once the window has been
// painted, and a file that fails shows its box over the shown window.
TEST_F(WindowTest, CommandLineFilePlaysRightAfterTheFirstPaintWithTheFullNameInTheBanner)
{
    writeProgramFile(player::kPathListFile, "/m/t0.mp3\r\n");
    writeProgramFile(player::kNameListFile, "t0.mp3\r\n");
    // The second argument is there to show that the first one alone is taken as the file to play.
    auto deck = makePlayer({QStringLiteral("/music/a b.mp3"), QStringLiteral("ignored")}, &media);
    PaintCounter painted(deck->window().centralWidget());
    // Starts at -1, a count that cannot occur, and gets the number of paints at the moment the
    // device is told to open. A value above 0 thus proves that the open happened and that a paint
    // came before it.
    int paintsAtOpen = -1;
    media.opening = [&] { paintsAtOpen = painted.count; };
    EXPECT_TRUE(media.opened.isEmpty());
    EXPECT_EQ(deck->playlist().paths.count(), 1); // the later steps did not wait

    deck->window().show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !media.played.isEmpty(); }, 10000));
    EXPECT_GT(paintsAtOpen, 0);
    EXPECT_EQ(media.played, QStringList {"/music/a b.mp3"});
    // A file from the command line shows its name with the extension, whereas a track played from
    // the list shows it without. It is not added to the list either.
    EXPECT_EQ(deck->window().banner->text(), QStringLiteral("Tunemesa☆★▽◢a b.mp3"));
    EXPECT_EQ(deck->playlist().paths.items(), QStringList {"/m/t0.mp3"});
}

TEST_F(WindowTest, ACommandLineFileThatCannotOpenIsReportedOverTheWindowAndStartUpGoesOn)
{
    // The name file is left out on purpose: its creation shows that start-up got past the
    // command-line step.
    writeProgramFile(player::kPathListFile, "/m/t0.mp3\r\n");
    media.unplayable.insert(QStringLiteral("/bad.mp3"));
    auto deck = makePlayer({QStringLiteral("/bad.mp3")}, &media);
    EXPECT_EQ(deck->playlist().paths.count(), 1); // later steps ran
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray()); // and created the missing file
    // Still empty because the file is opened after the first paint, and the window has not been
    // shown yet.
    EXPECT_TRUE(errorTexts().isEmpty());

    QWidget* ownerOfTheBox = nullptr;
    bool windowShown = false;
    // Runs while the box is being asked for, the one moment at which its owner and the window's
    // visibility can be read. It has to return a result, as the caller waits for the user's
    // answer.
    testing_support::messageBoxes().answer = [&](const platform::MessageBoxRequest&) {
        ownerOfTheBox = platform::dialogOwner(nullptr);
        windowShown = deck->window().isVisible();
        return platform::MsgResult::Ok;
    };
    deck->window().show();
    ASSERT_TRUE(testing_support::waitUntil([] { return !errorTexts().isEmpty(); }, 10000));
    EXPECT_EQ(errorTexts(), QStringList {"The device cannot open /bad.mp3"});
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(ownerOfTheBox, &deck->window());
    // The banner changes after a successful open, so a file that fails leaves the start text.
    EXPECT_EQ(deck->window().banner->text(), player::kBannerInitialText);
}

// Shown names and hidden paths are two lists with an index each. A click or a key sets both; a
// change by the program sets the one it is called on, and the view follows the names list.
TEST_F(WindowTest, ClickingAndKeyingInTheListSelectsBothDoubleClickPlays)
{
    auto deck = playerWithTracks(3);
    deck->window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deck->window()));
    QWidget* viewport = deck->window().playlistView->viewport();
    const QRect second
        = deck->window().playlistView->visualRect(deck->window().playlistView->model()->index(1, 0));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, second.center());
    EXPECT_EQ(deck->playlist().names.selectedIndex(), 1);
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), 1);

    QTest::keyClick(deck->window().playlistView, Qt::Key_Down);
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), 2);

    // From here the indexes differ, 0 for the names and 2 for the paths, so the double click below
    // has to bring them together again.
    deck->playlist().names.setSelectedIndex(0); // by the program: not copied
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), 2);
    EXPECT_TRUE(deck->window().playlistView->selectionModel()->isRowSelected(0, {}));

    // Row 1 plays /m/t1.mp3 once, although the events of a double click also select the row.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, second.center());
    EXPECT_EQ(media.played, QStringList {"/m/t1.mp3"});
    EXPECT_EQ(deck->window().banner->text(), QStringLiteral("Tunemesa☆★▽◢t1"));
    EXPECT_EQ(deck->playlist().names.selectedIndex(), 1);
}

// The keys work on the row the user selected last. Return and Enter play it and leave the check
// mark alone; Space does the reverse.
TEST_F(WindowTest, EnterPlaysTheSelectedEntryAsADoubleClickDoesAndSpaceTogglesTheCheckMark)
{
    auto deck = playerWithTracks(3);
    deck->window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deck->window()));
    player::CheckListView* list = deck->window().playlistView;
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    ASSERT_EQ(deck->playlist().paths.selectedIndex(), 1);

    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(deck->playlist().names.checked(1));
    EXPECT_TRUE(media.played.isEmpty());
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(deck->playlist().names.checked(1));

    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(media.played, QStringList {"/m/t1.mp3"});
    EXPECT_EQ(deck->window().banner->text(), QStringLiteral("Tunemesa☆★▽◢t1"));

    QTest::keyClick(list, Qt::Key_Down);
    // Sent with the keypad modifier, since Qt reports this key as Key_Enter and the main one as
    // Key_Return. The selection is on row 2 after Down.
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(media.played, (QStringList {"/m/t1.mp3", "/m/t2.mp3"}));
    EXPECT_EQ(deck->window().banner->text(), QStringLiteral("Tunemesa☆★▽◢t2"));
    EXPECT_FALSE(deck->playlist().names.checked(2));
    EXPECT_EQ(errorTexts(), QStringList {});
}

// Playback takes its path from the hidden list, so an index left behind during a drag would play
// another track than the one shown. Each step therefore compares the shown row with the hidden
// index.
TEST_F(WindowTest, DraggingAndCtrlClickingKeepTheHiddenListOnTheShownSelection)
{
    auto deck = playerWithTracks(3);
    deck->window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deck->window()));
    QWidget* viewport = deck->window().playlistView->viewport();
    const auto centre = [&](int row) {
        return deck->window()
            .playlistView->visualRect(deck->window().playlistView->model()->index(row, 0))
            .center();
    };
    // Returns the row if exactly one is selected and -1 otherwise, so neither an empty nor a
    // multiple selection can pass for a row.
    const auto shownRow = [&] {
        const QModelIndexList rows = deck->window().playlistView->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows[0].row() : -1;
    };

    // The selection follows the mouse while the button is held.
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre(0));
    QTest::mouseMove(viewport, centre(2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(2));
    EXPECT_EQ(shownRow(), 2);
    EXPECT_EQ(deck->playlist().names.selectedIndex(), 2);
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), 2);

    // A single-selection list: Ctrl neither deselects nor toggles.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, centre(2));
    EXPECT_EQ(shownRow(), 2);
    QTest::keyClick(deck->window().playlistView, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(shownRow(), 2);
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), 2);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, centre(1));
    EXPECT_EQ(shownRow(), 1);
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), 1);
}

TEST_F(WindowTest, CheckMarksAreSetByTheUserAndStartClear)
{
    auto deck = playerWithTracks(2);
    deck->window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deck->window()));
    const QModelIndex first = deck->window().playlistView->model()->index(0, 0);
    EXPECT_EQ(first.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Uses the model as the view does for a click on the box. The mark lands in the names list,
    // where loop play finds it.
    deck->window().playlistView->model()->setData(first, Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(deck->playlist().names.checked(0));
}

// The button switches between pause and play, depending on the device's mode; the menu command
// goes to Stopped, which is a different state from Paused.
TEST_F(WindowTest, StopButtonPausesAndResumesStopCommandStops)
{
    auto deck = playerWithTracks(2);
    deck->transport().loadAndPlay(QStringLiteral("/m/t0.mp3"));
    button(*deck, "Button6")->click();
    EXPECT_EQ(media.mode, MediaMode::Paused);
    button(*deck, "Button6")->click();
    EXPECT_EQ(media.mode, MediaMode::Playing);
    platform::invokeCommand(action(*deck, "N16"));
    EXPECT_EQ(media.mode, MediaMode::Stopped);
}

// Each command asks the device at once and reports its own failure, so three commands give three
// boxes with the same text.
TEST_F(WindowTest, TransportCommandsWithoutADeviceShowTheDeviceError)
{
    auto deck = playerWithTracks(1);
    button(*deck, "Button4")->click();
    platform::invokeCommand(action(*deck, "N9"));
    platform::invokeCommand(action(*deck, "N8"));
    EXPECT_EQ(errorTexts(), (QStringList {"No MCI device open", "No MCI device open", "No MCI device open"}));
}

// The name becomes the end of the test's name, so it has to be unique and made of letters, digits
// or underscores. The flag chooses whether loop play is switched on before the failure.
struct TickCase {
    const char* name;
    const char* timerName;
    bool loopPlay;
};

class TickLoadFailure : public WindowTest, public ::testing::WithParamInterface<TickCase> { };

// Driven by the window's own timers, so the error goes the way a real tick's does.
TEST_P(TickLoadFailure, ShowsTheDeviceTextAndLeavesLaterTicksIdle)
{
    auto deck = playerWithTracks(2);
    // Loop play enables Timer6 in place of Timer1 and works with checked entries, so entry 0 is
    // ticked. In the other case nothing is selected, and the advance from index -1 arrives at
    // entry 0 too. Both cases thus try the same unplayable file.
    if (GetParam().loopPlay) {
        platform::invokeCommand(action(*deck, "N33"));
        deck->playlist().names.setChecked(0, true);
    }
    media.unplayable.insert(QStringLiteral("/m/t0.mp3"));
    media.open = true; // a track has just ended
    media.mode = MediaMode::Stopped;
    // The state above was set behind the player's back, so the timers are told to look at the
    // device again; a sleeping timer would not notice the ended track.
    deck->timers().followDevice(); // as after the command that started it
    int ticks = 0;
    QObject::connect(
        control<platform::Timer>(*deck, GetParam().timerName), &platform::Timer::timeout, [&] { ++ticks; });

    ASSERT_TRUE(testing_support::waitUntil([] { return !errorTexts().isEmpty(); }, 10000));
    EXPECT_EQ(errorTexts(), QStringList {"The device cannot open /m/t0.mp3"});
    // The failed load must leave nothing open. If the device still looked like a stopped track,
    // the next tick would try the same file again and show another box.
    EXPECT_FALSE(media.open);
    EXPECT_EQ(media.mode, MediaMode::NoMode);

    // With nothing open the tick has nothing to do until a command: it sleeps. A control timer
    // shows that time went by meanwhile.
    platform::Timer* timer = control<platform::Timer>(*deck, GetParam().timerName);
    // Asleep and enabled are separate states: the timer stops waking but stays enabled, so a later
    // command can set it going again without choosing the timer anew.
    ASSERT_TRUE(testing_support::waitUntil([&] { return timer->asleep(); }, 10000));
    const int failedAt = ticks;
    // Four ticks at 50 ms take about 200 ms, twice the interval of Timer6. An unchanged tick count
    // at the end is then due to the sleep and not to a wait that was too short.
    platform::Timer controlTimer(nullptr, 50, true);
    int controlTicks = 0;
    controlTimer.onTimer = [&] { ++controlTicks; };
    ASSERT_TRUE(testing_support::waitUntil([&] { return controlTicks >= 4; }, 10000));
    EXPECT_EQ(ticks, failedAt);
    EXPECT_TRUE(timer->enabled());
    EXPECT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(media.opened.isEmpty());
    EXPECT_TRUE(media.played.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Timers, TickLoadFailure,
    ::testing::Values(TickCase {"AutoAdvance", "Timer1", false}, TickCase {"LoopPlay", "Timer6", true}),
    [](const auto& info) { return std::string(info.param.name); });

// One of the two timers is enabled at a time. With both running, the end of a track would be
// handled twice, by two rules for what comes next.
TEST_F(WindowTest, LoopPlayToggleSwapsTheTwoTimers)
{
    auto deck = playerWithTracks(1);
    platform::invokeCommand(action(*deck, "N33"));
    EXPECT_TRUE(action(*deck, "N33")->isChecked());
    EXPECT_FALSE(control<platform::Timer>(*deck, "Timer1")->enabled());
    EXPECT_TRUE(control<platform::Timer>(*deck, "Timer6")->enabled());
    platform::invokeCommand(action(*deck, "N33"));
    EXPECT_FALSE(action(*deck, "N33")->isChecked());
    EXPECT_TRUE(control<platform::Timer>(*deck, "Timer1")->enabled());
    EXPECT_FALSE(control<platform::Timer>(*deck, "Timer6")->enabled());
}

TEST_F(WindowTest, ThumbAndTimeLabelFollowThePlayingTrack)
{
    auto deck = playerWithTracks(1);
    deck->window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deck->window()));
    deck->transport().loadAndPlay(QStringLiteral("/m/t0.mp3"));
    // Half of the length puts the thumb at half of its 408 pixels of travel, 204, and 120000 ms
    // reads as 02:00. The ticks are called directly, so the test does not wait for the timers.
    media.length = 240000;
    media.position = 120000;
    deck->timers().positionTick();
    deck->timers().playTimeTick();
    EXPECT_EQ(deck->window().positionThumb->x(), 204);
    EXPECT_EQ(deck->window().playTimeLabel->text(), QStringLiteral("02:00"));
    // 240000 - 239000 leaves 1000 ms, which is inside the last 1200. Without the rest the thumb
    // would move to about 406.
    media.position = 239000; // last 1200 ms: the thumb rests
    deck->timers().positionTick();
    EXPECT_EQ(deck->window().positionThumb->x(), 204);
    button(*deck, "Button5")->click(); // paused: the label keeps its text
    // The position changes while paused, so a label that still followed the device would fall back
    // to 00:00.
    media.position = 0;
    deck->timers().playTimeTick();
    EXPECT_EQ(deck->window().playTimeLabel->text(), QStringLiteral("02:00"));
}

// What the screen shows of the bar after the thumb jumps (a track change): one thumb, at its new
// place. Read from the window's backing store, which holds what was painted, not a fresh render.
TEST_F(WindowTest, AfterAJumpTheBarShowsOneThumb)
{
    auto deck = playerWithTracks(2);
    player::PlayerWindow& window = deck->window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* bar = window.positionPanel->client();
    PaintCounter barPainted(bar);
    const auto thumbRuns = [&] {
        // The image is read with widget coordinates, which holds at a device pixel ratio of 1.
        const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
        const QPoint row = bar->mapTo(&window, QPoint(0, window.positionThumb->height() / 2));
        // The right end of the bar serves as the background sample, so the thumb must not reach
        // that far in these steps; at 300 it ends at 324 of 433.
        const QRgb background = screen.pixel(row.x() + bar->width() - 1, row.y());
        QList<QPair<int, int>> runs; // left edge and width of each stretch that is not background
        for (int x = 0; x < bar->width(); ++x) {
            if (screen.pixel(row.x() + x, row.y()) == background)
                continue;
            // Extends the last run if it ends right before x. A thumb at 300 starts as {300, 1},
            // becomes {300, 2} at x = 301 and ends as {300, 25}; a remnant of the old thumb
            // elsewhere would give a second run.
            if (!runs.isEmpty() && runs.last().first + runs.last().second == x)
                ++runs.last().second;
            else
                runs.append({x, 1});
        }
        return runs;
    };
    const auto showPosition = [&](qint64 position) {
        media.position = position;
        const int before = barPainted.count;
        // Delivers what the last command posted to the timers before the tick, so a late look at
        // the device cannot move the thumb after the picture has been taken.
        QCoreApplication::sendPostedEvents(&deck->timers()); // the look after the command
        deck->timers().positionTick();
        // Compares with the count taken before the tick, so an earlier paint does not end the wait
        // while the screen still shows the old place.
        return testing_support::waitUntil([&] { return barPainted.count > before; }, 10000);
    };
    // 408 pixels of travel for 40800 ms make one pixel per 100 ms, so 30000 ms stands at 300 and
    // 1000 ms at 10.
    media.length = 40800; // ten pixels a second
    deck->transport().loadAndPlay(QStringLiteral("/m/t0.mp3"));
    ASSERT_TRUE(showPosition(30000));
    ASSERT_EQ(window.positionThumb->x(), 300);
    EXPECT_EQ(thumbRuns(), (QList<QPair<int, int>> {{300, 25}}));

    deck->transport().next(); // another track, from its start
    ASSERT_TRUE(showPosition(1000));
    ASSERT_EQ(window.positionThumb->x(), 10);
    EXPECT_EQ(thumbRuns(), (QList<QPair<int, int>> {{10, 25}}));
}

// Nobody sees a hidden window: the thumb's poll and the banner do not wake and nothing is painted,
// whatever plays meanwhile; shown again, both stand where the track and the clock say at once.
TEST_F(WindowTest, AHiddenWindowNeitherWakesNorPaintsAndCatchesUpWhenShown)
{
    auto deck = playerWithTracks(2);
    player::PlayerWindow& window = deck->window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    platform::Timer* poll = control<platform::Timer>(*deck, "Timer5");
    int polls = 0;
    QObject::connect(poll, &platform::Timer::timeout, [&] { ++polls; });
    media.length = 40800;
    deck->transport().loadAndPlay(QStringLiteral("/m/t0.mp3"));
    // Waits for a working poll and a visible banner first; otherwise the silence checked below
    // could come from timers that had not started.
    ASSERT_TRUE(testing_support::waitUntil([&] { return polls > 0 && window.banner->isSeen(); }, 10000));

    window.hide();
    ASSERT_FALSE(window.banner->isSeen());
    // The paint counters are set up after hide(), so they start at 0 and count paints of the
    // hidden window alone.
    PaintCounter bannerPainted(window.banner);
    PaintCounter barPainted(window.positionPanel->client());
    const int pollsWhenHidden = polls;
    media.position = 20000;
    deck->transport().next();
    int seconds = 0; // the play-time tick goes on: the positive control
    QObject::connect(deck->timers().playTimeTimer, &platform::Timer::timeout, [&] { ++seconds; });
    // Two ticks of the 1000 ms timer pass, time enough for about 200 wake-ups of the 10 ms poll,
    // so an unchanged count means that the poll sleeps.
    ASSERT_TRUE(testing_support::waitUntil([&] { return seconds >= 2; }, 10000));
    EXPECT_EQ(polls, pollsWhenHidden);
    EXPECT_TRUE(poll->asleep());
    EXPECT_EQ(bannerPainted.count, 0);
    EXPECT_EQ(barPainted.count, 0);
    // The thumb stays at 0 although the device was put at 20000 ms, as nothing moves it while the
    // window is hidden.
    EXPECT_EQ(window.positionThumb->x(), 0);

    // Set again after next(), so the expected place rests on a known position: 20000 of 40800 ms
    // is pixel 200. Showing the window has to wake the poll without a further command.
    media.position = 20000;
    window.show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return window.positionThumb->x() == 200; }, 10000));
    EXPECT_FALSE(poll->asleep());
}

TEST_F(WindowTest, AnyButtonOnTheBarSeeksButThePressOnTheThumbDoesNot)
{
    auto deck = playerWithTracks(1);
    deck->window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deck->window()));
    deck->transport().loadAndPlay(QStringLiteral("/m/t0.mp3"));
    media.length = 408000;
    QTest::mousePress(deck->window().positionPanel->client(), Qt::RightButton, {}, QPoint(216, 5));
    // The thumb's centre is brought to the pointer: 216 less half of the 25 pixel thumb is 203.5,
    // and at 1000 ms per pixel that makes 203500. Rounding the half width to a whole pixel would
    // give another value.
    EXPECT_EQ(media.seeks, QList<qint64> {203500});
    EXPECT_EQ(media.mode, MediaMode::Playing);
    // The thumb lies on the bar, and Qt hands a mouse event that a widget ignores on to its
    // parent. The thumb must therefore keep these presses, or the bar would seek to a point
    // measured under the thumb.
    QTest::mousePress(deck->window().positionThumb, Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseClick(deck->window().positionThumb, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(media.seeks.size(), 1);
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(WindowTest, VolumeAndBalanceSetLabelsAndChannelLevels)
{
    auto deck = playerWithTracks(1);
    deck->window().volumeBar->setValue(37);
    EXPECT_EQ(deck->window().levelLabel->text(), QStringLiteral("音量:37%"));
    // One volume step is 655, so 37 gives 24235, or 0x5EAB, in both halves of the word. The low
    // half is the left channel and the high half the right.
    EXPECT_EQ(platform::waveOutVolume(), 0x5EAB5EABu);
    deck->window().volumeBar->setValue(10);
    deck->window().balanceBar->setValue(60);
    EXPECT_EQ(deck->window().levelLabel->text(), QStringLiteral("平衡:右60%"));
    // A balance to the right keeps the right channel at 10 steps and lowers the left one. The
    // expected left level is 3 steps, where 10 * 40 / 100 in whole numbers would be 4, so a change
    // to the arithmetic shows up here.
    EXPECT_EQ(platform::waveOutVolume(), (10u * 655) << 16 | 3u * 655);
    // Moving the volume writes the same level to both channels while the balance bar still stands
    // at 60; the balance counts again at its next change.
    deck->window().volumeBar->setValue(20); // both equal again until the balance moves
    EXPECT_EQ(platform::waveOutVolume(), (20u * 655) << 16 | 20u * 655);
    deck->window().balanceBar->setValue(-100);
    EXPECT_EQ(deck->window().levelLabel->text(), QStringLiteral("平衡:左100%"));
    // Fully left silences the right channel, so the high half is 0 and the low half holds the 20
    // steps.
    EXPECT_EQ(platform::waveOutVolume(), 20u * 655);
}

} // namespace
