// Saved-game files: exactly one record, read from the first 4812 bytes, written atomically.
#include "solo/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace solo {
namespace {

// Checks reading and writing of saved-game files with a patterned record on real files in
// temporary folders. On success the tests compare the bytes; on failure they catch SaveFileError
// and compare both the text for the player and the cause kept with it.
SaveRecord numbered()
{
    SaveRecord r;
    // The cast keeps the low 8 bits: index 36 gives 252, index 37 gives 259 - 256 = 3. The pattern
    // repeats after 256 bytes, so a shifted or cut record does not compare equal.
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = std::uint8_t(i * 7);
    return r;
}

QByteArray bytesOf(const SaveRecord& r)
{
    return QByteArray(reinterpret_cast<const char*>(r.data()), qsizetype(r.size()));
}

// The slot's failure as the player is shown it, with the system's reason kept as its cause.
struct Failure {
    QString text;
    QString cause;
};
// Without an exception both strings stay empty, so a failure that did not happen shows up as a
// wrong text. Other exception types pass through.
Failure failureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const SaveFileError& e) {
        return {e.text(), e.cause()};
    }
    return {};
}

TEST(SaveFileTest, ReadsTheFirstRecordOfAnyLongEnoughFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Save1.dat"));
    struct Case {
        const char* what;
        qsizetype size; // -1: no file
        const char* failure; // nullptr: reads
    };
    const Case cases[] = {
        {"exactly one record", 4812, nullptr},
        {"longer: the rest is ignored", 5000, nullptr},
        {"one byte short", 4811, "读取档案失败！"},
        {"empty", 0, "读取档案失败！"},
    };
    const QByteArray record = bytesOf(numbered());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The source has 4812 + 300 = 5112 bytes and left cuts it to the case's size: 5000 keeps
        // the record and 188 extra bytes, 4811 loses the record's last byte.
        file.write((record + QByteArray(300, 'x')).left(c.size));
        file.close();
        if (!c.failure) {
            EXPECT_EQ(readSaveFile(path), numbered());
            continue;
        }
        const Failure failure = failureOf([&] { readSaveFile(path); });
        EXPECT_EQ(failure.text, QString::fromUtf8(c.failure));
        EXPECT_TRUE(failure.cause.contains(QString::number(c.size))) << failure.cause.toStdString();
    }
}

TEST(SaveFileTest, AMissingSlotOrOneThatCannotBeOpened)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const Failure missing = failureOf([] { readSaveFile(QStringLiteral("Save4.dat")); });
    EXPECT_EQ(missing.text, QStringLiteral("档案文件Save4.dat不存在！")) << "the name as passed";
    EXPECT_FALSE(missing.cause.isEmpty());

    // A folder under the slot's name exists but cannot be read as a file, so the message differs
    // from that of a missing slot.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Save2.dat")));
    const Failure folderInPlace = failureOf([] { readSaveFile(QStringLiteral("Save2.dat")); });
    EXPECT_EQ(folderInPlace.text, QStringLiteral("读取档案失败！"));
    EXPECT_FALSE(folderInPlace.cause.isEmpty());
    // Leaves the temporary folder before its QTemporaryDir deletes it.
    QDir::setCurrent(QDir::tempPath());
}

TEST(SaveFileTest, WritesOneRecordAndReportsFailure)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Save1.dat"));
    {
        QFile longer(path);
        ASSERT_TRUE(longer.open(QIODevice::WriteOnly));
        // Writing 4812 bytes over these 6000 without replacing the file would leave 1188 old bytes
        // at the end.
        longer.write(QByteArray(6000, 'y'));
    }
    writeSaveFile(path, numbered());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytesOf(numbered())) << "the old, longer file is replaced whole";

    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Save2.dat")));
    for (const char* name : {"Save2.dat", "missing/Save3.dat"}) {
        SCOPED_TRACE(name);
        const QString target = folder.filePath(QLatin1String(name));
        const Failure failure = failureOf([&] { writeSaveFile(target, numbered()); });
        EXPECT_EQ(failure.text, QStringLiteral("存储档案失败！"));
        EXPECT_TRUE(failure.cause.contains(target))
            << "the reason names the file: " << failure.cause.toStdString();
    }
    // QDir::Files leaves out the folder Save2.dat, so a leftover of either failed write in this
    // folder would be an extra entry.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files) == QStringList {QStringLiteral("Save1.dat")})
        << "no temporary file is left behind";
}

} // namespace
} // namespace solo
