#include "platform/media/AudioSinkChoice.h"

#include "platform/core/Application.h"
#include "platform/media/AudioOutput.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <gst/gst.h>
#include <unistd.h>

namespace platform::media {

namespace {

// Sound libraries print their own complaints while an output is tried (ALSA and OpenAL a dozen
// lines each); the one line we print says it all, so they are kept off the terminal meanwhile
// (standard error is the process's: for those few milliseconds nothing else reaches it either).
class QuietStandardError {
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0); // a program started meanwhile takes none
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

QByteArray factoryName(GstElement* element)
{
    GstElementFactory* factory = gst_element_get_factory(element);
    return factory ? QByteArray(GST_OBJECT_NAME(factory)) : QByteArray();
}

// The sink the automatic sink settled on: it falls back to a fake one when nothing opens.
QByteArray chosenInside(GstElement* automatic)
{
    GstElement* inner = findRenderingSink(automatic);
    if (!inner || inner == automatic) {
        if (inner)
            gst_object_unref(inner);
        return {};
    }
    QByteArray name = factoryName(inner);
    gst_object_unref(inner);
    return name == "fakesink" ? QByteArray() : name;
}

// The factory of a sink that opens the output here (it is opened on the way to READY), or empty.
QByteArray workingFactory(const QByteArray& requested)
{
    const bool automatic = requested.isEmpty();
    GstElement* sink = gst_element_factory_make(automatic ? "autoaudiosink" : requested.constData(), nullptr);
    if (!sink)
        return {};
    gst_object_ref_sink(sink);
    QByteArray found;
    {
        QuietStandardError quiet;
        if (gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS)
            found = automatic ? chosenInside(sink) : requested;
        gst_element_set_state(sink, GST_STATE_NULL);
    }
    gst_object_unref(sink);
    return found;
}

// Every program that makes a sound chooses its output once, off its first window's path, rather
// than at its first sound.
[[maybe_unused]] const bool choosesAtStartUp = (Application::addStartUpWork([] { audioSinkChoice(); }), true);

// Read without the application object: the choice may be made on a worker thread.
QString programName()
{
    return QString::fromLocal8Bit(program_invocation_short_name);
}

} // namespace

AudioSinkChoice chooseAudioSink(const QByteArray& request, const std::function<void(const QString&)>& report)
{
    if (request == "silent")
        return {AudioSinkChoice::Kind::Silent, {}};
    ensureGStreamer();
    QByteArray factory = workingFactory(request);
    if (factory.isEmpty()) {
        report(QStringLiteral("%1: 没有可用的声音输出设备，将不发出声音").arg(programName()));
        return {AudioSinkChoice::Kind::Silent, {}};
    }
    return {AudioSinkChoice::Kind::Device, std::move(factory)};
}

const AudioSinkChoice& audioSinkChoice()
{
    static const AudioSinkChoice choice
        = chooseAudioSink(qgetenv("SUITE_AUDIO_SINK"), [](const QString& line) {
              std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
              std::fflush(stderr);
          });
    return choice;
}

} // namespace platform::media
