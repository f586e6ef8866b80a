#pragma once

namespace platform {

// The media device's mode, as its callers test it; NoMode while no device is open.
enum class MediaMode { NoMode, NotReady, Stopped, Playing, Recording, Seeking, Paused, Open };

} // namespace platform
