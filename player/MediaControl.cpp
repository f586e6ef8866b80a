/*
 * Initialises GStreamer if nobody has yet, then opens the device.
 */
#include "player/MediaControl.h"

#include <gst/gst.h>

namespace player {

void MediaDeviceControl::Open()
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    device_.Open();
}

} // namespace player
