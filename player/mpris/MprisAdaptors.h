/*
 * Describes the player to the session bus, one class for each D-Bus interface. QtDBus reads the
 * class info, properties, public slots and signals through Qt's meta-object system and exports
 * them under these exact names, so renaming one changes what bus clients see. Both adaptors hold a
 * pointer to the service, which is also their QObject parent and deletes them.
 */
#pragma once
// The two MPRIS interfaces as QtDBus adaptors of the service object. They only translate: reads
// come from the hooks, commands go to the service, which runs them from the event loop.
#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

namespace player::mpris {

class MprisService;

class RootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    // The service must be the parent: QtDBus finds adaptors among the children of the registered
    // object.
    explicit RootAdaptor(MprisService* service);

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    // False because neither class here offers the track list interface.
    bool hasTrackList() const { return false; }
    QString identity() const;
    QString desktopEntry() const;
    QStringList supportedUriSchemes() const;
    QStringList supportedMimeTypes() const;

public slots:
    void Raise();
    void Quit();

private:
    // Not owned. As the parent, the service outlives its adaptor.
    MprisService* service_;
};

// Several properties share a getter. rate answers the current, lowest and highest speed with 1.0,
// which tells clients that the speed is fixed; canControl and hasTrack each answer for more than
// one property too.
class PlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canControl)
    Q_PROPERTY(bool CanGoPrevious READ canControl)
    Q_PROPERTY(bool CanPlay READ hasTrack)
    Q_PROPERTY(bool CanPause READ hasTrack)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    explicit PlayerAdaptor(MprisService* service);

    QString playbackStatus() const;
    double rate() const { return 1.0; }
    // Present because Rate is declared writable; a client's write is accepted and has no effect.
    void setRate(double) { } // one speed only
    QVariantMap metadata() const;
    double volume() const;
    // Returns before the level has changed, so a read straight afterwards may still give the old
    // volume.
    void setVolume(double volume);
    qlonglong position() const;
    bool canControl() const { return true; }
    bool hasTrack() const;
    // True only while playing; a paused track reports false.
    bool canSeek() const;

public slots:
    // The slots are capitalised because their names are the method names on the bus.
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);
    void OpenUri(const QString& Uri);

signals:
    // QtDBus relays this to the bus when it is emitted. The value is in microseconds, like
    // position.
    void Seeked(qlonglong Position);

private:
    MprisService* service_;
};

// The control's level for a bus volume: 0..1 to 0..100, rounded, values outside held at the ends.
int volumePercent(double volume);

} // namespace player::mpris
