// The whole player with the real media device (into the silent sink) playing tagged and untagged
// files it made itself: clients on the bus see each file's own tags, the window keeps its names.
#include "BusClient.h"
#include "PlayerOnBus.h"

#include "player/tests/PlayerFixture.h"

#include "player/CheckListView.h"
#include "player/PlaybackTimers.h"
#include "player/PlayerWindow.h"
#include "player/Transport.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/media/tests/MediaFiles.h"
#include "platform/media/tests/TaggedFiles.h"
#include "platform/timer/Timer.h"

#include <QFile>
#include <QUrl>
#include <algorithm>

namespace {

using namespace player::mpris;
using mpris_test::BusClient;
using mpris_test::playerOnTheBus;
using platform::TrackTags;
using testing_support::waitUntil;

constexpr int PlayBoundMs = 20000;

struct Track {
    const char* file; // also the name the list shows
    const char* encoderChain; // null: left untagged
    TrackTags tags;
};

class TaggedPlayerOnTheBus : public player_test::PlayerFixture {
public:
    // Encoded once for every test here.
    static void SetUpTestSuite()
    {
        if (media)
            return;
        media = new QTemporaryDir();
        ASSERT_TRUE(media->isValid());
        const QString wave = media->filePath(QStringLiteral("tone.wav"));
        media_files::writeWave(wave, 4.0, 440);
        encodedOk = true;
        for (const Track& track : tracks()) {
            const QString out = media->filePath(QLatin1String(track.file));
            encodedOk = encodedOk
                && (track.encoderChain ? media_files::encodeTagged(wave, out, track.encoderChain, track.tags)
                                       : media_files::encode(wave, out, "lamemp3enc"));
        }
    }

    static const std::vector<Track>& tracks()
    {
        static const std::vector<Track> list = {
            {"01 lantern.mp3", "lamemp3enc ! id3v2mux name=tagger",
                {QStringLiteral("灯笼华尔兹"), {QStringLiteral("Mei Lin")}, QStringLiteral("Night Walks"), 1,
                    media_files::drawnPng(32), QStringLiteral("image/png")}},
            {"02 tide.wma", "avenc_wmav2 ! asfmux name=tagger",
                {QStringLiteral("Tide Clock"), {QStringLiteral("Harbour Band")}, QStringLiteral("Tides"), 2,
                    {}, {}}},
            {"03 untagged tone.mp3", nullptr, {}},
        };
        return list;
    }

    static inline QTemporaryDir* media = nullptr;
    static inline bool encodedOk = false;

protected:
    std::unique_ptr<player::Tunedeck> deck;
    std::unique_ptr<BusClient> client;
    QByteArray oldCacheHome;
    QStringList paths;
    QStringList names;

    void SetUp() override
    {
        ASSERT_TRUE(encodedOk) << "encoding the tagged test media failed";
        PlayerFixture::SetUp();
        oldCacheHome = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", path(QStringLiteral("cache")).toLocal8Bit());
        QByteArray pathList, nameList;
        for (const Track& track : tracks()) {
            paths << media->filePath(QLatin1String(track.file));
            names << QLatin1String(track.file);
            pathList += paths.last().toLocal8Bit() + "\r\n";
            nameList += QByteArray(track.file) + "\r\n";
        }
        writeProgramFile(player::kPathListFile, pathList);
        writeProgramFile(player::kNameListFile, nameList);
        // The real device. The test moves from track to track itself, and no tick refreshes what
        // clients know: they hear of a track's tags because the tags arrived.
        deck = playerOnTheBus(options(), false);
        ASSERT_TRUE(deck->busService());
        client = std::make_unique<BusClient>(kServiceName);
    }

    void TearDown() override
    {
        client.reset();
        deck.reset();
        qputenv("XDG_CACHE_HOME", oldCacheHome);
    }

    QVariantMap metadata() { return mpris_test::asMap(client->getPlayer(QStringLiteral("Metadata"))); }

    // Whether a PropertiesChanged signal announced this track under this title.
    bool told(const QString& url, const QString& title) const
    {
        return std::any_of(
            client->playerChanges.begin(), client->playerChanges.end(), [&](const QVariantMap& change) {
                const QVariantMap metadata = mpris_test::asMap(change.value(QStringLiteral("Metadata")));
                return metadata.value(QStringLiteral("xesam:url")).toString() == url
                    && metadata.value(QStringLiteral("xesam:title")).toString() == title;
            });
    }

    QStringList shownNames() const
    {
        QStringList shown;
        const QAbstractItemModel* model = deck->window().playlistView->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->data(model->index(row, 0), Qt::DisplayRole).toString();
        return shown;
    }
};

TEST_F(TaggedPlayerOnTheBus, EachTrackShowsItsOwnTagsOnTheBusWhileTheWindowKeepsItsNames)
{
    for (size_t i = 0; i < tracks().size(); ++i) {
        const Track& track = tracks()[i];
        const TrackTags& tags = track.tags;
        // A double-click on the entry, which also puts its name in the banner.
        player::CheckListView& view = *deck->window().playlistView;
        view.onUserSelect(int(i));
        view.onDoubleClick();
        const QString url = QUrl::fromLocalFile(paths[int(i)]).toString(QUrl::FullyEncoded);
        // The title clients see: the file's own, or the name the list shows.
        const QString title = tags.title.isEmpty() ? names[int(i)] : tags.title;
        ASSERT_TRUE(waitUntil(
            [&] {
                const QVariantMap shown = metadata();
                return shown.value(QStringLiteral("xesam:url")).toString() == url
                    && shown.value(QStringLiteral("xesam:title")).toString() == title;
            },
            PlayBoundMs))
            << track.file << ": " << metadata().value(QStringLiteral("xesam:title")).toString().toStdString();
        // Clients were told, not only answered when they asked; with no tick running, only the
        // tags' arrival tells them.
        if (!tags.isEmpty()) {
            ASSERT_TRUE(waitUntil([&] { return told(url, title); }, PlayBoundMs)) << track.file;
        }

        const QVariantMap shown = metadata();
        EXPECT_EQ(shown.value(QStringLiteral("xesam:artist")).toStringList(), tags.artists) << track.file;
        EXPECT_EQ(shown.value(QStringLiteral("xesam:album")).toString(), tags.album) << track.file;
        EXPECT_EQ(shown.value(QStringLiteral("xesam:trackNumber")).toInt(), int(tags.trackNumber))
            << track.file;
        EXPECT_EQ(shown.contains(QStringLiteral("mpris:artUrl")), !tags.cover.isEmpty()) << track.file;
        if (!tags.cover.isEmpty()) {
            QFile art(QUrl(shown.value(QStringLiteral("mpris:artUrl")).toString()).toLocalFile());
            ASSERT_TRUE(art.open(QIODevice::ReadOnly)) << art.fileName().toStdString();
            EXPECT_TRUE(art.readAll() == tags.cover) << track.file;
            EXPECT_TRUE(art.fileName().startsWith(path(QStringLiteral("cache/tunedeck/"))))
                << art.fileName().toStdString();
        }

        // The window is as it would be without tags: the banner and the list show the names.
        EXPECT_EQ(deck->window().banner->text(), player::kBannerPrefix + player::bannerTitle(paths[int(i)]))
            << track.file;
        EXPECT_EQ(deck->playlist().names.items(), names);
        EXPECT_EQ(shownNames(), names);
        EXPECT_EQ(deck->window().windowTitle(), QStringLiteral("Vesk-orbiplay 8.0 build 0112"));
    }
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(QLatin1Char('\n')).toStdString();
}

} // namespace
