#pragma once
// Where the process's sound goes, chosen once: every pipeline then makes that sink directly, so
// that a machine without a usable output is probed (and told about) once, not at every sound.
#include <QByteArray>
#include <QString>
#include <functional>
#include <gst/gst.h>
#include <memory>

namespace platform::media {

struct AudioSinkChoice {
    enum class Kind {
        Device, // `factory` renders on the machine's output
        Silent, // discards at real-time pace, so plays still end on time
    };
    Kind kind = Kind::Silent;
    QByteArray factory;
};

// `request` is SUITE_AUDIO_SINK: empty for the system's default output (as GStreamer's automatic
// sink finds it), "silent", or an element's name. When the output cannot be opened,
// `report` gets one line for the terminal and the choice is Silent.
AudioSinkChoice chooseAudioSink(const QByteArray& request, const std::function<void(const QString&)>& report);

// The process's choice, made on the first call (or as platform::Application's start-up work);
// a missing output is said once on standard error.
const AudioSinkChoice& audioSinkChoice();

// Makes the sink a new output plays into in place of the process's choice: what the tests hear
// through, keeping the samples instead of playing them.
class SinkMaker {
public:
    virtual ~SinkMaker() = default;
    // A new floating sink for the output of `source` (a track's file name or a cue's path), or
    // nullptr for the process's choice. Called on the thread that makes the output.
    virtual GstElement* makeSink(const QString& source) = 0;
};

// Outputs made from now on ask `maker` first; nullptr leaves them to the process's choice.
void setSinkMaker(std::shared_ptr<SinkMaker> maker);

} // namespace platform::media
