/*
 * Publishes the player on the session bus and turns bus requests into calls on the hooks. Requests
 * that change something go through runLater, which queues the command and then calls refresh;
 * refresh compares the current state with announced_, the last state clients were told, and sends
 * the differences as one signal. publish must succeed before refresh sends anything, since both it
 * and the destructor check published. Track ids and cover addresses are remembered between calls,
 * so repeated reads of the same file and picture give the same values.
 */
#include "player/mpris/MprisService.h"

#include "player/mpris/MprisAdaptors.h"

#include "platform/core/Application.h"
#include "platform/core/Error.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace player::mpris {

using platform::MediaMode;

namespace {
const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

// An unset hook is skipped, because calling an empty std::function would throw
// std::bad_function_call.
template<typename F, typename... Args> void callIfSet(const F& f, Args&&... args)
{
    if (f)
        f(std::forward<Args>(args)...);
}
} // namespace

QString playbackStatus(MediaMode mode)
{
    switch (mode) {
    case MediaMode::Playing:
        return QStringLiteral("Playing");
    case MediaMode::Paused:
        return QStringLiteral("Paused");
    default:
        return QStringLiteral("Stopped");
    }
}

QVariantMap trackMetadata(const PlayerState& state, const QString& trackId, const QString& artUrl)
{
    QVariantMap metadata;
    if (state.file.isEmpty())
        return metadata;
    metadata.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId)));
    // Milliseconds become the microseconds of mpris:length: 61000 ms is published as 61000000. The
    // cast comes first, so the product is 64-bit.
    if (state.lengthMs > 0)
        metadata.insert(QStringLiteral("mpris:length"), qlonglong(state.lengthMs) * 1000);
    // Tags are the file's text: published as text, never taken for names or paths.
    const platform::TrackTags& tags = state.tags;
    metadata.insert(QStringLiteral("xesam:title"), tags.title.isEmpty() ? state.title : tags.title);
    if (!tags.artists.isEmpty())
        metadata.insert(QStringLiteral("xesam:artist"), tags.artists);
    if (!tags.album.isEmpty())
        metadata.insert(QStringLiteral("xesam:album"), tags.album);
    // The tag holds an unsigned number and the bus gets an int, so larger values are capped at the
    // int maximum instead of turning negative. Zero means no number and leaves the key out.
    if (tags.trackNumber > 0)
        metadata.insert(QStringLiteral("xesam:trackNumber"),
            int(std::min<unsigned>(tags.trackNumber, std::numeric_limits<int>::max())));
    if (!artUrl.isEmpty())
        metadata.insert(QStringLiteral("mpris:artUrl"), artUrl);
    // A relative name (the demo playlist's) is opened against the current folder.
    const QUrl url = QUrl::fromLocalFile(QDir::current().absoluteFilePath(state.file));
    metadata.insert(QStringLiteral("xesam:url"), url.toString(QUrl::FullyEncoded));
    return metadata;
}

// bus_ starts as an unconnected placeholder, since QDBusConnection has no default constructor;
// publish replaces it. The adaptors are children of this object, which owns and deletes them, and
// they must exist before registerObject exports them.
MprisService::MprisService(MprisHooks hooks, QObject* parent)
    : QObject(parent)
    , hooks_(std::move(hooks))
    , playerAdaptor_(nullptr)
    , bus_(QString())
{
    new RootAdaptor(this);
    playerAdaptor_ = new PlayerAdaptor(this);
}

MprisService::~MprisService()
{
    if (!published())
        return;
    bus_.unregisterObject(kObjectPath);
    bus_.unregisterService(serviceName_);
}

bool MprisService::publish(QDBusConnection bus)
{
    if (published() || !bus.isConnected())
        return false;
    // The object is registered before the name, so a client that reacts to the name appearing
    // already finds something to call. If no name can be had, the object is taken off again.
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors))
        return false;
    // A second player leaves the plain name to the first, as the MPRIS naming rule asks.
    const QString instanceName
        = kServiceName + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
    for (const QString& name : {kServiceName, instanceName}) {
        if (bus.registerService(name)) {
            bus_ = bus;
            serviceName_ = name;
            // Clients that connect now read the properties themselves, so the first refresh
            // reports only what changes after this point.
            announced_ = currentState();
            return true;
        }
    }
    bus.unregisterObject(kObjectPath);
    return false;
}

PlayerState MprisService::currentState() const
{
    return hooks_.state ? hooks_.state() : PlayerState {};
}

qint64 MprisService::currentPositionMs() const
{
    return hooks_.positionMs ? hooks_.positionMs() : 0;
}

// Advances the counter as a side effect, so the id depends on the files seen so far: A, A, B, A
// gives tracks 1, 1, 2 and 3. An empty file also counts as a change, and opening A again after it
// gives a new id.
QString MprisService::trackIdFor(const PlayerState& state)
{
    // A new file is a new track; the same file loaded again (next at the end of the list) is not.
    if (state.file != trackFile_) {
        trackFile_ = state.file;
        ++trackNumber_;
    }
    return state.file.isEmpty() ? kNoTrack : QStringLiteral("/org/tunedeck/track/%1").arg(trackNumber_);
}

void MprisService::refresh()
{
    if (!published())
        return;
    const PlayerState now = currentState();
    if (now == announced_)
        return;
    const PlayerState& was = announced_;
    QVariantMap changed;
    // The published words are compared, not the modes: going from NoMode to a stopped device stays
    // "Stopped" and sends no PlaybackStatus, though CanPlay and CanPause do change.
    if (playbackStatus(now.mode) != playbackStatus(was.mode))
        changed.insert(QStringLiteral("PlaybackStatus"), playbackStatus(now.mode));
    const bool hasTrack = now.mode != MediaMode::NoMode;
    if (hasTrack != (was.mode != MediaMode::NoMode)) {
        changed.insert(QStringLiteral("CanPlay"), hasTrack);
        changed.insert(QStringLiteral("CanPause"), hasTrack);
    }
    const bool canSeek = now.mode == MediaMode::Playing;
    if (canSeek != (was.mode == MediaMode::Playing))
        changed.insert(QStringLiteral("CanSeek"), canSeek);
    if (now.file != was.file || now.title != was.title || now.lengthMs != was.lengthMs
        || now.tags != was.tags)
        changed.insert(QStringLiteral("Metadata"), metadataFor(now));
    if (now.volume != was.volume)
        changed.insert(QStringLiteral("Volume"), now.volume / 100.0);
    // was refers to announced_, so this assignment must come after the last comparison.
    announced_ = now;
    if (!changed.isEmpty())
        emitPropertiesChanged(kPlayerInterface, changed);
}

QVariantMap MprisService::metadataFor(const PlayerState& state)
{
    return trackMetadata(state, trackIdFor(state), state.file.isEmpty() ? QString() : artUrlFor(state.tags));
}

QString MprisService::artUrlFor(const platform::TrackTags& tags)
{
    // The remembered picture is kept here, so a track without a cover between two with the same
    // one causes no second store.
    if (tags.cover.isEmpty())
        return {};
    if (platform::sameBytes(tags.cover, coverStored_))
        return artUrl_;
    // Remembered before the attempt, so a picture that cannot be stored is not tried again at each
    // refresh; artUrl_ stays empty until a different picture comes.
    coverStored_ = tags.cover;
    try {
        artUrl_ = QUrl::fromLocalFile(covers_.store(tags.cover, tags.coverType)).toString(QUrl::FullyEncoded);
    } catch (const platform::Error&) {
        // A picture is a nicety for desktop widgets: without a cache to put it in they show none,
        // and the player says nothing about it, as it says nothing when there is no bus.
        artUrl_.clear();
    }
    return artUrl_;
}

void MprisService::emitPropertiesChanged(const QString& interface, const QVariantMap& changed)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    signal << interface << changed << QStringList();
    bus_.send(signal);
}

void MprisService::runLater(std::function<void()> command)
{
    if (!command)
        return;
    // With this as the context object, Qt drops the queued call if the service is destroyed first.
    // The command itself may also destroy the service, as quitting can, hence the guarded pointer
    // before refresh.
    QMetaObject::invokeMethod(
        this,
        [this, command = std::move(command)] {
            QPointer<MprisService> alive(this);
            platform::reportErrors(command);
            if (alive)
                refresh();
        },
        Qt::QueuedConnection);
}

void MprisService::seekBy(qint64 offsetUs)
{
    runLater([this, offsetUs] {
        // State and position are read when the command runs, not when it is queued, so two quick
        // seeks of 5 s add up to 10 s.
        const PlayerState state = currentState();
        if (state.mode != MediaMode::Playing)
            return; // the position bar seeks only while playing
        // At 10000 ms, an offset of -15000000 µs gives -5000, which becomes 0. A target equal to
        // the length still seeks; only one beyond it moves to the next track.
        const qint64 target = std::max<qint64>(0, currentPositionMs() + offsetUs / 1000);
        if (target > state.lengthMs) {
            callIfSet(hooks_.next); // past the end is the next track
            return;
        }
        callIfSet(hooks_.seekTo, target);
        // Reports the position read back rather than the target, since the hook may ignore the
        // seek. If the hook throws, this line is not reached.
        emit playerAdaptor_->Seeked(qlonglong(currentPositionMs()) * 1000);
    });
}

void MprisService::setPosition(const QString& trackId, qint64 positionUs)
{
    runLater([this, trackId, positionUs] {
        const PlayerState state = currentState();
        // A client that saw another track asks for a place in that one.
        if (state.mode != MediaMode::Playing || trackId != trackIdFor(state))
            return;
        // Unlike seekBy, a place outside the track is ignored, neither clamped nor turned into a
        // move to the next track.
        if (positionUs < 0 || positionUs / 1000 > state.lengthMs)
            return;
        callIfSet(hooks_.seekTo, positionUs / 1000);
        emit playerAdaptor_->Seeked(qlonglong(currentPositionMs()) * 1000);
    });
}

} // namespace player::mpris
