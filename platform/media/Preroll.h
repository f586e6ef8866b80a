#pragma once
// Opening a file on the GUI thread without waiting out a time-out: the pipeline's bus is read
// while it prerolls, so an error, an end without sound, or a demuxer that gave up ends the wait
// at once with the file's error.
#include "platform/core/Error.h"
#include "platform/media/AudioOutput.h"

#include <QString>
#include <functional>
#include <gst/gst.h>
#include <memory>
#include <optional>

namespace platform::media {

class PrerollWatch {
public:
    // Before the pipeline leaves NULL, so that it sees every element the pipeline plugs in.
    explicit PrerollWatch(GstElement* pipeline);
    ~PrerollWatch();
    PrerollWatch(const PrerollWatch&) = delete;
    PrerollWatch& operator=(const PrerollWatch&) = delete;

    // Waits up to `bound` for the pipeline, set to PAUSED, to preroll. Returns nothing when it
    // did, otherwise the error for the user. The tag messages read meanwhile go to `tagsRead`.
    std::optional<Error> await(const QString& fileName, const OutputState& output, GstClockTime bound,
        const std::function<void(GstMessage*)>& tagsRead = nullptr);

    struct Demuxers;

private:
    GstElement* pipeline_;
    std::shared_ptr<Demuxers> demuxers_;
    gulong handler_ = 0;
};

} // namespace platform::media
