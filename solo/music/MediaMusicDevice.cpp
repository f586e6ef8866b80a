/*
 * Plays the music on one current platform device and replaces that device, rather than reusing it,
 * for each file opened. Playback commands and the mode query go straight to the current device, so
 * a pointer or reference to it is good only until the next successful open.
 */
#include "solo/music/MediaMusicDevice.h"

#include "platform/media/MediaDevice.h"

#include <QFileInfo>

namespace solo {

namespace {

std::unique_ptr<platform::MediaDevice> makeDevice(QObject* owner, const std::function<void()>& ended)
{
    auto device = std::make_unique<platform::MediaDevice>(owner);
    // The callback is copied into the connection, and the device is its own context, so the
    // connection ends with the device.
    QObject::connect(device.get(), &platform::MediaDevice::notify, device.get(), [ended] { ended(); });
    return device;
}

} // namespace

MediaMusicDevice::MediaMusicDevice(QObject* owner, const QString& objectName, std::function<void()> ended)
    : owner_(owner)
    , objectName_(objectName)
    , ended_(std::move(ended))
    , current_(makeDevice(owner_, ended_))
{
    current_->setObjectName(objectName_);
}

MediaMusicDevice::~MediaMusicDevice() = default;

bool MediaMusicDevice::fileExists(const std::string& path) const
{
    return !path.empty() && QFileInfo(QString::fromStdString(path)).isFile();
}

void MediaMusicDevice::open(const std::string& path)
{
    auto fresh = makeDevice(owner_, ended_);
    fresh->setFileName(QString::fromStdString(path));
    // A throw here destroys only the new device; the current one has not been touched yet.
    fresh->Open(); // throws with the device's text, naming the file
    current_->Close();
    current_ = std::move(fresh);
    // Named only after the old device is gone, so two devices never carry the name at once.
    current_->setObjectName(objectName_);
}

void MediaMusicDevice::close()
{
    current_->Close();
}

void MediaMusicDevice::play()
{
    current_->Play();
}

void MediaMusicDevice::stop()
{
    current_->Stop();
}

void MediaMusicDevice::pauseToggle()
{
    current_->PauseToggle();
}

MusicMode MediaMusicDevice::mode() const
{
    switch (current_->Mode()) {
    case platform::MediaMode::Stopped:
        return MusicMode::Stopped;
    case platform::MediaMode::Playing:
        return MusicMode::Playing;
    case platform::MediaMode::Paused:
        return MusicMode::Paused;
    // Every other device mode counts as nothing open.
    default:
        return MusicMode::NotOpen;
    }
}

} // namespace solo
