// The high-score table in the registry store: the first start, reading, writing, the order of
// the values, and stores that cannot be used.
#include "platform/core/Error.h"
#include "platform/registry/Registry.h"
#include "solo/HighScoreStore.h"
#include "solo/tests/TemporaryRegistry.h"
#include "solo/tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace solo {
namespace {

using testing::crlf;

// Compared byte for byte with the store's file, so the order of keys and values, the empty lines
// and the line ends count as well. The marker value stands before the entries, and each name comes
// directly before its score.
const QByteArray DefaultStore = crlf("REGEDIT4\n"
                                     "\n"
                                     "[HKEY_LOCAL_MACHINE\\Software]\n"
                                     "\n"
                                     "[HKEY_LOCAL_MACHINE\\Software\\Pinewick]\n"
                                     "\"Pinewick\"=\"true\"\n"
                                     "\"Name1\"=\"匿名\"\n"
                                     "\"Score1\"=dword:00000000\n"
                                     "\"Name2\"=\"匿名\"\n"
                                     "\"Score2\"=dword:00000000\n"
                                     "\"Name3\"=\"匿名\"\n"
                                     "\"Score3\"=dword:00000000\n"
                                     "\"Name4\"=\"匿名\"\n"
                                     "\"Score4\"=dword:00000000\n"
                                     "\"Name5\"=\"匿名\"\n"
                                     "\"Score5\"=dword:00000000\n"
                                     "\n");

// The test framework makes a new fixture object for each test, and with it a new temporary
// registry. No test sees what another has stored.
class HighScoreStoreTest : public ::testing::Test {
protected:
    testing::TemporaryRegistry registry;
};

TEST_F(HighScoreStoreTest, FirstStartWritesTheDefaultTableInOrder)
{
    // The result holds an error only when there is something to tell the user. A first start is an
    // ordinary case and gives none.
    EXPECT_FALSE(initHighScores());
    EXPECT_EQ(registry.contents(), DefaultStore);
    HighScoreTable table;
    // A value that is not in the store is put in first, so the comparison below proves that
    // loading overwrites the table rather than leaving it alone.
    table.entries[0] = ScoreEntry {"x", 9};
    EXPECT_FALSE(loadHighScores(table));
    EXPECT_EQ(table, HighScoreTable {});
    EXPECT_FALSE(initHighScores());
    EXPECT_EQ(registry.contents(), DefaultStore) << "initialised once";
}

TEST_F(HighScoreStoreTest, AnyMarkerTextCountsAsInitialised)
{
    // The marker is x instead of true, and four of the five names are missing. Had the start-up
    // code taken this for a new store, the first name would read as the default one and not as
    // empty.
    registry.write(
        crlf("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Pinewick]\n\"Pinewick\"=\"x\"\n"
             "\"Name2\"=\"鲍勃\"\n\"Score1\"=dword:0000002a\n\"Score2\"=dword:ffffffff\n"
             "\"Score3\"=dword:00000003\n\"Score4\"=dword:00000004\n\"Score5\"=dword:00000005\n\n"));
    initHighScores();
    HighScoreTable table;
    EXPECT_FALSE(loadHighScores(table));
    // The stored digits are hexadecimal: 2a is 42. In the next entry ffffffff, read as a signed
    // 32-bit number, is -1.
    EXPECT_EQ(table.entries[0], (ScoreEntry {"", 42})) << "a missing name reads as empty";
    EXPECT_EQ(table.entries[1], (ScoreEntry {"鲍勃", -1}));
    EXPECT_EQ(table.entries[4], (ScoreEntry {"", 5}));
}

TEST_F(HighScoreStoreTest, SaveWritesAllTenValues)
{
    initHighScores();
    HighScoreTable table;
    table.insert(1, ScoreEntry {"张三", 300});
    // Also goes in at place 1 and so moves the 300 to place 2, where it is looked for below. The
    // name of two spaces must come back as it is, without being trimmed.
    table.insert(1, ScoreEntry {"  ", 500});
    EXPECT_FALSE(saveHighScores(table));
    HighScoreTable back;
    // Marks the last entry, so a load that stopped early would leave the mark and fail the
    // comparison.
    back.entries[4].name = "stale";
    loadHighScores(back);
    EXPECT_EQ(back, table);
    // Reads the values directly from the registry. A round trip alone would also pass if saving
    // and loading shared the same wrong value names.
    platform::Registry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Pinewick"), false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Name2")), QStringLiteral("张三"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Score1")), 500);
}

// Every value that can be read is read; the first failure is raised at the end.
TEST_F(HighScoreStoreTest, AScoreThatIsNotANumber)
{
    initHighScores();
    QByteArray text = registry.contents();
    // Gives the third score a text instead of a number. The two changes after it lie further on in
    // the table and show whether reading goes on past the failure.
    text.replace("\"Score3\"=dword:00000000", "\"Score3\"=\"lots\"");
    text.replace("\"Name4\"=\"匿名\"", "\"Name4\"=\"Dora\"");
    text.replace("\"Score5\"=dword:00000000", "\"Score5\"=dword:00000007");
    registry.write(text);
    HighScoreTable table;
    // Tells a score that was left alone from one that was set to 0 when it could not be read.
    table.entries[2].score = 99;
    // Caught by hand because the text of the error and the table after it are both examined. The
    // added failure covers the case where nothing is thrown.
    try {
        loadHighScores(table);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("Score3")))
            << "names the value: " << e.text().toStdString();
    }
    EXPECT_EQ(table.entries[3].name, "Dora");
    EXPECT_EQ(table.entries[4].score, 7);
    EXPECT_EQ(table.entries[2].score, 99) << "kept";
}

TEST_F(HighScoreStoreTest, AStoreThatCannotBeWrittenThrows)
{
    // The store's folder would have to be a regular file.
    QFile blocker(QFileInfo(registry.path()).absolutePath() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Names a store below a path that is a regular file, so no folder for it can be made. The
    // three functions are then each expected to throw, with the loaded table left at its defaults.
    qputenv("SUITE_REGISTRY_FILE", QFile::encodeName(blocker.fileName() + QStringLiteral("/registry.reg")));
    EXPECT_THROW(initHighScores(), platform::Error);
    HighScoreTable table;
    EXPECT_THROW(loadHighScores(table), platform::Error);
    EXPECT_EQ(table, HighScoreTable {});
    EXPECT_THROW(saveHighScores(table), platform::Error);
}

TEST_F(HighScoreStoreTest, ABrokenStoreIsSetAsideAndTold)
{
    registry.write("this is no store");
    // The broken store comes back as a notice and is not thrown, since the game can go on: a
    // default store has already taken its place.
    const std::optional<platform::Error> notice = initHighScores();
    ASSERT_TRUE(notice);
    const QString notices = notice->text();
    EXPECT_EQ(registry.contents(), DefaultStore);
    const QStringList aside = QDir(QFileInfo(registry.path()).absolutePath())
                                  .entryList({QStringLiteral("registry.reg.broken-*")}, QDir::Files);
    // Exactly one file set aside, and its name must occur in the notice so that the user can find
    // the old store.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(notices.contains(aside[0])) << "names where the old store went: " << notices.toStdString();
}

} // namespace
} // namespace solo
