#pragma once
// The media-player control the program drives: the platform's media device behind the transport's
// interface.
#include "player/MediaControl.h"

#include "platform/media/MediaDevice.h"

namespace player {

// The real device behind the interface.
class MediaDeviceControl : public MediaControl {
public:
    MediaDeviceControl();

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
    platform::TrackTags tags() const override { return device_.tags(); }
    void listenForTags(std::function<void()> listener) override { tagsChanged_ = std::move(listener); }

private:
    void announceIfPlaying();

    platform::MediaDevice device_;
    std::function<void()> playStarted_;
    std::function<void()> tagsChanged_;
};

} // namespace player
