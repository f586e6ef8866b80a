#pragma once
// What the transport needs of the media-player control, so the commands and the timers can be
// driven tick by tick against a scripted device as well as the real one.
#include "platform/media/MediaMode.h"
#include "platform/media/TrackTags.h"

#include <QString>
#include <functional>

namespace player {

using platform::MediaMode;

class MediaControl {
public:
    virtual ~MediaControl() = default;
    virtual QString fileName() const = 0;
    virtual void setFileName(const QString& path) = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void PauseToggle() = 0;
    virtual void Seek(qint64 ms) = 0;
    virtual MediaMode Mode() const = 0;
    virtual qint64 Position() const = 0;
    virtual qint64 Length() const = 0;

    // A control that can tell when it starts playing calls `listener` each time and returns true;
    // one that cannot returns false, and whoever polls it must keep polling.
    virtual bool listenForPlayStart(std::function<void()> listener)
    {
        (void)listener;
        return false;
    }

    // The open track's own tags, as far as they are known; empty when it has none or nothing is open.
    virtual platform::TrackTags tags() const { return {}; }
    // A control that reads tags calls `listener` from the event loop each time they change.
    virtual void listenForTags(std::function<void()> listener) { (void)listener; }
};

} // namespace player
