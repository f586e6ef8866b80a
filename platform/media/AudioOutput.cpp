#include "platform/media/AudioOutput.h"

#include "platform/media/AudioSinkChoice.h"
#include "platform/media/MediaErrors.h"
#include "platform/media/MediaTestHooks.h"
#include "platform/media/WaveVolume.h"

#include <QByteArray>
#include <algorithm>
#include <gst/audio/audio.h>
#include <map>
#include <mutex>

namespace platform::media {

namespace {

struct CaptureStore {
    std::mutex mutex;
    std::map<QString, media_test::CapturedAudio> streams;
};

CaptureStore& captureStore()
{
    static CaptureStore store;
    return store;
}

struct ProbeContext {
    std::shared_ptr<OutputState> state;
    int rate = 0; // only touched by the streaming thread
};

void applyGain(GstPadProbeInfo* info)
{
    const float left = float(leftGain());
    const float right = float(rightGain());
    if (left == 1.0f && right == 1.0f)
        return;
    GstBuffer* buffer = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(info));
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READWRITE))
        return;
    auto* samples = reinterpret_cast<float*>(map.data);
    const gsize frames = map.size / (2 * sizeof(float));
    for (gsize i = 0; i < frames; ++i) {
        samples[2 * i] *= left;
        samples[2 * i + 1] *= right;
    }
    gst_buffer_unmap(buffer, &map);
}

// Called by the fake sink as it renders, so a preroll that a flush discards is not counted as heard.
void captureBuffer(GstElement*, GstBuffer* buffer, GstPad*, gpointer data)
{
    const ProbeContext& context = *static_cast<const ProbeContext*>(data);
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    const auto* samples = reinterpret_cast<const float*>(map.data);
    auto& store = captureStore();
    {
        std::lock_guard lock(store.mutex);
        auto& stream = store.streams[context.state->captureName];
        stream.rate = context.rate;
        stream.samples.insert(stream.samples.end(), samples, samples + map.size / sizeof(float));
    }
    gst_buffer_unmap(buffer, &map);
}

GstPadProbeReturn outputProbe(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    auto* context = static_cast<ProbeContext*>(data);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) {
        context->state->heardSound.store(true, std::memory_order_relaxed);
        applyGain(info);
        return GST_PAD_PROBE_OK;
    }
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    switch (GST_EVENT_TYPE(event)) {
    case GST_EVENT_EOS:
        context->state->endOfStream = true;
        break;
    case GST_EVENT_FLUSH_STOP:
    case GST_EVENT_STREAM_START:
        context->state->endOfStream = false;
        break;
    case GST_EVENT_CAPS: {
        GstCaps* caps = nullptr;
        gst_event_parse_caps(event, &caps);
        gst_structure_get_int(gst_caps_get_structure(caps, 0), "rate", &context->rate);
        break;
    }
    default:
        break;
    }
    return GST_PAD_PROBE_OK;
}

std::atomic<bool> capturing {false};

// A device sink, or a fake one that takes the samples at real-time pace.
GstElement* makeSink(const QByteArray& deviceFactory)
{
    if (!deviceFactory.isEmpty())
        return gst_element_factory_make(deviceFactory.constData(), nullptr);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (sink)
        g_object_set(sink, "sync", TRUE, nullptr);
    return sink;
}

GstCaps* stereoFloatCaps()
{
    return gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, GST_AUDIO_NE(F32), "layout",
        G_TYPE_STRING, "interleaved", "channels", G_TYPE_INT, 2, "channel-mask", GST_TYPE_BITMASK,
        guint64(0x3), nullptr);
}

// MP3 decoders come at the same rank from two plug-ins, and the name breaks the tie in favour of
// the libav one, which pulls in a hundred codec libraries (over 30 MiB resident and a tenth of a
// second of loading) for what mpg123 decodes alone. Prefer mpg123 unless someone set the ranks.
void preferLightMp3Decoder()
{
    GstRegistry* registry = gst_registry_get();
    GstPluginFeature* light = gst_registry_lookup_feature(registry, "mpg123audiodec");
    if (!light)
        return;
    guint heaviest = 0;
    for (const char* name : {"avdec_mp3", "avdec_mp3float"}) {
        if (GstPluginFeature* heavy = gst_registry_lookup_feature(registry, name)) {
            heaviest = std::max(heaviest, gst_plugin_feature_get_rank(heavy));
            gst_object_unref(heavy);
        }
    }
    if (gst_plugin_feature_get_rank(light) == heaviest)
        gst_plugin_feature_set_rank(light, heaviest + 1);
    gst_object_unref(light);
}

} // namespace

void ensureGStreamer()
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    static std::once_flag ranked;
    std::call_once(ranked, preferLightMp3Decoder);
}

AudioOutput makeAudioOutput(const QString& source)
{
    ensureGStreamer();
    const AudioSinkChoice& choice = audioSinkChoice();
    // Tests that set SUITE_AUDIO_SINK=capture while running are still heard (media_test::setCapturing
    // is the way for new ones).
    const bool capture = choice.kind == AudioSinkChoice::Kind::Capture || capturing
        || qgetenv("SUITE_AUDIO_SINK") == "capture";
    const bool device = !capture && choice.kind == AudioSinkChoice::Kind::Device;

    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* resample = gst_element_factory_make("audioresample", nullptr);
    GstElement* format = gst_element_factory_make("capsfilter", nullptr);
    // The sink may want another sample format than ours; a fake sink takes ours as it is.
    GstElement* convertOut = !device ? gst_element_factory_make("identity", nullptr)
                                     : gst_element_factory_make("audioconvert", nullptr);
    GstElement* sink = makeSink(device ? choice.factory : QByteArray());
    GstElement* elements[] = {convert, resample, format, convertOut, sink};
    bool complete = true;
    for (GstElement* element : elements)
        complete = complete && element != nullptr;
    if (!complete) {
        for (GstElement* element : elements) {
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        }
        return {};
    }

    GstCaps* caps = stereoFloatCaps();
    g_object_set(format, "caps", caps, nullptr);
    gst_caps_unref(caps);

    GstElement* bin = gst_bin_new(nullptr);
    gst_bin_add_many(GST_BIN(bin), convert, resample, format, convertOut, sink, nullptr);
    gst_element_link_many(convert, resample, format, convertOut, sink, nullptr);
    GstPad* input = gst_element_get_static_pad(convert, "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", input));
    gst_object_unref(input);

    AudioOutput out;
    out.bin = bin;
    out.state = std::make_shared<OutputState>();
    out.state->captureName = source;
    auto* context = new ProbeContext {out.state, 0};
    if (capture) {
        g_object_set(sink, "signal-handoffs", TRUE, nullptr);
        g_signal_connect(sink, "handoff", G_CALLBACK(captureBuffer), context);
    }
    GstPad* gainPad = gst_element_get_static_pad(format, "src");
    gst_pad_add_probe(gainPad,
        GstPadProbeType(
            GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH),
        outputProbe, context, [](gpointer data) { delete static_cast<ProbeContext*>(data); });
    gst_object_unref(gainPad);
    return out;
}

GstElement* findRenderingSink(GstElement* element)
{
    if (!GST_IS_BIN(element))
        return GST_OBJECT_FLAG_IS_SET(element, GST_ELEMENT_FLAG_SINK) ? GST_ELEMENT(gst_object_ref(element))
                                                                      : nullptr;
    GstElement* found = nullptr;
    GstIterator* it = gst_bin_iterate_sinks(GST_BIN(element));
    GValue item = G_VALUE_INIT;
    while (!found && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        found = findRenderingSink(GST_ELEMENT(g_value_get_object(&item)));
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return found;
}

QString takeBusError(GstBus* bus, GstClockTime wait, const QString& fileName)
{
    GstMessage* message = gst_bus_timed_pop_filtered(bus, wait, GST_MESSAGE_ERROR);
    if (!message)
        return pipelineErrorText(fileName, nullptr);
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    QString text = pipelineErrorText(fileName, error);
    g_error_free(error);
    gst_message_unref(message);
    return text;
}

} // namespace platform::media

namespace platform::media_test {

void setCapturing(bool on)
{
    media::capturing = on;
}

void clearCaptured()
{
    auto& store = media::captureStore();
    std::lock_guard lock(store.mutex);
    store.streams.clear();
}

CapturedAudio captured(const QString& source)
{
    auto& store = media::captureStore();
    std::lock_guard lock(store.mutex);
    auto it = store.streams.find(source);
    return it == store.streams.end() ? CapturedAudio {} : it->second;
}

qint64 capturedFrames(const QString& source)
{
    auto& store = media::captureStore();
    std::lock_guard lock(store.mutex);
    auto it = store.streams.find(source);
    return it == store.streams.end() ? 0 : it->second.frames();
}

} // namespace platform::media_test
