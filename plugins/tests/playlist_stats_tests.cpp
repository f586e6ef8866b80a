/*
 * Checks list reading, the totals built from it and the size text. The fixture writes real list
 * and music files into a temporary folder, which the tests pass both as program folder and as
 * current folder. The size text needs no files, so its test runs without the fixture.
 */
#include "PlaylistStats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using playlist_stats::collectStats;

class PlaylistStatsTest : public ::testing::Test {
protected:
    QString folder() const { return dir_.path() + QLatin1Char('/'); }

    void put(const QString& relative, const QByteArray& bytes) const
    {
        // Creates the parent folders first, since opening a file for writing does not create
        // "music".
        QDir().mkpath(QFileInfo(folder() + relative).path());
        QFile f(folder() + relative);
        // ASSERT_TRUE needs a void function and leaves only this one on failure; the calling test
        // runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray gb18030(const QString& text)
    {
        QStringEncoder encoder("GB18030");
        return encoder(text);
    }

private:
    // Each test gets its own fixture object, so it starts with an empty folder that is removed
    // afterwards.
    QTemporaryDir dir_;
};

TEST_F(PlaylistStatsTest, CountsEntriesSizesAndMissingFiles)
{
    put(QStringLiteral("music/一.mp3"), QByteArray(1000, 'a'));
    put(QStringLiteral("music/two.wma"), QByteArray(24, 'b'));
    const QString absolute = folder() + QStringLiteral("music/two.wma");
    // Mixes relative, absolute, missing, repeated and empty lines. The sizes add up to 1000 + 24 +
    // 1000 = 2024, and the empty fifth line is reported as missing.
    put(QStringLiteral("qavrinpath.txt"),
        gb18030(
            QStringLiteral("music/一.mp3\r\n%1\r\nmusic/gone.mp3\r\nmusic/一.mp3\r\n\r\n").arg(absolute)));
    put(QStringLiteral("qavrinname.txt"),
        gb18030(QStringLiteral("一.mp3\r\ntwo.wma\r\ngone.mp3\r\n一.mp3\r\n\r\n")));

    const auto stats = collectStats(folder(), folder());
    EXPECT_TRUE(stats.pathListFound);
    EXPECT_EQ(stats.entries, 5);
    EXPECT_EQ(stats.names, 5);
    EXPECT_EQ(stats.totalBytes, 2024); // a file listed twice counts twice
    EXPECT_EQ(stats.missing, QStringList({"music/gone.mp3", ""}));
}

TEST_F(PlaylistStatsTest, ReadsLinesAsThePlayerDoes)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // The explicit length 8 keeps the bytes after the NUL in the input, so the case shows that
    // reading stops there.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\rb\r", {"a", "b"}},
        {QByteArray("a\r\nb\0c\r\n", 8), {"a", "b"}},
        {"", {}},
        {"\xb5\xda\xc8\xfd\r\n", {"第三"}},
    };
    for (const Case& c : cases) {
        // Opening with WriteOnly truncates, so nothing of the previous case remains in list.txt.
        put(QStringLiteral("list.txt"), c.bytes);
        EXPECT_EQ(playlist_stats::readListFile(folder() + QStringLiteral("list.txt")), c.lines)
            << c.bytes.toStdString();
    }
}

TEST_F(PlaylistStatsTest, MissingListFilesGiveAnEmptyPlaylist)
{
    const auto stats = collectStats(folder(), folder());
    EXPECT_FALSE(stats.pathListFound);
    EXPECT_FALSE(stats.nameListFound);
    EXPECT_EQ(stats.entries, 0);
    EXPECT_EQ(stats.totalBytes, 0);
    EXPECT_TRUE(stats.missing.isEmpty());
}

TEST(PlaylistStatsSize, ReadsLikeAFileManager)
{
    EXPECT_EQ(playlist_stats::sizeText(0), "0 字节");
    EXPECT_EQ(playlist_stats::sizeText(1023), "1023 字节");
    EXPECT_EQ(playlist_stats::sizeText(1536), "1.5 KB");
    EXPECT_EQ(playlist_stats::sizeText(5 * 1024 * 1024), "5.0 MB");
    // The cast comes before the shift because 3 << 40 does not fit a 32-bit int.
    EXPECT_EQ(playlist_stats::sizeText(qint64(3) << 40), "3.0 TB");
}

} // namespace
