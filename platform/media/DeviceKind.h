#pragma once
// The device kind a file opens with, chosen from its extension as the system's media control
// interface does it.
#include <QString>

namespace platform::media {

// "MPEGVideo", "WaveAudio", "Sequencer", "AVIVideo", or an empty string when the extension has no
// device kind. Surrounding quotes do not hide the extension: such a path then fails as a missing file.
QString deviceKindFor(const QString& path);

} // namespace platform::media
