#pragma once
// The audio output every pipeline of the media layer plays into: conversion to interleaved float
// stereo, the per-channel wave-out gain, and the sink chosen by SUITE_AUDIO_SINK (unset: the
// system's; "silent": discards at real-time pace; "capture": hands the samples to the tests;
// anything else: that element by name).
#include <QString>
#include <atomic>
#include <gst/gst.h>
#include <memory>

namespace platform::media {

// Seen by the streaming thread at the output: whether the stream has ended since the last flush.
struct OutputState {
    std::atomic<bool> endOfStream {false};
    QString captureName;
};

struct AudioOutput {
    GstElement* bin = nullptr; // floating: the pipeline that takes it owns it
    std::shared_ptr<OutputState> state;
};

// `source` names the captured stream in capture mode.
AudioOutput makeAudioOutput(const QString& source);

// The element that renders inside `bin` (also inside autoaudiosink), with a new reference, so that
// position queries go straight to it; nullptr when none is found.
GstElement* findRenderingSink(GstElement* bin);

// gst_init when the program has not done it.
void ensureGStreamer();

// The text of the first error message on the bus, waiting up to `wait` for one to come (a failed
// state change may be reported before the element's error is posted); an empty string if none.
QString takeBusError(GstBus* bus, GstClockTime wait = 0);

} // namespace platform::media
