#pragma once
// The length of a media file from a parse-only pass, for streams whose decoding pipeline does not
// know it yet after preroll (an MP3 without a Xing header learns it only after playing a while).
#include <QtGlobal>

namespace platform::media {

// Milliseconds, or -1 when the parsers cannot tell. Reads the file open on `fd` through a stream
// of its own, so the player's reading position is left alone.
qint64 parsedLengthMs(int fd);

} // namespace platform::media
