#pragma once
// Where the process's sound goes, chosen once: every pipeline then makes that sink directly, so
// that a machine without a usable output is probed (and told about) once, not at every sound.
#include <QByteArray>
#include <QString>
#include <functional>

namespace platform::media {

struct AudioSinkChoice {
    enum class Kind {
        Device, // `factory` renders on the machine's output
        Silent, // discards at real-time pace, so plays still end on time
        Capture, // like Silent, and hands the samples to the tests
    };
    Kind kind = Kind::Silent;
    QByteArray factory;
};

// `request` is SUITE_AUDIO_SINK: empty for the system's default output (as GStreamer's automatic
// sink finds it), "silent", "capture", or an element's name. When the output cannot be opened,
// `report` gets one line for the terminal and the choice is Silent.
AudioSinkChoice chooseAudioSink(const QByteArray& request, const std::function<void(const QString&)>& report);

// The process's choice, made on the first call (platform::Application makes it at start-up);
// a missing output is said once on standard error.
const AudioSinkChoice& audioSinkChoice();

} // namespace platform::media
