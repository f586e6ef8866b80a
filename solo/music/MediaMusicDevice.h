#pragma once
// The music's device in the program: the platform media device, opened all or nothing. A new
// file is opened on a device of its own and takes the place of the one before only once it is
// ready, so a file that cannot be played leaves the music as it was.
#include "solo/music/MusicController.h"

#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace platform {
class MediaDevice;
}

namespace solo {

class MediaMusicDevice : public MusicDevice {
public:
    // The devices are children of `owner`, the current one named `objectName`; `ended` is the
    // current device's notice at the end or interruption of a playback. Must not outlive `owner`.
    MediaMusicDevice(QObject* owner, const QString& objectName, std::function<void()> ended);
    ~MediaMusicDevice() override;

    bool fileExists(const std::string& path) const override;
    void open(const std::string& path) override;
    void close() override;
    void play() override;
    void stop() override;
    void pauseToggle() override;
    MusicMode mode() const override;

    platform::MediaDevice& device() const { return *current_; }

private:
    QObject* owner_;
    QString objectName_;
    std::function<void()> ended_;
    std::unique_ptr<platform::MediaDevice> current_;
};

} // namespace solo
