// The shipped demo playlist names its tunes relative to the program folder: it must play with the
// real device whatever the current folder, and come back out of the close steps as it went in.
#include "PlayerFixture.h"

#include "player/MediaControl.h"

#include "platform/core/Application.h"

#include <QDir>

namespace {

using player_test::PlayerFixture;

class DemoList : public PlayerFixture {
protected:
    QString savedCurrent = QDir::currentPath();

    void TearDown() override
    {
        QDir::setCurrent(savedCurrent);
        PlayerFixture::TearDown();
    }

    // The demo list and tunes of the assembled program folder, copied into this test's own.
    void copyDemoFrom(const QString& dist)
    {
        ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("music")));
        const QStringList tunes = QDir(dist + QStringLiteral("music")).entryList(QDir::Files);
        ASSERT_FALSE(tunes.isEmpty());
        for (const QString& tune : tunes)
            ASSERT_TRUE(QFile::copy(
                dist + QStringLiteral("music/") + tune, programFolder() + QStringLiteral("music/") + tune));
        for (const char* list : {player::kPathListFile, player::kNameListFile})
            ASSERT_TRUE(QFile::copy(dist + QLatin1String(list), programFolder() + QLatin1String(list)));
    }
};

TEST_F(DemoList, PlaysFromAnotherCurrentFolderAndIsWrittenBackUnchanged)
{
    const QString dist = testing_support::distFolder();
    ASSERT_FALSE(dist.isEmpty());
    copyDemoFrom(dist);
    const QByteArray shipped = programFile(player::kPathListFile);
    ASSERT_FALSE(shipped.startsWith('/')) << "the shipped list holds relative paths";
    ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("tracks"))));

    auto deck = makePlayer();
    const int count = deck->playlist().paths.count();
    ASSERT_EQ(count, 3);
    for (int row = 0; row < count; ++row) {
        SCOPED_TRACE(row);
        deck->playlist().selectByUser(row);
        platform::reportErrors([&] { deck->transport().playSelected(); });
        EXPECT_EQ(deck->media().Mode(), player::MediaMode::Playing);
        EXPECT_TRUE(deck->playlist().paths.item(row).startsWith(programFolder()));
    }
    EXPECT_EQ(errorTexts(), QStringList {});

    deck->window().show();
    deck->window().close();
    EXPECT_EQ(programFile(player::kPathListFile), shipped);
}

} // namespace
