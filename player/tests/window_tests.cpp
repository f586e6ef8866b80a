// The main window as a user meets it: layout, start-up, the playlist commands and the close steps.
#include "FakeMedia.h"
#include "PlayerFixture.h"

#include "player/CheckListView.h"
#include "player/Panels.h"

#include "platform/banner/ScrollingBanner.h"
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
#include <QScrollBar>
#include <QTest>
#include <QUrl>

namespace {

using player::MediaMode;
using player_test::FakeMedia;
using player_test::PlayerFixture;

class WindowTest : public PlayerFixture {
protected:
    FakeMedia media;

    std::unique_ptr<player::TForm1> formWithTracks(int n)
    {
        QByteArray paths, names;
        for (int i = 0; i < n; ++i) {
            paths += QStringLiteral("/m/t%1.mp3\r\n").arg(i).toLatin1();
            names += QStringLiteral("t%1.mp3\r\n").arg(i).toLatin1();
        }
        writeProgramFile(player::kPathListFile, paths);
        writeProgramFile(player::kNameListFile, names);
        return makeForm({}, &media);
    }
    static int lines(const QByteArray& bytes) { return int(bytes.count("\r\n")); }
};

TEST_F(WindowTest, FreshProgramFolderGetsBothFilesEmpty)
{
    auto form = makeForm({}, &media);
    EXPECT_EQ(programFile(player::kPathListFile), QByteArray());
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray());
    EXPECT_EQ(form->playlist().check.count(), 0);
    EXPECT_EQ(form->playlist().checkshow.count(), 0);
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowTest, WindowStartsAsDesigned)
{
    auto form = makeForm({}, &media);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vesk-orbiplay 8.0 build 0112"));
    EXPECT_EQ(form->centralWidget()->size(), QSize(487, 537));
    EXPECT_EQ(form->pos(), QPoint(316, 107));
    const auto flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->minimumSize(), form->maximumSize()); // not resizable

    EXPECT_EQ(form->SecretPanel1->text(), QStringLiteral("Tunemesa☆★▽◢●"));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("00:00"));
    EXPECT_EQ(form->Label2->text(), QStringLiteral("音量:50%"));
    EXPECT_EQ(form->ScrollBarVolume->value(), 0);
    EXPECT_EQ(form->ScrollBarBalance->value(), 0);
    EXPECT_EQ(form->ScrollBarBalance->minimum(), -100);
    EXPECT_FALSE(form->N33->isChecked());

    struct TimerCase {
        platform::Timer* timer;
        int interval;
        bool enabled;
    };
    for (const auto& t : {TimerCase {form->Timer1, 1000, true}, TimerCase {form->Timer2, 1000, true},
             TimerCase {form->Timer5, 10, true}, TimerCase {form->Timer6, 100, false}}) {
        EXPECT_EQ(t.timer->interval(), t.interval);
        EXPECT_EQ(t.timer->enabled(), t.enabled);
    }
}

TEST_F(WindowTest, ControlsSitAtTheirDesignPlaces)
{
    auto form = makeForm({}, &media);
    struct Place {
        QWidget* control;
        QRect rect; // in the client area of its panel
    };
    const Place places[] = {
        {form->Panel1, {8, 8, 473, 129}},
        {form->Panel2, {176, 8, 281, 33}},
        {form->SecretPanel1, {0, 0, 281, 33}},
        {form->Panel3, {16, 8, 145, 65}},
        {form->Label1, {4, 0, 101, 25}},
        {form->Label2, {40, 32, 97, 25}},
        {form->ScrollBarVolume, {200, 56, 81, 9}},
        {form->ScrollBarBalance, {296, 56, 73, 9}},
        {form->Panel4, {8, 80, 433, 12}},
        {form->qavr, {0, 0, 25, 9}},
        {form->Button4, {0, 96, 49, 25}},
        {form->Button5, {48, 96, 49, 25}},
        {form->Button6, {96, 96, 49, 25}},
        {form->Button7, {144, 96, 49, 25}},
        {form->Button8, {192, 96, 49, 25}},
        {form->checkshow, {8, 141, 473, 337}},
    };
    for (const auto& p : places)
        EXPECT_EQ(p.control->geometry(), p.rect) << p.control->metaObject()->className();
    EXPECT_EQ(form->Button4->text(), QStringLiteral("play"));
    EXPECT_EQ(form->Button8->text(), QStringLiteral("pre"));
    EXPECT_EQ(form->checkshow->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(form->checkshow->palette().color(QPalette::Text), QColor(0, 255, 0));
    // The two keyboard-only buttons lie below other controls.
    EXPECT_NE(form->centralWidget()->childAt(form->BitBtn1->geometry().center()), form->BitBtn1);
    EXPECT_NE(form->centralWidget()->childAt(form->Button1->geometry().center()), form->Button1);
}

TEST_F(WindowTest, MenusCarryTheirTexts)
{
    auto form = makeForm({}, &media);
    EXPECT_EQ(form->N1->title(), QStringLiteral("文件"));
    EXPECT_EQ(form->N2->text(), QStringLiteral("载入文件(&O)"));
    EXPECT_EQ(form->N2->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(form->N4->title(), QStringLiteral("控制(&W)"));
    QStringList control;
    for (QAction* a : form->N4->actions())
        control << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(control, (QStringList {"下一首", "上一首", "-", "播放", "停止", "暂停"}));
    QStringList popup;
    for (QAction* a : form->PopupMenu1->actions())
        popup << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(popup, (QStringList {"添加", "清空列表", "-", "删除", "控制", "播放顺序", "循环播放"}));
}

TEST_F(WindowTest, AddingTwoFilesToThreeWritesFiveLinesInDialogOrder)
{
    auto form = formWithTracks(3);
    QString filterSeen;
    form->qavringet.responder = [&](const player::OpenDialog& d) -> std::optional<QStringList> {
        filterSeen = d.Filter;
        return QStringList {QStringLiteral("/new/歌曲.mp3"), QStringLiteral("/new/b.wma")};
    };
    form->playlist().checkshowUserSelect(1);
    ASSERT_TRUE(platform::invokeCommand(form->N2));
    EXPECT_EQ(filterSeen, QStringLiteral("*.mp3,*wma|*wma;*mp3"));
    EXPECT_EQ(player::OpenDialog::qtFilter(filterSeen), QStringLiteral("*.mp3,*wma (*wma *mp3)"));
    EXPECT_EQ(programFile(player::kPathListFile),
        platform::toAnsi(
            QStringLiteral("/m/t0.mp3\r\n/m/t1.mp3\r\n/m/t2.mp3\r\n/new/歌曲.mp3\r\n/new/b.wma\r\n")));
    EXPECT_EQ(programFile(player::kNameListFile),
        platform::toAnsi(QStringLiteral("t0.mp3\r\nt1.mp3\r\nt2.mp3\r\n歌曲.mp3\r\nb.wma\r\n")));
    EXPECT_EQ(form->playlist().check.itemIndex(), 1); // selections untouched
    EXPECT_EQ(form->SecretPanel1->text(), player::kBannerInitialText);

    // The same command from the list's pop-up and from the hidden button; cancel adds nothing.
    form->qavringet.responder = [](const player::OpenDialog&) { return std::optional<QStringList>(); };
    platform::invokeCommand(form->N10);
    form->BitBtn1->click();
    EXPECT_EQ(form->playlist().check.count(), 5);
}

TEST_F(WindowTest, AddingIntoAFolderThatCannotBeWrittenReportsAndKeepsOnlyTheFirstEntry)
{
    auto form = formWithTracks(1);
    ASSERT_TRUE(QDir(programFolder()).removeRecursively());
    form->qavringet.responder = [](const player::OpenDialog&) {
        return std::optional<QStringList>(QStringList {QStringLiteral("/a.mp3"), QStringLiteral("/b.mp3")});
    };
    platform::invokeCommand(form->N2);
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts()[0].contains(QLatin1String(player::kPathListFile)))
        << errorTexts()[0].toStdString();
    // The first file's write failed, so the second was never added.
    EXPECT_EQ(form->playlist().check.items(), (QStringList {"/m/t0.mp3", "/a.mp3"}));
    EXPECT_EQ(form->playlist().checkshow.items(), (QStringList {"t0.mp3", "a.mp3"}));
}

TEST_F(WindowTest, OpenOneFileAppendsAndPlaysWithoutWritingTheFiles)
{
    auto form = formWithTracks(2);
    const QByteArray before = programFile(player::kPathListFile);
    QString filterSeen;
    form->qavringet.responder = [&](const player::OpenDialog& d) -> std::optional<QStringList> {
        filterSeen = d.Filter;
        return QStringList {QStringLiteral("/p/one.mp3"), QStringLiteral("/p/two.mp3")};
    };
    platform::invokeCommand(form->N3);
    EXPECT_EQ(filterSeen, QStringLiteral("*.mp3,*wma|*mp3;*wma"));
    EXPECT_EQ(form->playlist().check.items().last(), QStringLiteral("/p/one.mp3"));
    EXPECT_EQ(form->playlist().checkshow.items().last(), QStringLiteral("one.mp3"));
    EXPECT_EQ(form->playlist().check.count(), 3);
    EXPECT_EQ(media.played, QStringList {"/p/one.mp3"});
    EXPECT_EQ(programFile(player::kPathListFile), before);
    EXPECT_EQ(form->playlist().check.itemIndex(), -1);
    EXPECT_EQ(form->SecretPanel1->text(), player::kBannerInitialText);
}

TEST_F(WindowTest, DroppedFilesAndFoldersAreAppendedWithoutWriting)
{
    auto form = formWithTracks(1);
    QMimeData mime;
    mime.setUrls(
        {QUrl::fromLocalFile(QStringLiteral("/d/x.mp3")), QUrl::fromLocalFile(QStringLiteral("/d/folder")),
            QUrl::fromLocalFile(QStringLiteral("/d/notes.txt"))});
    QDragEnterEvent enter(QPoint(100, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    EXPECT_EQ(
        form->playlist().check.items(), (QStringList {"/m/t0.mp3", "/d/x.mp3", "/d/folder", "/d/notes.txt"}));
    EXPECT_EQ(form->playlist().checkshow.items(), (QStringList {"t0.mp3", "x.mp3", "folder", "notes.txt"}));
    EXPECT_EQ(lines(programFile(player::kPathListFile)), 1);
    EXPECT_TRUE(form->acceptDrops());
}

TEST_F(WindowTest, RemoveAndClearReachTheFilesOnlyAtClose)
{
    auto form = formWithTracks(5);
    form->playlist().checkshowUserSelect(2);
    platform::invokeCommand(form->N12);
    EXPECT_EQ(form->playlist().check.count(), 4);
    EXPECT_EQ(form->playlist().checkshow.items(), (QStringList {"t0.mp3", "t1.mp3", "t3.mp3", "t4.mp3"}));
    EXPECT_EQ(lines(programFile(player::kPathListFile)), 5);
    form->show();
    form->close();
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray("t0.mp3\r\nt1.mp3\r\nt3.mp3\r\nt4.mp3\r\n"));

    auto again = makeForm({}, &media);
    EXPECT_EQ(again->playlist().check.count(), 4);
    platform::invokeCommand(again->N11);
    EXPECT_EQ(lines(programFile(player::kPathListFile)), 4);
    again->show();
    again->close();
    EXPECT_EQ(programFile(player::kPathListFile), QByteArray());
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray());
}

TEST_F(WindowTest, RemoveWithoutSelectionShowsTheIndexError)
{
    auto form = formWithTracks(2);
    form->Button1->click();
    EXPECT_EQ(errorTexts(), QStringList {"List index out of bounds (-1)"});
    EXPECT_EQ(form->playlist().check.count(), 2);
}

TEST_F(WindowTest, ACloseThatCannotWriteKeepsTheWindowAndItsLists)
{
    auto form = formWithTracks(2);
    form->show();
    ASSERT_TRUE(QDir(programFolder()).removeRecursively());
    form->close();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_EQ(form->playlist().check.count(), 2);
}

TEST_F(WindowTest, AListThatFailedToLoadIsNeverWrittenOverByAddingOrClosing)
{
    // A folder in place of the path list makes the load fail, whoever runs the test.
    ASSERT_TRUE(QDir(programFolder()).mkdir(QLatin1String(player::kPathListFile)));
    writeProgramFile(player::kNameListFile, "kept.mp3\r\n");
    auto form = makeForm({}, &media);
    ASSERT_EQ(errorTexts().size(), 1); // the load reports
    EXPECT_TRUE(errorTexts()[0].contains(QLatin1String(player::kPathListFile)))
        << errorTexts()[0].toStdString();
    testing_support::messageBoxes().clear();

    form->qavringet.responder = [](const player::OpenDialog&) {
        return std::optional<QStringList>(QStringList {QStringLiteral("/new/a.mp3")});
    };
    platform::invokeCommand(form->N2);
    EXPECT_EQ(form->playlist().check.items(), QStringList {"/new/a.mp3"}); // added, not written
    form->show();
    form->close();
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray("kept.mp3\r\n"));
    EXPECT_TRUE(QFileInfo(programFolder() + QLatin1String(player::kPathListFile)).isDir());
}

TEST_F(WindowTest, ARegistryKeyThatCannotBeCreatedIsReportedAndStartUpGoesOn)
{
    qputenv("SUITE_REGISTRY_FILE", "/proc/nonexistent/registry.reg");
    auto form = formWithTracks(2);
    EXPECT_EQ(errorTexts(), QStringList {"Failed to create key .wma"});
    EXPECT_EQ(form->playlist().check.count(), 2);
    EXPECT_EQ(form->playlist().checkshow.count(), 2);
    EXPECT_TRUE(form->acceptDrops());
}

TEST_F(WindowTest, CtrlOPressedInTheWindowAddsFilesAndWritesBothLists)
{
    auto form = formWithTracks(1);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->checkshow->setFocus();
    form->qavringet.responder = [](const player::OpenDialog&) {
        return std::optional<QStringList>(QStringList {QStringLiteral("/k/x.mp3")});
    };
    QTest::keyClick(form->checkshow, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(programFile(player::kPathListFile), QByteArray("/m/t0.mp3\r\n/k/x.mp3\r\n"));
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray("t0.mp3\r\nx.mp3\r\n"));
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowTest, ThePopUpBelongsToTheClientAreaNotTheMenuBar)
{
    auto form = formWithTracks(1);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    struct Case {
        QWidget* target;
        bool popsUp;
    };
    for (const Case& c : {Case {form->menuBar(), false}, Case {form->checkshow->viewport(), true}}) {
        SCOPED_TRACE(c.target->metaObject()->className());
        const QPoint at(10, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, c.target->mapToGlobal(at));
        QApplication::sendEvent(c.target, &event);
        EXPECT_EQ(form->PopupMenu1->isVisible(), c.popsUp);
        form->PopupMenu1->hide();
    }
}

TEST_F(WindowTest, CommandLineFilePlaysAtOnceWithTheFullNameInTheBanner)
{
    writeProgramFile(player::kPathListFile, "/m/t0.mp3\r\n");
    writeProgramFile(player::kNameListFile, "t0.mp3\r\n");
    auto form = makeForm({QStringLiteral("/music/a b.mp3"), QStringLiteral("ignored")}, &media);
    EXPECT_EQ(media.played, QStringList {"/music/a b.mp3"});
    EXPECT_EQ(form->SecretPanel1->text(), QStringLiteral("Tunemesa☆★▽◢a b.mp3"));
    EXPECT_EQ(form->playlist().check.items(), QStringList {"/m/t0.mp3"});
}

TEST_F(WindowTest, ACommandLineFileThatCannotOpenIsReportedAndStartUpGoesOn)
{
    writeProgramFile(player::kPathListFile, "/m/t0.mp3\r\n");
    media.unplayable.insert(QStringLiteral("/bad.mp3"));
    auto form = makeForm({QStringLiteral("/bad.mp3")}, &media);
    EXPECT_EQ(errorTexts(), QStringList {"The device cannot open /bad.mp3"});
    EXPECT_EQ(form->SecretPanel1->text(), player::kBannerInitialText);
    EXPECT_EQ(form->playlist().check.count(), 1); // later steps ran
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray()); // and created the missing file
}

TEST_F(WindowTest, ClickingAndKeyingInTheListSelectsBothDoubleClickPlays)
{
    auto form = formWithTracks(3);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QWidget* viewport = form->checkshow->viewport();
    const QRect second = form->checkshow->visualRect(form->checkshow->model()->index(1, 0));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, second.center());
    EXPECT_EQ(form->playlist().checkshow.itemIndex(), 1);
    EXPECT_EQ(form->playlist().check.itemIndex(), 1);

    QTest::keyClick(form->checkshow, Qt::Key_Down);
    EXPECT_EQ(form->playlist().check.itemIndex(), 2);

    form->playlist().checkshow.setItemIndex(0); // by the program: not copied
    EXPECT_EQ(form->playlist().check.itemIndex(), 2);
    EXPECT_TRUE(form->checkshow->selectionModel()->isRowSelected(0, {}));

    QTest::mouseDClick(viewport, Qt::LeftButton, {}, second.center());
    EXPECT_EQ(media.played, QStringList {"/m/t1.mp3"});
    EXPECT_EQ(form->SecretPanel1->text(), QStringLiteral("Tunemesa☆★▽◢t1"));
    EXPECT_EQ(form->playlist().checkshow.itemIndex(), 1);
}

TEST_F(WindowTest, DraggingAndCtrlClickingKeepTheHiddenListOnTheShownSelection)
{
    auto form = formWithTracks(3);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QWidget* viewport = form->checkshow->viewport();
    const auto centre = [&](int row) {
        return form->checkshow->visualRect(form->checkshow->model()->index(row, 0)).center();
    };
    const auto shownRow = [&] {
        const QModelIndexList rows = form->checkshow->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows[0].row() : -1;
    };

    // The selection follows the mouse while the button is held.
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre(0));
    QTest::mouseMove(viewport, centre(2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(2));
    EXPECT_EQ(shownRow(), 2);
    EXPECT_EQ(form->playlist().checkshow.itemIndex(), 2);
    EXPECT_EQ(form->playlist().check.itemIndex(), 2);

    // A single-selection list: Ctrl neither deselects nor toggles.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, centre(2));
    EXPECT_EQ(shownRow(), 2);
    QTest::keyClick(form->checkshow, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(shownRow(), 2);
    EXPECT_EQ(form->playlist().check.itemIndex(), 2);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, centre(1));
    EXPECT_EQ(shownRow(), 1);
    EXPECT_EQ(form->playlist().check.itemIndex(), 1);
}

TEST_F(WindowTest, CheckMarksAreSetByTheUserAndStartClear)
{
    auto form = formWithTracks(2);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QModelIndex first = form->checkshow->model()->index(0, 0);
    EXPECT_EQ(first.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    form->checkshow->model()->setData(first, Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(form->playlist().checkshow.checked(0));
}

TEST_F(WindowTest, StopButtonPausesAndResumesStopCommandStops)
{
    auto form = formWithTracks(2);
    form->LoadAndPlay(QStringLiteral("/m/t0.mp3"));
    form->Button6->click();
    EXPECT_EQ(media.mode, MediaMode::Paused);
    form->Button6->click();
    EXPECT_EQ(media.mode, MediaMode::Playing);
    platform::invokeCommand(form->N16);
    EXPECT_EQ(media.mode, MediaMode::Stopped);
}

TEST_F(WindowTest, TransportCommandsWithoutADeviceShowTheDeviceError)
{
    auto form = formWithTracks(1);
    form->Button4->click();
    platform::invokeCommand(form->N9);
    platform::invokeCommand(form->N8);
    EXPECT_EQ(errorTexts(), (QStringList {"No MCI device open", "No MCI device open", "No MCI device open"}));
}

struct TickCase {
    const char* name;
    platform::Timer* player::TForm1::*timer;
    bool loopPlay;
};

class TickLoadFailure : public WindowTest, public ::testing::WithParamInterface<TickCase> { };

// Driven by the window's own timers, so the error goes the way a real tick's does.
TEST_P(TickLoadFailure, ShowsTheDeviceTextAndLeavesLaterTicksIdle)
{
    auto form = formWithTracks(2);
    if (GetParam().loopPlay) {
        platform::invokeCommand(form->N33);
        form->playlist().checkshow.setChecked(0, true);
    }
    media.unplayable.insert(QStringLiteral("/m/t0.mp3"));
    media.open = true; // a track has just ended
    media.mode = MediaMode::Stopped;
    int ticks = 0;
    QObject::connect(form.get()->*GetParam().timer, &platform::Timer::timeout, [&] { ++ticks; });

    ASSERT_TRUE(testing_support::waitUntil([] { return !errorTexts().isEmpty(); }, 10000));
    EXPECT_EQ(errorTexts(), QStringList {"The device cannot open /m/t0.mp3"});
    EXPECT_FALSE(media.open);
    EXPECT_EQ(media.mode, MediaMode::NoMode);

    const int failedAt = ticks;
    ASSERT_TRUE(testing_support::waitUntil([&] { return ticks >= failedAt + 2; }, 10000));
    EXPECT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(media.opened.isEmpty());
    EXPECT_TRUE(media.played.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Timers, TickLoadFailure,
    ::testing::Values(TickCase {"AutoAdvance", &player::TForm1::Timer1, false},
        TickCase {"LoopPlay", &player::TForm1::Timer6, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, LoopPlayToggleSwapsTheTwoTimers)
{
    auto form = formWithTracks(1);
    platform::invokeCommand(form->N33);
    EXPECT_TRUE(form->N33->isChecked());
    EXPECT_FALSE(form->Timer1->enabled());
    EXPECT_TRUE(form->Timer6->enabled());
    platform::invokeCommand(form->N33);
    EXPECT_FALSE(form->N33->isChecked());
    EXPECT_TRUE(form->Timer1->enabled());
    EXPECT_FALSE(form->Timer6->enabled());
}

TEST_F(WindowTest, ThumbAndTimeLabelFollowThePlayingTrack)
{
    auto form = formWithTracks(1);
    form->LoadAndPlay(QStringLiteral("/m/t0.mp3"));
    media.length = 240000;
    media.position = 120000;
    form->Timer5Timer();
    form->Timer2Timer();
    EXPECT_EQ(form->qavr->x(), 204);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("02:00"));
    media.position = 239000; // last 1200 ms: the thumb rests
    form->Timer5Timer();
    EXPECT_EQ(form->qavr->x(), 204);
    form->Button5->click(); // paused: the label keeps its text
    media.position = 0;
    form->Timer2Timer();
    EXPECT_EQ(form->Label1->text(), QStringLiteral("02:00"));
}

TEST_F(WindowTest, AnyButtonOnTheBarSeeksButThePressOnTheThumbDoesNot)
{
    auto form = formWithTracks(1);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->LoadAndPlay(QStringLiteral("/m/t0.mp3"));
    media.length = 408000;
    QTest::mousePress(form->Panel4->client(), Qt::RightButton, {}, QPoint(216, 5));
    EXPECT_EQ(media.seeks, QList<qint64> {203500});
    EXPECT_EQ(media.mode, MediaMode::Playing);
    QTest::mousePress(form->qavr, Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseClick(form->qavr, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(media.seeks.size(), 1);
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(WindowTest, VolumeAndBalanceSetLabelsAndChannelLevels)
{
    auto form = formWithTracks(1);
    form->ScrollBarVolume->setValue(37);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("音量:37%"));
    EXPECT_EQ(platform::waveOutVolume(), 0x5EAB5EABu);
    form->ScrollBarVolume->setValue(10);
    form->ScrollBarBalance->setValue(60);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("平衡:右60%"));
    EXPECT_EQ(platform::waveOutVolume(), (10u * 655) << 16 | 3u * 655);
    form->ScrollBarVolume->setValue(20); // both equal again until the balance moves
    EXPECT_EQ(platform::waveOutVolume(), (20u * 655) << 16 | 20u * 655);
    form->ScrollBarBalance->setValue(-100);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("平衡:左100%"));
    EXPECT_EQ(platform::waveOutVolume(), 20u * 655);
}

} // namespace
