#pragma once
// A track's tags from GStreamer's tag lists as the pipeline's bus posts them. They come in several
// messages (the container's, the decoder's, and again from the sink), each with some of them,
// so each one is merged into what was gathered before.
#include "platform/media/TrackTags.h"

#include <gst/gst.h>

namespace platform::media {

// Takes from `list` the fields it holds; the others stay as they were. Empty texts count as
// missing, long ones are cut (kMaxTagTextLength, kMaxArtists); of several pictures the front cover is taken,
// a preview only when there is no picture; a picture larger than kMaxCoverBytes, or one that is not declared
// as an image (a link), is left out. Returns whether anything changed.
bool mergeTagList(TrackTags& tags, const GstTagList* list);
// The same for a tag message; any other message changes nothing.
bool mergeTagMessage(TrackTags& tags, GstMessage* message);

} // namespace platform::media
