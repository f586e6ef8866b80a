// Saved games through the window: the slot menus and shortcuts, what a save stores and a load
// puts back in every state, the messages of a failed save or load, and the picture afterwards.
#include "platform/menus/MenuCommands.h"
#include "platform/testing/TestSupport.h"
#include "solo/BufferedPaintBox.h"
#include "solo/GameDrawing.h"
#include "solo/GameTexts.h"
#include "solo/SoloWindow.h"
#include "solo/tests/support/SavedProgress.h"
#include "solo/tests/support/SoloWindowFixture.h"
#include "solo/tests/support/TestFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace solo {
namespace {

using testing_support::messageBoxes;

// Drives saving and loading through the window's menu commands and shortcuts, with slot files in a
// temporary current folder. A test brings the game to a known state, saves it or writes a slot
// file by hand, loads, and compares the game's progress, the pause state, the labels and the
// message boxes. The current folder is shared by the whole process, so SetUp changes it before a
// window is built and TearDown puts it back. Members are public because the case tables reach the
// fixture through a reference.
class SavedGameTest : public testing::SoloWindowFixture {
public:
    void SetUp() override
    {
        ASSERT_TRUE(QDir::setCurrent(current.path())); // slot files live in the current folder
        QFile ini(program.filePath(QStringLiteral("game.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Setting]\r\nUseImageBlock=0\r\n"); // bevelled blocks show their colours
        // Closed before makeWindow, so that the settings are on disk when the window is built.
        ini.close();
        makeWindow();
    }
    // Drops the messages of the start-up, so that a test counts just the boxes its own commands
    // cause.
    void makeWindow()
    {
        SoloWindowFixture::makeWindow();
        messageBoxes().clear();
    }
    // The window goes first, while the current folder is still the temporary one. The old folder
    // is restored before the member current is destroyed and deletes its directory.
    void TearDown() override
    {
        SoloWindowFixture::TearDown();
        QDir::setCurrent(previous);
    }

    QString label(const char* name) const { return window->findChild<QLabel*>(QLatin1String(name))->text(); }
    // Hands the key code straight to the window, without a Qt key event.
    void drop() { window->handleGameKey(platform::vk::Shift); }
    bool coverShown() const
    {
        // isHidden tells whether the widget itself was hidden, whatever the state of its parents.
        return !window->findChild<QPlainTextEdit*>(QStringLiteral("MemoShow"))->isHidden();
    }

    // Read when the fixture is constructed, so it still holds the folder from before SetUp.
    const QString previous = QDir::currentPath();
    QTemporaryDir current;
};

TEST_F(SavedGameTest, SlotMenus)
{
    EXPECT_EQ(window->findChild<QMenu*>(QStringLiteral("MenuSaveLoad"))->title(), QStringLiteral("存储(&S)"));
    struct Menu {
        const char* name;
        const char* title;
        const char* prefix;
        QKeySequence shortcut;
    };
    const Menu menus[] = {
        {"SaveDataItem", "存储游戏(&S) ", "SaveData", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"LoadDataItem", "读取游戏(&L)", "LoadData", QKeySequence(Qt::CTRL | Qt::Key_L)},
    };
    for (const Menu& m : menus) {
        SCOPED_TRACE(m.name);
        const QMenu* menu = window->findChild<QMenu*>(QLatin1String(m.name));
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->title(), QString::fromUtf8(m.title));
        QStringList items;
        for (const QAction* a : menu->actions()) {
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
            EXPECT_TRUE(a->isEnabled());
            // The default items are left out: they carry the shortcut, and LoadDefaultItem does
            // not begin with LoadData.
            if (!a->isSeparator() && !a->objectName().endsWith(QLatin1String("DefaultItem"))) {
                EXPECT_TRUE(a->shortcut().isEmpty());
                EXPECT_TRUE(a->objectName().startsWith(QLatin1String(m.prefix)));
            }
        }
        EXPECT_EQ(items,
            (QStringList {QStringLiteral("档案一"), QStringLiteral("档案二"), QStringLiteral("档案三"),
                QStringLiteral("档案四"), QStringLiteral("档案五"), QStringLiteral("-"),
                QStringLiteral("默认档案(&D)")}));
        EXPECT_EQ(menu->actions().last()->shortcut(), m.shortcut);
    }
}

// Save to slot 3, play on, load slot 3: the saved state is back, paused, with the piece that was
// falling at the load.
TEST_F(SavedGameTest, SaveDuringPlayAndLoadItBack)
{
    start(BarShape, 4);
    game().setLevel(3);
    drop();
    window->gravityTick();
    // Taken before the save, to be compared with the file now and with the game after the load.
    const SoloProgress saved = game().progress();
    ASSERT_TRUE(command("SaveData3"));
    EXPECT_EQ(testing::fileBytes(QStringLiteral("Save3.dat")), testing::saveFileBytes(saved));
    EXPECT_TRUE(game().isRunning()) << "saving does not pause";

    // Changes the game after the save, so that the load has something to undo.
    drop();
    window->gravityTick();
    window->handleGameKey(platform::vk::Left);
    // The falling piece and its place are not part of the saved progress, so they are noted here
    // and must come through the load unchanged.
    const PieceMatrix piece = game().piece();
    const PiecePlace place = game().position();
    ASSERT_TRUE(command("LoadData3"));
    testing::expectProgress(game(), saved);
    EXPECT_TRUE(game().isPaused());
    EXPECT_TRUE(coverShown());
    EXPECT_EQ(label("LabelMess"), QString::fromUtf8(texts::Paused));
    EXPECT_EQ(game().piece(), piece);
    EXPECT_EQ(game().position(), place);
    // The saved score is 15, from the single drop before the save; the points of the second drop
    // are gone. The load writes the label with a full-width colon, and after continuing and one
    // tick it has a plain one.
    EXPECT_EQ(label("LabelScore"), QStringLiteral("得分：15"));
    EXPECT_TRUE(messageBoxes().shown.empty());

    command("MenuContinue");
    window->gravityTick();
    EXPECT_EQ(label("LabelScore"), QStringLiteral("得分: 15"));
}

TEST_F(SavedGameTest, CtrlSAndCtrlLUseTheDefaultSlot)
{
    start();
    drop();
    const SoloProgress saved = game().progress();
    pressKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(testing::fileBytes(QStringLiteral("Default.dat")), testing::saveFileBytes(saved));
    drop();
    // If the second drop had left the score as it was, the comparison after the load would prove
    // little.
    ASSERT_NE(game().score(), saved.score);
    pressKey(Qt::Key_L, Qt::ControlModifier);
    testing::expectProgress(game(), saved);
    EXPECT_TRUE(game().isPaused());
}

// Whatever the state, a load ends paused; from an idle state it starts a game first.
TEST_F(SavedGameTest, LoadInEveryState)
{
    // One row per state before the load. The reach functions capture nothing and work on the
    // fixture they are given, so the table can be static in content while the window is rebuilt
    // for each row.
    struct Case {
        const char* what;
        std::function<void(SavedGameTest&)> reach;
        const char* message; // nullptr: the message stays as it was
    };
    const Case cases[] = {
        {"before the first game", [](SavedGameTest&) {}, texts::Paused},
        {"while running", [](SavedGameTest& t) { t.start(); }, texts::Paused},
        {"while paused",
            [](SavedGameTest& t) {
                t.start();
                t.command("MenuPause");
                // A text the game would not write itself: if it survives, the load did not touch
                // the message of a game that was already paused.
                t.window->findChild<QLabel*>(QStringLiteral("LabelMess"))->setText(QStringLiteral("mine"));
            },
            nullptr},
        {"after a game over",
            [](SavedGameTest& t) {
                t.start();
                t.window->landPiece();
                ASSERT_EQ(t.game().phase(), SoloGame::Phase::Idle);
            },
            texts::Paused},
    };
    SoloProgress stored;
    buildWalledBoard(stored.board);
    stored.nextShape = 2;
    stored.level = 4;
    stored.score = 777;
    stored.levelScore = 77;
    stored.board.at(6, 27) = Cell {true, 0x0000FF};
    // Written once before the loop, as the file lies in the temporary folder and outlives the
    // windows.
    testing::writeFile(QStringLiteral("Save5.dat"), testing::saveFileBytes(stored));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeWindow();
        ASSERT_TRUE(QFile::exists(QStringLiteral("Save5.dat")));
        c.reach(*this);
        // Read after reach, so that it holds "mine" in the paused case.
        const QString before = label("LabelMess");
        ASSERT_TRUE(command("LoadData5"));
        testing::expectProgress(game(), stored);
        EXPECT_TRUE(game().isPaused());
        EXPECT_TRUE(coverShown());
        // Also holds for the two idle cases, where the load has to start a game first: continue is
        // offered and start is not.
        EXPECT_TRUE(action("MenuContinue")->isEnabled());
        EXPECT_FALSE(action("MenuStart")->isEnabled());
        EXPECT_EQ(label("LabelMess"), c.message ? QString::fromUtf8(c.message) : before);
        // F2 plays on from the loaded state.
        command("MenuContinue");
        drop();
        // One drop adds 15 to the loaded 777, giving 792, so play really goes on from the stored
        // score.
        EXPECT_EQ(game().score(), 777 + 15);
        EXPECT_TRUE(game().board().at(6, 27).filled);
    }
}

TEST_F(SavedGameTest, FailedSavesAndLoadsChangeNothing)
{
    struct Case {
        const char* what;
        std::function<void(SavedGameTest&)> prepare;
        const char* command;
        const char* text;
    };
    // Two ways for a load to fail on what is in the slot, one on an absent slot, and one for a
    // save. 4811 bytes is one less than a record.
    const Case cases[] = {
        {"a missing slot", [](SavedGameTest&) {}, "LoadData4", "档案文件Save4.dat不存在！"},
        {"a file one byte short",
            [](SavedGameTest&) { testing::writeFile(QStringLiteral("Save1.dat"), QByteArray(4811, '\0')); },
            "LoadData1", "读取档案失败！"},
        {"a folder in the slot's place", [](SavedGameTest&) { QDir().mkdir(QStringLiteral("Default.dat")); },
            "LoadDefaultItem", "读取档案失败！"},
        {"a slot that cannot be written", [](SavedGameTest&) { QDir().mkdir(QStringLiteral("Save2.dat")); },
            "SaveData2", "存储档案失败！"},
    };
    start();
    drop();
    // The rows share this one running game, so a change made by an earlier failure would also show
    // in the later comparisons.
    const SoloProgress before = game().progress();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(*this);
        messageBoxes().clear();
        const QString message = label("LabelMess");
        ASSERT_TRUE(command(c.command));
        // An ASSERT, because shown[0] is read next.
        ASSERT_EQ(messageBoxes().shown.size(), 1u);
        const auto& box = messageBoxes().shown[0];
        EXPECT_EQ(box.text, QString::fromUtf8(c.text));
        EXPECT_EQ(box.caption, QStringLiteral("错误"));
        EXPECT_EQ(box.icon, platform::MsgIcon::Warning);
        testing::expectProgress(game(), before);
        // A successful load ends paused; a failed one must not pause the game.
        EXPECT_TRUE(game().isRunning());
        EXPECT_EQ(label("LabelMess"), message);
    }
}

TEST_F(SavedGameTest, LongerFileLoadsFromItsFirstRecord)
{
    SoloProgress stored;
    buildWalledBoard(stored.board);
    stored.score = 4242;
    // 4812 + 188 = 5000 bytes. The tail is not zero, so reading it by mistake would not go
    // unnoticed as empty data.
    testing::writeFile(QStringLiteral("Save1.dat"), testing::saveFileBytes(stored) + QByteArray(188, '\x7f'));
    ASSERT_TRUE(command("LoadData1"));
    EXPECT_TRUE(messageBoxes().shown.empty());
    EXPECT_EQ(game().score(), 4242);
}

TEST_F(SavedGameTest, LevelIsStoredAsItsLowEightBits)
{
    game().setLevel(300);
    start();
    ASSERT_TRUE(command("SaveData1"));
    // Byte 1 of the record holds the level: 300 - 256 = 44.
    EXPECT_EQ(testing::fileBytes(QStringLiteral("Save1.dat")).at(1), char(44));
    // Moves the level away from both 300 and 44, so that the 44 below can come only from the file.
    game().setLevel(2);
    ASSERT_TRUE(command("LoadData1"));
    EXPECT_EQ(game().level(), 44);
}

// The loaded grid is drawn as stored, with the falling piece over it.
TEST_F(SavedGameTest, LoadedGridIsDrawnAsStored)
{
    waitForWholePicture();
    start(SquareShape, SquareShape);
    window->gravityTick(); // the square at (10, 2)..(11, 3)
    SoloProgress stored;
    buildWalledBoard(stored.board);
    stored.board.at(4, 27) = Cell {true, 0x0000FF};
    stored.board.at(17, 10) = Cell {true, 0x00FF00};
    // The load keeps the falling square where it is, so this stored block and the piece share cell
    // (11, 3).
    stored.board.at(11, 3) = Cell {true, 0xFF0000}; // under the falling piece
    testing::writeFile(QStringLiteral("Save2.dat"), testing::saveFileBytes(stored));
    ASSERT_TRUE(command("LoadData2"));
    const QImage& buffer = window->findChild<BufferedPaintBox*>(QStringLiteral("PaintBox"))->buffer();
    const auto cellColor = [&buffer](int column, int row) {
        // Samples 7 pixels in from the cell's corner, where a bevelled block shows its own colour.
        // The buffer is read right after the command, so the load must have redrawn it by then.
        return platform::fromQColor(buffer.pixelColor(cellPixelX(column) + 7, cellPixelY(row) + 7));
    };
    const TColor piece = game().piece().at(1, 1).color;
    EXPECT_EQ(cellColor(4, 27), 0x0000FFu);
    EXPECT_EQ(cellColor(17, 10), 0x00FF00u);
    // An empty cell of the loaded grid, which shows the playfield colour.
    EXPECT_EQ(cellColor(10, 27), solo->settings().playfieldColor);
    EXPECT_EQ(cellColor(10, 2), piece);
    EXPECT_EQ(cellColor(11, 3), piece) << "the piece is drawn over the grid";
}

} // namespace
} // namespace solo
