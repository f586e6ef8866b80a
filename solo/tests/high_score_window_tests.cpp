// The high-score table through the window: loaded at start-up, offered at a game over and a
// replay, shown from the menu, and a registry store that cannot be used.
#include "platform/menus/MenuCommands.h"
#include "platform/registry/Registry.h"
#include "platform/testing/TestSupport.h"
#include "solo/SoloWindow.h"
#include "solo/tests/support/SoloWindowFixture.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace solo {
namespace {

using platform::MsgResult;
using testing_support::messageBoxes;

// The tests tell the windows apart by these captions: first the one that asks for the name, then
// the table. The script records them in the order in which the windows opened.
constexpr const char* NameCaption = "恭喜！恭喜！";
constexpr const char* TableCaption = "高分";

// Drives the real window with a temporary store. The order in a test is fixed: fill the store,
// make the window, which loads the table, queue the answers to the coming dialogs, then end the
// game. An answer queued after that would come too late, as the dialogs open during the call.
class HighScoreWindowTest : public testing::SoloWindowFixture {
public:
    void makeWindow()
    {
        // The old window goes first and the list of message boxes is emptied, so a test may call
        // this repeatedly and the boxes left are those of the latest start.
        dropWindow();
        messageBoxes().clear();
        SoloWindowFixture::makeWindow();
        // The note on the missing default music is not part of these tests.
        std::erase_if(messageBoxes().shown, [](const platform::MessageBoxRequest& r) {
            return r.text.startsWith(QStringLiteral("没有缺省音乐文件"));
        });
    }
    // A store whose Score1..Score5 are these, named p1..p5.
    void storeTable(std::initializer_list<std::int32_t> scores)
    {
        platform::Registry reg;
        reg.OpenKey(QStringLiteral("Software\\Pinewick"), true);
        // The marker makes the start-up code take the store as initialised. Without it the default
        // table would be written over these scores.
        reg.WriteString(QStringLiteral("Pinewick"), QStringLiteral("true"));
        int place = 1;
        for (std::int32_t score : scores) {
            reg.WriteString(QStringLiteral("Name%1").arg(place), QStringLiteral("p%1").arg(place));
            reg.WriteInteger(QStringLiteral("Score%1").arg(place), score);
            ++place;
        }
    }
    // Reads the store itself and not the window's table, so a score that was only kept in memory
    // does not count as saved. It gives an empty list if the key does not exist.
    std::vector<ScoreEntry> stored() const
    {
        platform::Registry reg;
        std::vector<ScoreEntry> entries;
        if (!reg.OpenKey(QStringLiteral("Software\\Pinewick"), false))
            return entries;
        for (int place = 1; place <= 5; ++place)
            entries.push_back({reg.ReadString(QStringLiteral("Name%1").arg(place)).toStdString(),
                reg.ReadInteger(QStringLiteral("Score%1").arg(place))});
        return entries;
    }
    // Changes the score alone and passes the level's score back as it is.
    void setScore(std::int32_t score) { setScores(score, game().levelScore()); }
    // A game that ends at its first landing with this score.
    void gameOverWith(std::int32_t score)
    {
        start();
        setScore(score);
        window->landPiece();
    }
    static testing::DialogScript::Step typeName(const QString& name)
    {
        // The name is captured by value because the step runs later, when the dialog opens. It
        // types through key events, as a player would, and then presses the button.
        return [name](QDialog& dialog) {
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("NameEdit")), name);
            dialog.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        };
    }
    static void press(QDialog& dialog, const char* button)
    {
        dialog.findChild<QPushButton*>(QLatin1String(button))->click();
    }
    static std::vector<std::string> shownNames(QDialog& table)
    {
        std::vector<std::string> names;
        for (int place = 1; place <= 5; ++place)
            names.push_back(
                table.findChild<QLabel*>(QStringLiteral("Name%1").arg(place))->text().toStdString());
        return names;
    }
};

TEST_F(HighScoreWindowTest, FirstStartCreatesTheTableAndTheMenuShowsIt)
{
    makeWindow();
    EXPECT_EQ(stored(), std::vector<ScoreEntry>(5, ScoreEntry {"匿名", 0}));
    EXPECT_TRUE(messageBoxes().shown.empty());
    start();
    // Filled in while the table is open and checked after it has closed. The state inside the
    // dialog cannot be seen from outside, because the call that opens it returns only after the
    // dialog is closed.
    bool pausedInside = false;
    std::vector<std::string> names;
    dialogs.then([&](QDialog& table) {
        pausedInside = game().isPaused();
        names = shownNames(table);
        press(table, "OKBtn");
    });
    auto* menu = window->findChild<QAction*>(QStringLiteral("MenuHighScore"));
    EXPECT_EQ(menu->text(), QStringLiteral("高分(&H)..."));
    ASSERT_TRUE(platform::invokeCommand(menu));
    EXPECT_EQ(dialogs.titles, QStringList {QString::fromUtf8(TableCaption)});
    EXPECT_TRUE(pausedInside);
    EXPECT_TRUE(game().isPaused()) << "left paused";
    EXPECT_EQ(names, std::vector<std::string>(5, "匿名"));
}

TEST_F(HighScoreWindowTest, FinalScoresAndTheTable)
{
    // Covers a score that enters, one that is too low or only equal to the last, and one the
    // player cancels. An empty table means a first start and an empty after an unchanged table, so
    // cancelling needs a flag of its own.
    struct Case {
        const char* what;
        std::vector<std::int32_t> table; // empty: a first start
        std::int32_t score;
        bool cancel;
        std::vector<ScoreEntry> after; // empty: unchanged
    };
    const Case cases[] = {
        {"15 on the default table", {}, 15, false,
            {{"Ann", 15}, {"匿名", 0}, {"匿名", 0}, {"匿名", 0}, {"匿名", 0}}},
        {"300 on 500, 300, 300, 0, 0", {500, 300, 300, 0, 0}, 300, false,
            {{"p1", 500}, {"p2", 300}, {"p3", 300}, {"Ann", 300}, {"p4", 0}}},
        {"0 on the default table", {}, 0, false, {}},
        {"equal to the fifth", {500, 400, 300, 200, 100}, 100, false, {}},
        {"cancelled", {500, 300, 300, 0, 0}, 300, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TemporaryRegistry fresh; // each case its own store
        // storeTable takes an initializer list, which cannot be made from a vector, so the scores
        // are written out singly. A table that is not empty therefore needs all five.
        if (!c.table.empty())
            storeTable({c.table[0], c.table[1], c.table[2], c.table[3], c.table[4]});
        makeWindow();
        const std::vector<ScoreEntry> before = stored();
        const HighScoreTable tableBefore = solo->highScores().table();
        dialogs.titles.clear();
        std::vector<std::string> shown;
        // A cancelled entry also opens the window for the name, although the table stays
        // unchanged. after alone would not tell it from a score that is too low.
        const bool enters = !c.after.empty() || c.cancel;
        if (enters) {
            dialogs.then(
                c.cancel ? [](QDialog& d) { press(d, "ButtonCancel"); } : typeName(QStringLiteral("Ann")));
            // Cancelling ends it there: the table is shown only after a name has been accepted.
            if (!c.cancel)
                dialogs.then([&](QDialog& table) {
                    shown = shownNames(table);
                    press(table, "OKBtn");
                });
        }
        gameOverWith(c.score);
        QStringList expectedDialogs;
        if (enters)
            expectedDialogs << QString::fromUtf8(NameCaption);
        if (!c.after.empty())
            expectedDialogs << QString::fromUtf8(TableCaption);
        EXPECT_EQ(dialogs.titles, expectedDialogs);
        // No answer may be left over. One that remains would mean that an expected dialog did not
        // open.
        EXPECT_EQ(dialogs.stepsLeft(), 0);
        if (c.after.empty()) {
            // Neither the store nor the table in memory may have changed, since the two could come
            // apart.
            EXPECT_EQ(stored(), before);
            EXPECT_EQ(solo->highScores().table(), tableBefore);
        } else {
            EXPECT_EQ(stored(), c.after);
            std::vector<std::string> names;
            for (const ScoreEntry& e : c.after)
                names.push_back(e.name);
            EXPECT_EQ(shown, names) << "the table window shows the new table";
        }
    }
}

// A confirmed replay offers the abandoned game's score before the new game starts.
TEST_F(HighScoreWindowTest, ReplayAsksTheNameBeforeTheNewGame)
{
    makeWindow();
    start();
    window->gravityTick();
    setScore(700);
    std::int32_t scoreAtTheName = -1;
    bool pausedAtTheName = false;
    // Records the score and the pause while the name is asked for. If the new game had started
    // first, the score read here would no longer be the 700 of the old one.
    dialogs.then([&](QDialog& dialog) {
        scoreAtTheName = game().score();
        pausedAtTheName = game().isPaused();
        typeName(QStringLiteral("Rex"))(dialog);
    });
    dialogs.then([](QDialog& table) { press(table, "OKBtn"); });
    platform::invokeCommand(window->findChild<QAction*>(QStringLiteral("MenuReplay")));
    EXPECT_EQ(scoreAtTheName, 700);
    EXPECT_TRUE(pausedAtTheName);
    // Once both dialogs are closed the replay goes through to the end, with a running game at
    // score 0 and the old score in first place.
    EXPECT_TRUE(game().isRunning());
    EXPECT_EQ(game().score(), 0) << "then the new game";
    EXPECT_EQ(stored().front(), (ScoreEntry {"Rex", 700}));
}

TEST_F(HighScoreWindowTest, AnEmptyNameIsRefusedUntilOneIsTyped)
{
    makeWindow();
    // Both attempts happen within one step because the dialog is the same one. It must still be
    // visible after the refused press, and then a single space is enough: the name is not trimmed.
    dialogs.then([](QDialog& dialog) {
        press(dialog, "ButtonOK");
        EXPECT_TRUE(dialog.isVisible());
        typeName(QStringLiteral(" "))(dialog);
    });
    dialogs.then([](QDialog& table) { press(table, "OKBtn"); });
    gameOverWith(40);
    EXPECT_EQ(stored().front(), (ScoreEntry {" ", 40}));
}

// A store that cannot be used never stops the game: the table lives in memory and the user is
// told once.
TEST_F(HighScoreWindowTest, AStoreThatCannotBeUsedIsReportedOnce)
{
    QFile blocker(program.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Set before the window is made, because the start is when the store is first used. The path
    // leads through a regular file, so the store cannot be created.
    qputenv("SUITE_REGISTRY_FILE", QFile::encodeName(blocker.fileName() + QStringLiteral("/registry.reg")));
    makeWindow();
    // One box for the whole start, although both setting up the store and loading the table depend
    // on it.
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    const auto& box = messageBoxes().shown[0];
    EXPECT_EQ(box.icon, platform::MsgIcon::Error);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("无法从注册表存储文件 ") + platform::registryStorePath()))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("只记在内存里"))) << "what it means for the player";
    // Splitting at line ends must give at least two lines that are not empty: the message and,
    // below it, the reason.
    EXPECT_GT(box.text.split(u'\n', Qt::SkipEmptyParts).size(), 1) << "with its cause below";
    EXPECT_EQ(solo->highScores().table(), HighScoreTable {});

    // Queues four answers in the order they are needed: a name and the table for the first game,
    // then the same for the second.
    for (const char* name : {"Ann", "Bob"}) {
        dialogs.then(typeName(QString::fromUtf8(name)));
        dialogs.then([](QDialog& table) { press(table, "OKBtn"); });
    }
    // Removes the report from the start, so the count of two below belongs to the two finished
    // games alone.
    messageBoxes().clear();
    gameOverWith(50);
    gameOverWith(60);
    EXPECT_EQ(dialogs.stepsLeft(), 0);
    EXPECT_EQ(messageBoxes().shown.size(), 2u) << "the two game-over boxes, no second report";
    // Without a store the second game still finds the first one's entry: 60 beats 50, so Bob goes
    // in above Ann.
    EXPECT_EQ(solo->highScores().table().entries[0], (ScoreEntry {"Bob", 60}));
    EXPECT_EQ(solo->highScores().table().entries[1], (ScoreEntry {"Ann", 50}));
}

TEST_F(HighScoreWindowTest, AScoreThatIsNotANumberLeavesTheOthers)
{
    storeTable({500, 400, 300, 200, 100});
    QByteArray text = registry.contents();
    // The store writes 400 as hexadecimal 190. The text put in its place gives the second score
    // the wrong type, while its name stays readable.
    text.replace("\"Score2\"=dword:00000190", "\"Score2\"=\"many\"");
    registry.write(text);
    makeWindow();
    ASSERT_EQ(messageBoxes().shown.size(), 1u);
    EXPECT_TRUE(messageBoxes().shown[0].text.contains(QStringLiteral("Score2")))
        << messageBoxes().shown[0].text.toStdString();
    const HighScoreTable& table = solo->highScores().table();
    EXPECT_EQ(table.entries[0], (ScoreEntry {"p1", 500}));
    // The name could be read and is kept. The score could not, so it stays at the 0 of a default
    // table.
    EXPECT_EQ(table.entries[1], (ScoreEntry {"p2", 0}));
    EXPECT_EQ(table.entries[2], (ScoreEntry {"p3", 300}));
    // The next entry rewrites the whole table, the broken value too.
    dialogs.then(typeName(QStringLiteral("Cy")));
    dialogs.then([](QDialog& table) { press(table, "OKBtn"); });
    // 350 does not beat 500 but beats the 0 left at place 2. Cy goes in there, p2, p3 and p4 each
    // move down one place, and p5 drops out.
    gameOverWith(350);
    EXPECT_EQ(
        stored(), (std::vector<ScoreEntry> {{"p1", 500}, {"Cy", 350}, {"p2", 0}, {"p3", 300}, {"p4", 200}}));
}

} // namespace
} // namespace solo
