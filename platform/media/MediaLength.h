#pragma once
// The length of a media file from a parse-only pass, for streams whose decoding pipeline does not
// know it yet after preroll (an MP3 without a Xing header learns it only after playing a while).
#include <QString>

namespace platform::media {

// Milliseconds, or -1 when the parsers cannot tell.
qint64 parsedLengthMs(const QString& localPath);

} // namespace platform::media
