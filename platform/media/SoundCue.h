#pragma once
// Short wave cues played asynchronously; a new cue cuts off the one still playing.
// A cue that cannot be played is skipped silently.
#include <QString>

namespace platform {

// path: a file, or a Qt resource (":/cues/STOP.wav"). Decoded cues are kept ready.
void playCue(const QString& path);
void stopCue();
// Decodes a cue ahead so its first play starts at once.
void preloadCue(const QString& path);

} // namespace platform
