// The playlist commands of the main window, the list itself and the close steps.
#include "WindowFixture.h"

namespace player_test {

// Picked files are appended to both lists, and both files are then rewritten, so line i of the
// path file and line i of the name file go on naming the same track. Three start entries and two
// picked ones make five lines, the new ones last and in the order the picker gave them.
TEST_F(WindowTest, AddingTwoFilesToThreeWritesFiveLinesInDialogOrder)
{
    auto deck = playerWithTracks(3);
    picker.answer = QStringList {QStringLiteral("/new/歌曲.mp3"), QStringLiteral("/new/b.wma")};
    deck->playlist().selectByUser(1);
    ASSERT_TRUE(platform::invokeCommand(action(*deck, "N2")));
    EXPECT_EQ(picker.filters, QStringList {"*.mp3,*wma|*wma;*mp3"});
    // The text before the bar becomes the label; the patterns after it go into brackets with the
    // semicolon turned into a space. value(0) gives an empty string if no dialog was asked for, so
    // a miss above does not become an out-of-range access here.
    EXPECT_EQ(
        player::MediaOpenDialog::qtFilter(picker.filters.value(0)), QStringLiteral("*.mp3,*wma (*wma *mp3)"));
    // The expected text goes through the same ANSI conversion as the file, since the Chinese file
    // name makes the encoding matter.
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
    // The picker notes one filter per request, so three entries show that both cancelled routes
    // did reach the dialog.
    EXPECT_EQ(picker.filters.size(), 3);
    EXPECT_EQ(deck->playlist().paths.count(), 5);
}

// An entry goes into both lists before the path file is written, so a failed write leaves it in
// memory in both, still paired by index. The error ends the whole command, which gives one box and
// not one per file.
TEST_F(WindowTest, AddingIntoAFolderThatCannotBeWrittenReportsAndKeepsOnlyTheFirstEntry)
{
    auto deck = playerWithTracks(1);
    // The folder goes after start-up, when the track is already in memory, so it is the later
    // write that fails. A missing folder stops the write even for an account that file permissions
    // would not hold back.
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

// The command takes the first picked path, appends it to both lists and plays it; the second pick
// is dropped, so two entries become three.
TEST_F(WindowTest, OpenOneFileAppendsAndPlaysWithoutWritingTheFiles)
{
    auto deck = playerWithTracks(2);
    const QByteArray before = programFile(player::kPathListFile);
    picker.answer = QStringList {QStringLiteral("/p/one.mp3"), QStringLiteral("/p/two.mp3")};
    platform::invokeCommand(action(*deck, "N3"));
    EXPECT_EQ(picker.filters, QStringList {"*.mp3,*wma|*mp3;*wma"});
    EXPECT_EQ(deck->playlist().paths.items().last(), QStringLiteral("/p/one.mp3"));
    EXPECT_EQ(deck->playlist().names.items().last(), QStringLiteral("one.mp3"));
    EXPECT_EQ(deck->playlist().paths.count(), 3);
    EXPECT_EQ(media.played, QStringList {"/p/one.mp3"});
    EXPECT_EQ(programFile(player::kPathListFile), before);
    // An index of -1 means no selection: the new entry plays without being selected, and the
    // banner keeps its start text.
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), -1);
    EXPECT_EQ(deck->window().banner->text(), player::kBannerInitialText);
}

// Local paths become entries in the order of the URLs. A folder is one entry and is not searched,
// and the extension is not checked, so a text file gets in as well. Three of the four URLs are
// local, which makes four entries with the start track.
TEST_F(WindowTest, DroppedFilesAndFoldersAreAppendedWithoutWriting)
{
    auto deck = playerWithTracks(1);
    QMimeData mime;
    // An item that names no local file has no path to take and is left out without a word.
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/d/x.mp3")),
        QUrl(QStringLiteral("https://example.org/y.mp3")), QUrl::fromLocalFile(QStringLiteral("/d/folder")),
        QUrl::fromLocalFile(QStringLiteral("/d/notes.txt"))});
    // Qt offers a drop after an accepted enter event, so the enter is sent first and its
    // acceptance checked.
    QDragEnterEvent enter(QPoint(100, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&deck->window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&deck->window(), &drop);
    EXPECT_EQ(
        deck->playlist().paths.items(), (QStringList {"/m/t0.mp3", "/d/x.mp3", "/d/folder", "/d/notes.txt"}));
    EXPECT_EQ(deck->playlist().names.items(), (QStringList {"t0.mp3", "x.mp3", "folder", "notes.txt"}));
    // Still the one line from the set-up, as dropped entries stay in memory.
    EXPECT_EQ(lines(programFile(player::kPathListFile)), 1);
    EXPECT_TRUE(deck->window().acceptDrops());
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowTest, AnErrorWhileAddingDroppedFilesGoesToTheErrorBox)
{
    auto deck = playerWithTracks(1);
    QStringList handedOn;
    // This takes the place of the handler that adds the files. An exception must not travel out
    // through Qt's event delivery, so the window has to catch what the handler throws and show its
    // text.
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
    EXPECT_TRUE(drop.isAccepted());
}

// Both commands change the lists in memory, and closing writes them out. The line counts taken
// before each close prove that the files lag behind until then.
TEST_F(WindowTest, RemoveAndClearReachTheFilesOnlyAtClose)
{
    auto deck = playerWithTracks(5);
    // Index 2 is t2.mp3, so the names left are t0, t1, t3 and t4.
    deck->playlist().selectByUser(2);
    platform::invokeCommand(action(*deck, "N12"));
    EXPECT_EQ(deck->playlist().paths.count(), 4);
    EXPECT_EQ(deck->playlist().names.items(), (QStringList {"t0.mp3", "t1.mp3", "t3.mp3", "t4.mp3"}));
    EXPECT_EQ(lines(programFile(player::kPathListFile)), 5);
    deck->window().show();
    deck->window().close();
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray("t0.mp3\r\nt1.mp3\r\nt3.mp3\r\nt4.mp3\r\n"));

    // A second player on the same folder loads what the first one wrote at its close, so the four
    // entries also prove that the saved files can be read back.
    auto again = makePlayer({}, &media);
    EXPECT_EQ(again->playlist().paths.count(), 4);
    platform::invokeCommand(action(*again, "N11"));
    EXPECT_EQ(lines(programFile(player::kPathListFile)), 4);
    again->window().show();
    again->window().close();
    EXPECT_EQ(programFile(player::kPathListFile), QByteArray());
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray());
}

// With no selection the index is -1, and the remove step reports it as out of bounds before either
// list is changed.
TEST_F(WindowTest, RemoveWithoutSelectionShowsTheIndexError)
{
    auto deck = playerWithTracks(2);
    deck->window().keyboardRemoveButton->click();
    EXPECT_EQ(errorTexts(), QStringList {"List index out of bounds (-1)"});
    EXPECT_EQ(deck->playlist().paths.count(), 2);
}

// The failed write calls off the close. If the window went away here, the lists in memory would be
// lost with nothing on disk to replace them.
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

// After a failed load the lists in memory do not stand for what is on disk, so writing them would
// destroy the user's files. The block covers both files: the name file could be written, yet it
// keeps its old line.
TEST_F(WindowTest, AListThatFailedToLoadIsNeverWrittenOverByAddingOrClosing)
{
    // A folder in place of the path list makes the load fail, whoever runs the test.
    ASSERT_TRUE(QDir(programFolder()).mkdir(QLatin1String(player::kPathListFile)));
    writeProgramFile(player::kNameListFile, "kept.mp3\r\n");
    auto deck = makePlayer({}, &media);
    ASSERT_EQ(errorTexts().size(), 1); // the load reports
    EXPECT_TRUE(errorTexts()[0].contains(QLatin1String(player::kPathListFile)))
        << errorTexts()[0].toStdString();
    // Emptied so that the check after the close sees boxes from adding and closing, not the one
    // from the load.
    testing_support::messageBoxes().clear();

    picker.answer = QStringList {QStringLiteral("/new/a.mp3")};
    platform::invokeCommand(action(*deck, "N2"));
    EXPECT_EQ(deck->playlist().paths.items(), QStringList {"/new/a.mp3"}); // added, not written
    deck->window().show();
    deck->window().close();
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(deck->window().isVisible());
    EXPECT_EQ(programFile(player::kNameListFile), QByteArray("kept.mp3\r\n"));
    EXPECT_TRUE(QFileInfo(programFolder() + QLatin1String(player::kPathListFile)).isDir());
}

TEST_F(WindowTest, ARegistryKeyThatCannotBeCreatedIsReportedAndStartUpGoesOn)
{
    // Set before the player is made, because the key is created during start-up. The path lies
    // under /proc, where no folder can be made.
    qputenv("SUITE_REGISTRY_FILE", "/proc/nonexistent/registry.reg");
    auto deck = playerWithTracks(2);
    ASSERT_EQ(errorTexts().size(), 1);
    // The text names the key; a cause may follow on lines of its own.
    EXPECT_EQ(errorTexts()[0].section(QLatin1Char('\n'), 0, 0), QStringLiteral("无法创建注册表项“.wma”。"));
    EXPECT_EQ(deck->playlist().paths.count(), 2);
    EXPECT_EQ(deck->playlist().names.count(), 2);
    EXPECT_TRUE(deck->window().acceptDrops());
}

// The key is sent to the list, which has the focus, and still has to reach the menu's shortcut; a
// view that swallowed Ctrl+O would break this.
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
    // The menu bar comes first and must leave the pop-up closed. The pop-up must open without
    // blocking, since its visibility is read once sendEvent has returned. Hiding it at the end of
    // each pass keeps one case from affecting the next.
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

// The names list is the shown one and the paths list follows it when the user selects. Playing
// takes the path at the chosen row, so both indexes have to agree after a click or a key.
TEST_F(WindowTest, ClickingAndKeyingInTheListSelectsBothDoubleClickPlays)
{
    auto deck = playerWithTracks(3);
    deck->window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deck->window()));
    // visualRect gives viewport coordinates, so the mouse events go to the viewport and not to the
    // view itself.
    QWidget* viewport = deck->window().playlistView->viewport();
    const QRect second
        = deck->window().playlistView->visualRect(deck->window().playlistView->model()->index(1, 0));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, second.center());
    EXPECT_EQ(deck->playlist().names.selectedIndex(), 1);
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), 1);

    QTest::keyClick(deck->window().playlistView, Qt::Key_Down);
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), 2);

    deck->playlist().names.setSelectedIndex(0); // by the program: not copied
    EXPECT_EQ(deck->playlist().paths.selectedIndex(), 2);
    EXPECT_TRUE(deck->window().playlistView->selectionModel()->isRowSelected(0, {}));

    // The lists stand at 0 and 2 at this point. The double click on row 1 selects it again and
    // plays that row's path; the banner shows the name without its extension.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, second.center());
    EXPECT_EQ(media.played, QStringList {"/m/t1.mp3"});
    EXPECT_EQ(deck->window().banner->text(), QStringLiteral("Tunemesa☆★▽◢t1"));
    EXPECT_EQ(deck->playlist().names.selectedIndex(), 1);
}

TEST_F(WindowTest, EnterPlaysTheSelectedEntryAsADoubleClickDoesAndSpaceTogglesTheCheckMark)
{
    auto deck = playerWithTracks(3);
    deck->window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deck->window()));
    player::CheckListView* list = deck->window().playlistView;
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    ASSERT_EQ(deck->playlist().paths.selectedIndex(), 1);

    // Space changes the check mark of the current row and must not start playback; a second press
    // takes the mark away again.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(deck->playlist().names.checked(1));
    EXPECT_TRUE(media.played.isEmpty());
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(deck->playlist().names.checked(1));

    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(media.played, QStringList {"/m/t1.mp3"});
    EXPECT_EQ(deck->window().banner->text(), QStringLiteral("Tunemesa☆★▽◢t1"));

    QTest::keyClick(list, Qt::Key_Down);
    // Enter on the keypad is a key code of its own, apart from Return, so it needs its own check.
    // Down has moved the selection from row 1 to row 2, hence t2.
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(media.played, (QStringList {"/m/t1.mp3", "/m/t2.mp3"}));
    EXPECT_EQ(deck->window().banner->text(), QStringLiteral("Tunemesa☆★▽◢t2"));
    EXPECT_FALSE(deck->playlist().names.checked(2));
    EXPECT_EQ(errorTexts(), QStringList {});
}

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
    // Gives -1 unless exactly one row is selected, so a lost selection and a double one both fail
    // the comparisons below.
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
    // Goes through the model's check state role, the way an item view sets a tick, and must end up
    // in the names list.
    deck->window().playlistView->model()->setData(first, Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(deck->playlist().names.checked(0));
}

} // namespace player_test
