#pragma once
// The audio output every pipeline of the media layer plays into: conversion to interleaved stereo
// (16-bit samples stay 16-bit), the per-channel wave-out gain, and the process's sink (see
// AudioSinkChoice.h).
#include "platform/core/Error.h"

#include <QString>
#include <atomic>
#include <gst/gst.h>
#include <memory>

namespace platform::media {

// Seen by the streaming thread at the output: whether the stream has ended since the last flush.
struct OutputState {
    std::atomic<bool> endOfStream {false};
    std::atomic<bool> heardSound {false}; // whether any samples reached the output
};

struct AudioOutput {
    GstElement* bin = nullptr; // floating: the pipeline that takes it owns it
    std::shared_ptr<OutputState> state;
};

// `source` names what the output plays, for a sink maker handed in (see AudioSinkChoice.h).
AudioOutput makeAudioOutput(const QString& source);

// The element that renders inside `bin` (also inside autoaudiosink), with a new reference, so that
// position queries go straight to it; nullptr when none is found.
GstElement* findRenderingSink(GstElement* bin);

// gst_init when the program has not done it.
void ensureGStreamer();

// The first error message on the bus, waiting up to `wait` for one to come (a failed state change
// may be reported before the element's error is posted), told in our words for `fileName`.
Error takeBusError(GstBus* bus, GstClockTime wait, const QString& fileName);

} // namespace platform::media
