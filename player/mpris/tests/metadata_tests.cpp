// What the bus publishes of a track's own tags, against a fake player whose tags the test sets:
// the keys, the title's fallback to the file name, the cover picture in the cache folder, and
// tag text that stays text.
#include "BusClient.h"
#include "FakePlayer.h"

#include "player/mpris/CoverArtCache.h"
#include "player/mpris/MprisService.h"

#include "platform/testing/TestSupport.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

using namespace player::mpris;
using mpris_test::BusClient;
using mpris_test::FakePlayer;
using platform::TrackTags;
using testing_support::waitUntil;

// The space in the name makes the percent-encoding of xesam:url visible, and the last path part is
// the title FakePlayer falls back to. The file is never opened.
const QString kFile = QStringLiteral("/music/Lantern Waltz.mp3");
const QByteArray kPicture = QByteArrayLiteral("\x89PNG\r\n\x1a\n a picture's bytes, never decoded");

// Sets an environment variable for as long as it lives.
class EnvironmentValue {
public:
    // A null value unsets the variable, while an empty one sets it to the empty string. The name
    // is kept as a pointer, so it must outlive the object, as a literal does.
    EnvironmentValue(const char* name, const QByteArray& value)
        : name_(name)
        , had_(qEnvironmentVariableIsSet(name))
        , old_(qgetenv(name))
    {
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    // Nested objects for the same variable unwind in reverse order, each putting back what it
    // found.
    ~EnvironmentValue() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Tells whether a file was replaced: content moved into place from a new file has another inode
// even when its bytes are equal. 0 means the file could not be examined, so callers rule that out
// first.
ino_t inodeOf(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Each test gets a fresh cache folder, a fake player, a published service and a client on the bus.
// Tests change player.state directly and then either read the metadata or call refresh.
class Tags : public ::testing::Test {
protected:
    QTemporaryDir cacheHome;
    std::unique_ptr<EnvironmentValue> cacheVariable;
    FakePlayer player;
    std::unique_ptr<MprisService> service;
    std::unique_ptr<BusClient> client;

    void SetUp() override
    {
        ASSERT_TRUE(cacheHome.isValid());
        // Set before the service is made, so its pictures go to the temporary folder and not to
        // the user's own cache.
        cacheVariable = std::make_unique<EnvironmentValue>("XDG_CACHE_HOME", cacheHome.path().toLocal8Bit());
        // The list of boxes is shared by the whole test program, so boxes from earlier tests are
        // cleared first.
        testing_support::messageBoxes().clear();
        service = std::make_unique<MprisService>(player.hooks());
        ASSERT_TRUE(service->publish());
        // The client calls the plain name, so no other player may hold it on the test's bus;
        // publish would then succeed under the instance name instead.
        client = std::make_unique<BusClient>(kServiceName);
    }

    // The client goes before the service it listens to. Destroying the service frees the bus name
    // for the next test, and the environment is restored last.
    void TearDown() override
    {
        client.reset();
        service.reset();
        cacheVariable.reset();
    }

    QString coverFolder() const { return cacheHome.filePath(QStringLiteral("tunedeck")); }
    // Asks over the bus, so the answer is built from player.state as it is now, with no refresh
    // needed.
    QVariantMap metadata() { return mpris_test::asMap(client->getPlayer(QStringLiteral("Metadata"))); }

    // Without an mpris:artUrl this gives an empty path.
    static QString artFile(const QVariantMap& metadata)
    {
        return QUrl(metadata.value(QStringLiteral("mpris:artUrl")).toString()).toLocalFile();
    }

    // A missing file and an empty one both give empty bytes, so this proves something only against
    // content that is not empty.
    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Adds one entry of its own to playerChanges, the marker's volume change, which tests that
    // count entries must include.
    void flushSignals() { ASSERT_TRUE(mpris_test::signalsFlushed(player, *service, *client)); }
};

TEST_F(Tags, TheFilesOwnTagsAreWhatClientsSee)
{
    player.playing(kFile, 61000);
    // In order: title, artists, album, track number, picture and the picture's type.
    player.state.tags
        = {QStringLiteral("灯笼华尔兹"), {QStringLiteral("Mei Lin"), QStringLiteral("River Band")},
            QStringLiteral("Night Walks"), 7, kPicture, QStringLiteral("image/png")};
    const QVariantMap shown = metadata();
    EXPECT_EQ(shown.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("灯笼华尔兹"));
    EXPECT_EQ(shown.value(QStringLiteral("xesam:artist")).toStringList(),
        (QStringList {QStringLiteral("Mei Lin"), QStringLiteral("River Band")}));
    EXPECT_EQ(shown.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("Night Walks"));
    // The type is checked as well as the number, because the tags hold an unsigned value and
    // clients expect a signed one.
    EXPECT_EQ(shown.value(QStringLiteral("xesam:trackNumber")).metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(shown.value(QStringLiteral("xesam:trackNumber")).toInt(), 7);
    // What was published before stays as it was.
    EXPECT_EQ(shown.value(QStringLiteral("mpris:length")).toLongLong(), 61'000'000);
    EXPECT_EQ(shown.value(QStringLiteral("xesam:url")).toString(),
        QStringLiteral("file:///music/Lantern%20Waltz.mp3"));
    EXPECT_FALSE(shown.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path().isEmpty());

    // The picture, in the user's cache folder, byte for byte.
    const QString art = artFile(shown);
    EXPECT_EQ(QFileInfo(art).absolutePath(), coverFolder());
    // The ending follows the declared type, image/png here.
    EXPECT_TRUE(art.endsWith(QLatin1String(".png"))) << art.toStdString();
    EXPECT_EQ(contentOf(art), kPicture);
}

TEST_F(Tags, WhatTheTagsLackIsTheFileNameOrLeftOut)
{
    struct Case {
        const char* name;
        TrackTags tags;
        QString title;
        QStringList keys; // beyond mpris:trackid, mpris:length, xesam:title and xesam:url
    };
    const Case cases[] = {
        {"no tags", {}, QStringLiteral("Lantern Waltz.mp3"), {}},
        {"an artist only", {{}, {QStringLiteral("Mei Lin")}, {}, 0, {}, {}},
            QStringLiteral("Lantern Waltz.mp3"), {"xesam:artist"}},
        {"a title and a track number", {QStringLiteral("Waltz"), {}, {}, 4, {}, {}}, QStringLiteral("Waltz"),
            {"xesam:trackNumber"}},
        {"an album and a picture of a type we do not name",
            {{}, {}, QStringLiteral("Walks"), 0, kPicture, {}}, QStringLiteral("Lantern Waltz.mp3"),
            {"mpris:artUrl", "xesam:album"}},
    };
    player.playing(kFile, 61000);
    for (const Case& c : cases) {
        // The file stays the same throughout, so a key left over from an earlier case would show
        // up as a difference.
        player.state.tags = c.tags;
        const QVariantMap shown = metadata();
        QStringList expected
            = QStringList {"mpris:length", "mpris:trackid", "xesam:title", "xesam:url"} + c.keys;
        // QVariantMap hands out its keys sorted, so the expected list is sorted to match. The last
        // case becomes mpris:artUrl, mpris:length, mpris:trackid, xesam:album, xesam:title,
        // xesam:url.
        expected.sort();
        EXPECT_EQ(shown.keys(), expected) << c.name;
        EXPECT_EQ(shown.value(QStringLiteral("xesam:title")).toString(), c.title) << c.name;
    }
    // Without a file there is nothing to show, tags or not.
    player.state = {};
    // The title alone must not bring back any key: trackMetadata returns before it looks at the
    // tags when the file name is empty.
    player.state.tags.title = QStringLiteral("left over");
    EXPECT_TRUE(metadata().isEmpty());
}

TEST_F(Tags, TagsThatArriveLaterAreAnnounced)
{
    player.playing(kFile, 61000);
    service->refresh();
    // The state announced at publish had no track, so status, abilities and metadata all change
    // here and still arrive as a single signal.
    ASSERT_TRUE(waitUntil([&] { return client->playerChanges.size() == 1; }));
    const QVariantMap first = mpris_test::asMap(client->playerChanges[0].value(QStringLiteral("Metadata")));
    EXPECT_EQ(first.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Lantern Waltz.mp3"));

    // The device reads the title first and the picture later, as the stream goes by.
    player.state.tags.title = QStringLiteral("Waltz");
    service->refresh();
    player.state.tags.cover = kPicture;
    player.state.tags.coverType = QStringLiteral("image/png");
    // No waiting between the two refreshes: signals from one sender arrive in order, so entry 1
    // carries the title and entry 2 the picture.
    service->refresh();
    ASSERT_TRUE(waitUntil([&] { return client->playerChanges.size() == 3; }));
    // Mode and volume did not move, so Metadata must be the only key.
    for (size_t i : {1u, 2u})
        EXPECT_EQ(client->playerChanges[i].keys(), QStringList {"Metadata"}) << i;
    const QVariantMap titled = mpris_test::asMap(client->playerChanges[1].value(QStringLiteral("Metadata")));
    EXPECT_EQ(titled.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Waltz"));
    EXPECT_FALSE(titled.contains(QStringLiteral("mpris:artUrl")));
    const QVariantMap pictured
        = mpris_test::asMap(client->playerChanges[2].value(QStringLiteral("Metadata")));
    EXPECT_EQ(contentOf(artFile(pictured)), kPicture);
    // Still the same track.
    EXPECT_EQ(pictured.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
        first.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path());

    // The same tags again (a copy, as the device hands them out) are no news.
    player.state.tags = TrackTags(player.state.tags);
    // A separate buffer with equal bytes, so the comparison has to look at the content and cannot
    // rely on shared data.
    player.state.tags.cover = QByteArray(kPicture.constData(), kPicture.size());
    service->refresh();
    flushSignals();
    // Three announcements from before plus the marker of flushSignals; a needless signal would
    // make it five.
    EXPECT_EQ(client->playerChanges.size(), 4u);
}

TEST_F(Tags, ThePictureIsWrittenOnceAndNamedByItsBytes)
{
    player.playing(kFile, 61000);
    player.state.tags = {QStringLiteral("A"), {}, {}, 0, kPicture, QStringLiteral("image/png")};
    const QString art = artFile(metadata());
    const ino_t written = inodeOf(art);
    ASSERT_NE(written, 0u);

    // Another track of the same album, and the same track in a player started afresh: the same file,
    // not written again (a write would put a new file in its place).
    player.playing(QStringLiteral("/music/Tide Clock.mp3"), 30000);
    // The copied buffer again rules out a match by shared data. The service still remembers this
    // picture, so it returns the address without going to the cache.
    player.state.tags = {QStringLiteral("B"), {}, {}, 0, QByteArray(kPicture.constData(), kPicture.size()),
        QStringLiteral("image/png")};
    EXPECT_EQ(artFile(metadata()), art);
    // A new service remembers no picture, so this one does go through the cache and must find the
    // file already there. It is never published, as metadataFor works without a bus.
    MprisService restarted(player.hooks());
    EXPECT_EQ(QUrl(restarted.metadataFor(player.state).value(QStringLiteral("mpris:artUrl")).toString())
                  .toLocalFile(),
        art);
    EXPECT_EQ(inodeOf(art), written);

    // Another picture is another file; the folder holds the two pictures and nothing else.
    player.state.tags.cover = kPicture + "another";
    player.state.tags.coverType = QStringLiteral("image/jpeg");
    const QString other = artFile(metadata());
    EXPECT_NE(other, art);
    EXPECT_TRUE(other.endsWith(QLatin1String(".jpg"))) << other.toStdString();
    EXPECT_EQ(contentOf(other), kPicture + "another");
    // Hidden files are counted too, so a temporary file left behind by a write would be noticed.
    EXPECT_EQ(QDir(coverFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(Tags, APictureThatCannotBeStoredIsLeftOutWithoutAWord)
{
    // The cache home is a file, so no folder can be made under it.
    QFile blocker(cacheHome.filePath(QStringLiteral("not a folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Must come before the local service below, which is to look for its cache under the blocking
    // file. The fixture's value returns when this goes out of scope.
    EnvironmentValue blocked("XDG_CACHE_HOME", blocker.fileName().toLocal8Bit());
    // Hides the fixture's service of the same name; metadata() further down still asks the
    // fixture's one over the bus.
    MprisService service(player.hooks());
    player.playing(kFile, 61000);
    player.state.tags = {QStringLiteral("Waltz"), {}, {}, 0, kPicture, QStringLiteral("image/png")};
    const QVariantMap shown = service.metadataFor(player.state);
    EXPECT_FALSE(shown.contains(QStringLiteral("mpris:artUrl")));
    // The failure costs only the picture; the other tags are published as usual.
    EXPECT_EQ(shown.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Waltz"));
    EXPECT_TRUE(testing_support::messageBoxes().shown.empty());
    // Positive control: the same picture with a cache to go to is published.
    EXPECT_TRUE(metadata().contains(QStringLiteral("mpris:artUrl")));
}

TEST_F(Tags, TagTextIsPublishedAsTextAndChangesNothingElse)
{
    player.playing(kFile, 61000);
    // Taken before the tags are set, as the reference for the keys that tags must not influence.
    const QVariantMap plain = metadata();
    // Text that looks like an address, a relative path, control characters, markup and shell or
    // format syntax, with 20000 more characters at the end so that any shortening would show too.
    const TrackTags hostile {QStringLiteral("file:///etc/passwd"),
        {QStringLiteral("../../../tmp/x"), QStringLiteral("line\nbreak\ttab\u202Eevil")},
        QStringLiteral("<b>bold</b> \"quoted\" '; rm -rf ~ %s %n $(id)") + QString(20000, QLatin1Char('x')),
        1, {}, QStringLiteral("image/png")};
    player.state.tags = hostile;
    const QVariantMap shown = metadata();
    EXPECT_EQ(shown.value(QStringLiteral("xesam:title")).toString(), hostile.title);
    EXPECT_EQ(shown.value(QStringLiteral("xesam:artist")).toStringList(), hostile.artists);
    EXPECT_EQ(shown.value(QStringLiteral("xesam:album")).toString(), hostile.album);
    // Length and address come from the player and the id from the file name, so none of them may
    // follow the tags.
    for (const char* key : {"mpris:trackid", "mpris:length", "xesam:url"})
        EXPECT_EQ(shown.value(QLatin1String(key)), plain.value(QLatin1String(key))) << key;
    // A declared type without a picture is no picture: nothing is written anywhere.
    EXPECT_FALSE(shown.contains(QStringLiteral("mpris:artUrl")));
    // Holds because artUrlFor returns on an empty picture before it reaches the cache.
    EXPECT_FALSE(QFileInfo::exists(coverFolder()));
}

// Uses no fixture, player or bus: only the two environment variables decide the result.
TEST(CoverFolder, FollowsTheCacheHomeOrTheHomeFolder)
{
    QTemporaryDir home;
    // HOME points to a temporary folder, so the expected fallback paths are known and do not
    // depend on who runs the test.
    EnvironmentValue homeVariable("HOME", home.path().toLocal8Bit());
    struct Case {
        QByteArray cacheHome; // null: unset
        QString expected;
    };
    const Case cases[] = {
        {"/var/cache/someone", QStringLiteral("/var/cache/someone/tunedeck")},
        {QByteArray(), home.path() + QStringLiteral("/.cache/tunedeck")},
        {"", home.path() + QStringLiteral("/.cache/tunedeck")},
        {"relative/cache", home.path() + QStringLiteral("/.cache/tunedeck")}, // only absolute paths count
    };
    for (const Case& c : cases) {
        // Lives for one round of the loop, so each case starts from the variable's original value.
        // The null case removes the variable, and the empty case sets it to nothing; both must
        // fall back to HOME.
        EnvironmentValue cacheHome("XDG_CACHE_HOME", c.cacheHome);
        // Only the path is compared, so the folders named in the cases need not exist.
        EXPECT_EQ(CoverArtCache::defaultFolder(), c.expected) << c.cacheHome.constData();
    }
}

} // namespace
