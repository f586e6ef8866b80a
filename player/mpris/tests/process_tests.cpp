// The shipped program, started as a desktop starts it, driven over the session bus with the real
// media device (into the silent sink): what a media key or playerctl does to a running tunedeck.
#include "BusClient.h"

#include "player/mpris/MprisService.h"

#include "platform/testing/TestSupport.h"

#include <QDBusObjectPath>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace player::mpris;
using mpris_test::BusClient;
using testing_support::waitUntil;

constexpr int StartBoundMs = 60000;
constexpr int PlayBoundMs = 20000;
const QStringList Tunes = {QStringLiteral("Morning Steps.mp3"), QStringLiteral("Lantern Waltz.mp3"),
    QStringLiteral("Tide Clock.wma")};
const QString HandedOver = QStringLiteral("handed over.mp3");
const QDateTime LongAgo = QDateTime(QDate(2001, 1, 1), QTime(0, 0));

class RunningPlayer : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QProcess program;
    std::unique_ptr<BusClient> client;

    QString file(const QString& name) const { return folder.filePath(name); }

    void SetUp() override
    {
        const QString dist = testing_support::distFolder();
        ASSERT_FALSE(dist.isEmpty());
        // A program folder of its own: the player writes its lists beside itself.
        ASSERT_TRUE(QFile::copy(dist + QStringLiteral("tunedeck"), file(QStringLiteral("tunedeck"))));
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("font")));
        ASSERT_TRUE(
            QFile::copy(dist + QStringLiteral("font/qavrin.ttf"), file(QStringLiteral("font/qavrin.ttf"))));
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("run")));
        QFile::setPermissions(
            file(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QByteArray paths, names;
        for (const QString& tune : Tunes) {
            ASSERT_TRUE(QFile::copy(dist + QStringLiteral("music/") + tune, file(tune)));
            paths += file(tune).toLocal8Bit() + "\r\n";
            names += tune.toLocal8Bit() + "\r\n";
        }
        // Not in the list: what a desktop widget hands over.
        ASSERT_TRUE(QFile::copy(dist + QStringLiteral("music/") + Tunes[1], file(HandedOver)));
        writeListFile("qavrinpath.txt", paths);
        writeListFile("qavrinname.txt", names);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] :
            {std::pair {"HOME", "."}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"},
                {"XDG_RUNTIME_DIR", "run"}, {"SUITE_REGISTRY_FILE", "registry.reg"}})
            environment.insert(QLatin1String(name), file(QLatin1String(value)));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("SUITE_AUDIO_SINK"), QStringLiteral("silent"));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder.path());
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(file(QStringLiteral("tunedeck")), {});
        ASSERT_TRUE(program.waitForStarted());

        client = std::make_unique<BusClient>(kServiceName);
        ASSERT_TRUE(waitUntil([&] { return client->hasOwner(kServiceName); }, StartBoundMs))
            << "the player never appeared on the bus";
    }

    void TearDown() override
    {
        client.reset();
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    void writeListFile(const char* name, const QByteArray& bytes)
    {
        QFile list(file(QLatin1String(name)));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(bytes);
        list.setFileTime(LongAgo, QFileDevice::FileModificationTime);
    }

    QString status() { return client->getPlayer(QStringLiteral("PlaybackStatus")).toString(); }
    qlonglong positionUs() { return client->getPlayer(QStringLiteral("Position")).toLongLong(); }
    QVariantMap metadata() { return mpris_test::asMap(client->getPlayer(QStringLiteral("Metadata"))); }
    bool statusBecomes(const char* expected)
    {
        return waitUntil([&] { return status() == QLatin1String(expected); }, PlayBoundMs);
    }
};

TEST_F(RunningPlayer, MediaKeysAndDesktopWidgetsDriveTheRealPlayer)
{
    // A file handed over by a desktop widget plays, and the position advances.
    const QString uri = QUrl::fromLocalFile(file(HandedOver)).toString();
    client->callPlayer(QStringLiteral("OpenUri"), {uri});
    ASSERT_TRUE(statusBecomes("Playing"));
    const qlonglong first = positionUs();
    EXPECT_TRUE(waitUntil([&] { return positionUs() > first; }, PlayBoundMs));
    const QVariantMap track = metadata();
    EXPECT_EQ(QUrl(track.value(QStringLiteral("xesam:url")).toString()).toLocalFile().toStdString(),
        file(HandedOver).toStdString());
    EXPECT_GT(track.value(QStringLiteral("mpris:length")).toLongLong(), 0);

    // The play/pause key.
    client->callPlayer(QStringLiteral("PlayPause"));
    EXPECT_TRUE(statusBecomes("Paused"));
    client->callPlayer(QStringLiteral("PlayPause"));
    EXPECT_TRUE(statusBecomes("Playing"));

    // A seek bar: the new position is announced.
    const QDBusObjectPath trackId = track.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>();
    client->callPlayer(QStringLiteral("SetPosition"), {QVariant::fromValue(trackId), 1'000'000LL});
    ASSERT_TRUE(waitUntil([&] { return !client->seeks.empty(); }, PlayBoundMs));
    // Where it landed, read after the seek: the track plays on meanwhile.
    EXPECT_GE(client->seeks.front(), 1'000'000);
    EXPECT_LT(client->seeks.front(), 5'000'000);
    EXPECT_GE(positionUs(), 1'000'000);

    // The volume applet.
    client->setPlayer(QStringLiteral("Volume"), 0.3);
    EXPECT_TRUE(waitUntil([&] { return client->getPlayer(QStringLiteral("Volume")).toDouble() == 0.3; }));

    // The next-track key plays the list's first entry, as the window's button does.
    client->callPlayer(QStringLiteral("Next"));
    EXPECT_TRUE(waitUntil(
        [&] {
            const QString url = metadata().value(QStringLiteral("xesam:url")).toString();
            return QUrl(url).toLocalFile() == file(Tunes[0]);
        },
        PlayBoundMs));
    EXPECT_EQ(status(), QStringLiteral("Playing"));

    // Quit ends the program by its close steps, which write both list files.
    client->call(kRootInterface, QStringLiteral("Quit"));
    ASSERT_TRUE(program.waitForFinished(PlayBoundMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    for (const char* list : {"qavrinpath.txt", "qavrinname.txt"})
        EXPECT_GT(QFileInfo(file(QLatin1String(list))).lastModified(), LongAgo) << list;
}

} // namespace
