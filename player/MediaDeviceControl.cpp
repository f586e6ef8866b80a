#include "player/MediaDeviceControl.h"

#include <gst/gst.h>

namespace player {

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
