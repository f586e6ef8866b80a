// Saved-game files: exactly one record, read from the first 4812 bytes, written atomically.
#include "solo/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace solo {
namespace {

SaveRecord numbered()
{
    SaveRecord r;
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = std::uint8_t(i * 7);
    return r;
}

QByteArray bytesOf(const SaveRecord& r)
{
    return QByteArray(reinterpret_cast<const char*>(r.data()), qsizetype(r.size()));
}

TEST(SaveFileTest, ReadsTheFirstRecordOfAnyLongEnoughFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Save1.dat"));
    struct Case {
        const char* what;
        qsizetype size; // -1: no file
        bool reads;
    };
    const Case cases[] = {
        {"exactly one record", 4812, true},
        {"longer: the rest is ignored", 5000, true},
        {"one byte short", 4811, false},
        {"empty", 0, false},
        {"missing", -1, false},
    };
    const QByteArray record = bytesOf(numbered());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        if (c.size >= 0) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write((record + QByteArray(300, 'x')).left(c.size));
        }
        SaveRecord read {};
        read[0] = 0xEE;
        EXPECT_EQ(readSaveFile(path, read), c.reads);
        if (c.reads)
            EXPECT_EQ(read, numbered());
        else
            EXPECT_EQ(read[0], 0xEE) << "a failed read leaves the record alone";
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Save2.dat")));
    SaveRecord read {};
    EXPECT_FALSE(readSaveFile(folder.filePath(QStringLiteral("Save2.dat")), read)) << "a folder";
}

TEST(SaveFileTest, WritesOneRecordAndReportsFailure)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Save1.dat"));
    {
        QFile longer(path);
        ASSERT_TRUE(longer.open(QIODevice::WriteOnly));
        longer.write(QByteArray(6000, 'y'));
    }
    ASSERT_TRUE(writeSaveFile(path, numbered()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytesOf(numbered())) << "the old, longer file is replaced whole";

    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Save2.dat")));
    EXPECT_FALSE(writeSaveFile(folder.filePath(QStringLiteral("Save2.dat")), numbered()));
    EXPECT_FALSE(writeSaveFile(folder.filePath(QStringLiteral("missing/Save3.dat")), numbered()));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files) == QStringList {QStringLiteral("Save1.dat")})
        << "no temporary file is left behind";
}

} // namespace
} // namespace solo
