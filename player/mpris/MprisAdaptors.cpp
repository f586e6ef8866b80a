/*
 * Answers MPRIS property reads and method calls by way of one MprisService. Reads work out their
 * value at once from the service's current state, converting levels and times to bus units. Most
 * commands are queued with runLater, so the bus call returns before the player acts. Seek and
 * SetPosition go straight to the service instead.
 */
#include "player/mpris/MprisAdaptors.h"

#include "player/mpris/MprisService.h"

#include <QDBusMessage>
#include <QUrl>
#include <cmath>

namespace player::mpris {

using platform::MediaMode;

// The ends are handled before rounding because lround has no defined result for NaN or values too
// large for it. Halves round away from zero: 0.375 becomes 38.
int volumePercent(double volume)
{
    if (!(volume > 0)) // negative and NaN alike
        return 0;
    if (volume >= 1)
        return 100;
    return int(std::lround(volume * 100));
}

RootAdaptor::RootAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service)
    , service_(service)
{
}

QString RootAdaptor::identity() const
{
    return kIdentity;
}
QString RootAdaptor::desktopEntry() const
{
    return kDesktopEntry;
}
QStringList RootAdaptor::supportedUriSchemes() const
{
    return kUriSchemes;
}
QStringList RootAdaptor::supportedMimeTypes() const
{
    return kMimeTypes;
}

void RootAdaptor::Raise()
{
    service_->runLater(service_->hooks().raise);
}

void RootAdaptor::Quit()
{
    service_->runLater(service_->hooks().quit);
}

PlayerAdaptor::PlayerAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service)
    , service_(service)
{
}

QString PlayerAdaptor::playbackStatus() const
{
    // The namespace is needed: inside the class the plain name would find this member, not the
    // free function.
    return mpris::playbackStatus(service_->currentState().mode);
}

QVariantMap PlayerAdaptor::metadata() const
{
    return service_->metadataFor(service_->currentState());
}

double PlayerAdaptor::volume() const
{
    return service_->currentState().volume / 100.0;
}

// The level is converted at once, but the hook is looked up only when the queued work runs. The
// lambda holds the service pointer, not the adaptor.
void PlayerAdaptor::setVolume(double volume)
{
    const int percent = volumePercent(volume);
    service_->runLater([service = service_, percent] {
        if (service->hooks().setVolume)
            service->hooks().setVolume(percent);
    });
}

qlonglong PlayerAdaptor::position() const
{
    // MPRIS counts in microseconds: 1500 ms becomes 1500000. The cast comes first so that the
    // product is computed in 64 bits.
    return qlonglong(service_->currentPositionMs()) * 1000;
}

bool PlayerAdaptor::hasTrack() const
{
    return service_->currentState().mode != MediaMode::NoMode;
}

bool PlayerAdaptor::canSeek() const
{
    return service_->currentState().mode == MediaMode::Playing;
}

void PlayerAdaptor::Play()
{
    service_->runLater(service_->hooks().play);
}

// The mode is checked when the queued work runs, not when the call arrives, so the choice fits the
// state at that moment.
void PlayerAdaptor::Pause()
{
    service_->runLater([service = service_] {
        // Pausing what is already paused or stopped does nothing; the pause button would resume.
        if (service->currentState().mode == MediaMode::Playing && service->hooks().pauseToggle)
            service->hooks().pauseToggle();
    });
}

// Playing and paused both go to the toggle. Any other mode, such as stopped, starts playback
// through the play hook, since there is nothing to toggle.
void PlayerAdaptor::PlayPause()
{
    service_->runLater([service = service_] {
        const MediaMode mode = service->currentState().mode;
        const bool toggles = mode == MediaMode::Playing || mode == MediaMode::Paused;
        const auto& command = toggles ? service->hooks().pauseToggle : service->hooks().play;
        if (command)
            command();
    });
}

void PlayerAdaptor::Stop()
{
    service_->runLater(service_->hooks().stop);
}

void PlayerAdaptor::Next()
{
    service_->runLater(service_->hooks().next);
}

void PlayerAdaptor::Previous()
{
    service_->runLater(service_->hooks().previous);
}

void PlayerAdaptor::Seek(qlonglong Offset)
{
    service_->seekBy(Offset);
}

void PlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position)
{
    service_->setPosition(TrackId.path(), Position);
}

void PlayerAdaptor::OpenUri(const QString& Uri)
{
    QUrl url(Uri);
    if (url.host() == QLatin1String("localhost"))
        url.setHost(QString());
    if (!url.isLocalFile() || !url.host().isEmpty()) {
        // An error reply needs a bus call to answer; a direct C++ call just returns.
        if (service_->calledFromDBus())
            service_->sendErrorReply(
                QDBusError::NotSupported, QStringLiteral("Only local files can be opened: ") + Uri);
        return;
    }
    // Made before queuing and captured by value, because the Uri reference may be gone by the time
    // the work runs.
    const QString path = url.toLocalFile();
    service_->runLater([service = service_, path] {
        if (service->hooks().openFile)
            service->hooks().openFile(path);
    });
}

} // namespace player::mpris
