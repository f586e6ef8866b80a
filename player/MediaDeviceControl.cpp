/*
 * Passes transport calls to the device and turns its news into callbacks: tag changes arrive by
 * signal, play starts are found by reading the mode after a command.
 */
#include "player/MediaDeviceControl.h"

#include <gst/gst.h>

namespace player {

MediaDeviceControl::MediaDeviceControl()
{
    QObject::connect(&device_, &platform::MediaDevice::tagsChanged, [this] {
        if (tagsChanged_)
            tagsChanged_();
    });
}

void MediaDeviceControl::Open()
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    device_.Open();
}

void MediaDeviceControl::Play()
{
    device_.Play();
    announceIfPlaying();
}

void MediaDeviceControl::PauseToggle()
{
    device_.PauseToggle();
    // The toggle may also have paused; the mode check keeps that silent.
    announceIfPlaying();
}

bool MediaDeviceControl::listenForPlayStart(std::function<void()> listener)
{
    playStarted_ = std::move(listener);
    return true;
}

void MediaDeviceControl::announceIfPlaying()
{
    if (playStarted_ && device_.Mode() == MediaMode::Playing)
        playStarted_();
}

} // namespace player
