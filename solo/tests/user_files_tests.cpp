// Where bricksolo keeps what each user changes. An installed program folder (the marker file is
// there) keeps each user's game.ini and saved games in that user's own folders, starting from the
// game.ini it ships; a portable one keeps game.ini in the program folder and the saved games in
// the current folder.
#include "platform/testing/TestSupport.h"
#include "platform/userfiles/UserFiles.h"
#include "solo/GameTexts.h"
#include "solo/SaveFile.h"
#include "solo/SoloWindow.h"
#include "solo/tests/support/SoloWindowFixture.h"
#include "solo/tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace solo {
namespace {

using testing_support::messageBoxes;

constexpr int LeftOnA = 0x41;

class SoloUserPlaces : public testing::SoloWindowFixture {
protected:
    QTemporaryDir homes;
    QTemporaryDir current;
    QString previous = QDir::currentPath();

    void SetUp() override { ASSERT_TRUE(QDir::setCurrent(current.path())); }
    void TearDown() override
    {
        SoloWindowFixture::TearDown();
        QDir::setCurrent(previous);
    }

    // Each user has a home of their own and no XDG variables: the folders below that home.
    QString homeOf(const char* user) const { return homes.filePath(QLatin1String(user)); }
    QString dataOf(const char* user) const
    {
        return homeOf(user) + QStringLiteral("/.local/share/tunedeck/");
    }
    QString configOf(const char* user) const { return homeOf(user) + QStringLiteral("/.config/tunedeck/"); }

    void startAs(const char* user)
    {
        BricksoloOptions options;
        options.environment = platform::UserEnvironment {homeOf(user), QString(), QString()};
        makeWindow(std::move(options));
    }
    void markInstalled() const { testing::writeFile(path(platform::kInstalledMarker), "installed\n"); }
    static QStringList entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    QString slotError(const char* fileName) const
    {
        try {
            solo->savedGames().load(QLatin1String(fileName));
        } catch (const SaveFileError& e) {
            return e.text();
        }
        return {};
    }
};

// Two users of one installed copy: each starts from the shipped game.ini; keys one sets and
// games one saves never reach the other, the program folder or the current folder.
TEST_F(SoloUserPlaces, TwoUsersOfAnInstalledCopyKeepTheirOwnSettingsAndSavedGames)
{
    markInstalled();
    // Music that plays, so that no start has anything to say about it.
    testing::writeTone(path("theme.wav"), 0.1);
    const QByteArray shipped
        = "[Setting]\r\nSoundOpen=0\r\nDefaultMusic=" + QFile::encodeName(path("theme.wav")) + "\r\n";
    testing::writeFile(path("game.ini"), shipped);
    const QStringList shippedEntries = entries(programFolder());

    startAs("alice");
    EXPECT_FALSE(solo->settings().soundEffects) << "the shipped game.ini";
    KeyBindings keys;
    keys.left = LeftOnA;
    solo->playOptions().setKeys(keys);
    ASSERT_NO_THROW(solo->savedGames().save(QStringLiteral("Save1.dat")));
    EXPECT_EQ(QFileInfo(dataOf("alice") + QStringLiteral("Save1.dat")).size(), qint64(SaveRecordSize));
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(testing::fileBytes(configOf("alice") + QStringLiteral("game.ini")).contains("LeftKey=65"));

    startAs("bob");
    EXPECT_FALSE(solo->settings().soundEffects);
    EXPECT_EQ(solo->playOptions().keys(), KeyBindings {}) << "alice's keys reached bob";
    const QString missing = slotError("Save1.dat");
    EXPECT_TRUE(missing.contains(dataOf("bob") + QStringLiteral("Save1.dat"))) << missing.toStdString();
    EXPECT_TRUE(window->close());

    startAs("alice");
    EXPECT_EQ(solo->playOptions().keys().left, LeftOnA);
    EXPECT_EQ(slotError("Save1.dat"), QString());

    EXPECT_EQ(entries(programFolder()), shippedEntries) << "nothing was written into the program folder";
    EXPECT_EQ(testing::fileBytes(path("game.ini")), shipped);
    EXPECT_EQ(entries(current.path()), QStringList {}) << "nothing was written into the current folder";
    for (const auto& box : messageBoxes().shown)
        ADD_FAILURE() << box.text.toStdString();
}

// Without the marker: game.ini in the program folder, saved games in the current folder, shared
// by everyone, and nothing in anybody's home.
TEST_F(SoloUserPlaces, APortableFolderKeepsGameIniAndSavedGamesWhereTheyWere)
{
    startAs("alice");
    KeyBindings keys;
    keys.left = LeftOnA;
    solo->playOptions().setKeys(keys);
    ASSERT_NO_THROW(solo->savedGames().save(QStringLiteral("Save1.dat")));
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(QFileInfo::exists(current.filePath(QStringLiteral("Save1.dat"))));
    EXPECT_TRUE(testing::fileBytes(path("game.ini")).contains("LeftKey=65"));

    startAs("bob");
    EXPECT_EQ(solo->playOptions().keys().left, LeftOnA);
    EXPECT_EQ(slotError("Save1.dat"), QString());
    // The missing slot's box names the file as the game always has: relative to the current folder.
    const QString missing = slotError("Save2.dat");
    EXPECT_TRUE(missing.contains(QString::fromUtf8(texts::SaveMissingPrefix) + QStringLiteral("Save2.dat")))
        << missing.toStdString();
    EXPECT_EQ(entries(homes.path()), QStringList {});
}

// A saved-games folder that cannot be made is the slot's own failure, with the reason kept.
TEST_F(SoloUserPlaces, AnInstalledCopyThatCannotMakeTheSavedGamesFolderFailsTheSlot)
{
    markInstalled();
    testing::writeFile(homeOf("carol"), "a file where the home should be");
    startAs("carol");
    try {
        solo->savedGames().save(QStringLiteral("Save1.dat"));
        ADD_FAILURE() << "the save went through";
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.text(), QString::fromUtf8(texts::SaveFailed));
        EXPECT_TRUE(e.cause().contains(QStringLiteral("XDG_DATA_HOME"))) << e.cause().toStdString();
    }
}

} // namespace
} // namespace solo
