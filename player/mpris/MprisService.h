#pragma once
// The player on the user's session bus as an MPRIS media player (org.mpris.MediaPlayer2 and
// org.mpris.MediaPlayer2.Player at /org/mpris/MediaPlayer2): media keys, desktop widgets and
// playerctl reach the window's own handlers through MprisHooks.
//
// Commands from the bus are answered at once and run afterwards from the event loop, like a
// click: a handler that shows an error box or runs a nested loop never keeps a client waiting.
// Clients learn about changes from refresh(): after each command from the bus, and where
// refreshOnPlayerChanges (PlayerBus.h) connects it: after the window's commands, at the one-second
// tick and when the volume moves. Nothing here runs a timer of its own.
#include "player/mpris/CoverArtCache.h"
#include "player/mpris/MprisHooks.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace player::mpris {

inline const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.tunedeck");
inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
inline const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
inline const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
inline const QString kIdentity = QStringLiteral("tunedeck");
inline const QString kDesktopEntry = QStringLiteral("tunedeck");
inline const QStringList kUriSchemes = {QStringLiteral("file")};
// What the media device opens: MP3 and WMA (the registered types), WAVE and MIDI.
inline const QStringList kMimeTypes = {QStringLiteral("audio/mpeg"), QStringLiteral("audio/x-ms-wma"),
    QStringLiteral("audio/x-wav"), QStringLiteral("audio/midi")};

// "Playing", "Paused" or "Stopped" (every other mode, and no track at all).
QString playbackStatus(platform::MediaMode mode);
// mpris:trackid, mpris:length (µs), xesam:title and xesam:url of the current file, with what its
// tags add (xesam:artist, xesam:album, xesam:trackNumber) and mpris:artUrl when one is given; the
// title is the tags' own, else the playlist's name. Empty without a file.
QVariantMap trackMetadata(const PlayerState& state, const QString& trackId, const QString& artUrl = {});

class PlayerAdaptor;

// The bus context of a call lives on the object its adaptors belong to.
class MprisService : public QObject, public QDBusContext {
    Q_OBJECT
public:
    explicit MprisService(MprisHooks hooks, QObject* parent = nullptr);
    ~MprisService() override;

    // Registers on `bus` under kServiceName, or under kServiceName + ".instance<pid>" when another
    // player holds that name. Without a bus, or when neither name can be had, it returns false and
    // the player goes on without it; nothing is shown or printed.
    bool publish(QDBusConnection bus = QDBusConnection::sessionBus());
    bool published() const { return !serviceName_.isEmpty(); }
    QString serviceName() const { return serviceName_; }

    // Tells clients what changed since they last heard (status, track, volume), in one
    // PropertiesChanged signal; nothing when nothing changed.
    void refresh();

    // Read by the adaptors.
    const MprisHooks& hooks() const { return hooks_; }
    // The Metadata property for `state`; a picture among its tags is put in the cover cache first.
    QVariantMap metadataFor(const PlayerState& state);
    PlayerState currentState() const;
    qint64 currentPositionMs() const;
    // The object path naming the state's file, new for each file; NoTrack without one.
    QString trackIdFor(const PlayerState& state);

    // Queued commands from the adaptors: each runs from the event loop, reports its error in the
    // standard error box, then refreshes.
    void runLater(std::function<void()> command);
    void seekBy(qint64 offsetUs);
    void setPosition(const QString& trackId, qint64 positionUs);

private:
    void emitPropertiesChanged(const QString& interface, const QVariantMap& changed);
    QString artUrlFor(const platform::TrackTags& tags);

    MprisHooks hooks_;
    PlayerAdaptor* playerAdaptor_;
    QDBusConnection bus_;
    QString serviceName_;
    PlayerState announced_; // what clients were last told
    QString trackFile_; // the file the current track id stands for
    quint64 trackNumber_ = 0;
    CoverArtCache covers_;
    QByteArray coverStored_; // the picture artUrl_ stands for
    QString artUrl_; // empty when that picture could not be written
};

} // namespace player::mpris
