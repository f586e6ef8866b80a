#pragma once
// What the transport needs of the media-player control, so the commands and the timers can be
// driven tick by tick against a scripted device as well as the real one.
#include "platform/media/MediaDevice.h"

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
};

// The real device behind the interface.
class MediaDeviceControl : public MediaControl {
public:
    platform::MediaDevice& device() { return device_; }

    QString fileName() const override { return device_.fileName(); }
    void setFileName(const QString& path) override { device_.setFileName(path); }
    // GStreamer starts with the first file opened, not with the program.
    void Open() override;
    void Close() override { device_.Close(); }
    // Playing starts only in these two, so they are where the listener hears of it.
    void Play() override;
    void Stop() override { device_.Stop(); }
    void PauseToggle() override;
    void Seek(qint64 ms) override { device_.Seek(ms); }
    MediaMode Mode() const override { return device_.Mode(); }
    qint64 Position() const override { return device_.Position(); }
    qint64 Length() const override { return device_.Length(); }
    bool listenForPlayStart(std::function<void()> listener) override;

private:
    void announceIfPlaying();

    platform::MediaDevice device_;
    std::function<void()> playStarted_;
};

} // namespace player
