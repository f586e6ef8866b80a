#include "platform/media/AudioOutput.h"

#include "platform/media/AudioSinkChoice.h"
#include "platform/media/MediaErrors.h"
#include "platform/media/WaveVolume.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <gst/audio/audio.h>
#include <mutex>

namespace platform::media {

namespace {

// The sink maker handed in, if any: read by every new output, on whichever thread makes it.
struct HandedInSinkMaker {
    std::mutex mutex;
    std::shared_ptr<SinkMaker> maker;
};

HandedInSinkMaker& handedInSinkMaker()
{
    static HandedInSinkMaker handedIn;
    return handedIn;
}

std::shared_ptr<SinkMaker> currentSinkMaker()
{
    auto& handedIn = handedInSinkMaker();
    std::lock_guard lock(handedIn.mutex);
    return handedIn.maker;
}

// The sample formats the output passes on: 16-bit sources stay 16-bit, the rest become float.
enum class SampleFormat { Float, Int16 };

struct ProbeContext {
    std::shared_ptr<OutputState> state;
    SampleFormat format = SampleFormat::Float; // only touched by the streaming thread
};

// gain * sample rounded to the nearest integer, in integers: exact for 16-bit samples. There are
// no ties, as 65535 is odd.
inline std::int16_t scaled(std::int16_t sample, std::int64_t gain)
{
    const std::int64_t product = sample * gain;
    return std::int16_t((product >= 0 ? product + 32767 : product - 32767) / 65535);
}

void applyGain(GstPadProbeInfo* info, SampleFormat format)
{
    const std::uint32_t volume = waveOutVolume();
    const std::int64_t left = volume & 0xFFFFu;
    const std::int64_t right = volume >> 16;
    if (left == 0xFFFF && right == 0xFFFF)
        return;
    GstBuffer* buffer = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(info));
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READWRITE))
        return;
    if (format == SampleFormat::Int16) {
        auto* samples = reinterpret_cast<std::int16_t*>(map.data);
        const gsize frames = map.size / (2 * sizeof(std::int16_t));
        for (gsize i = 0; i < frames; ++i) {
            samples[2 * i] = scaled(samples[2 * i], left);
            samples[2 * i + 1] = scaled(samples[2 * i + 1], right);
        }
    } else {
        const float leftGain = float(left) / 65535.0f;
        const float rightGain = float(right) / 65535.0f;
        auto* samples = reinterpret_cast<float*>(map.data);
        const gsize frames = map.size / (2 * sizeof(float));
        for (gsize i = 0; i < frames; ++i) {
            samples[2 * i] *= leftGain;
            samples[2 * i + 1] *= rightGain;
        }
    }
    gst_buffer_unmap(buffer, &map);
}

GstPadProbeReturn outputProbe(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    auto* context = static_cast<ProbeContext*>(data);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) {
        context->state->heardSound.store(true, std::memory_order_relaxed);
        applyGain(info, context->format);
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
        const GstStructure* structure = gst_caps_get_structure(caps, 0);
        const gchar* format = gst_structure_get_string(structure, "format");
        context->format
            = g_strcmp0(format, GST_AUDIO_NE(S16)) == 0 ? SampleFormat::Int16 : SampleFormat::Float;
        break;
    }
    default:
        break;
    }
    return GST_PAD_PROBE_OK;
}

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

// Interleaved stereo: 16-bit where the source is 16-bit (most decoders of compressed audio and
// plain waves), float otherwise; a sound server mixes either without our help.
GstCaps* outputCaps()
{
    return gst_caps_from_string("audio/x-raw, format=(string){ " GST_AUDIO_NE(S16) ", " GST_AUDIO_NE(
        F32) " }, layout=(string)interleaved, channels=(int)2, channel-mask=(bitmask)0x3");
}

// Whether `sink` takes our samples at any usual rate as they are, so that no converter or
// resampler need stand in front of it (true of fake sinks and of sound servers' sinks).
bool takesOutputAsItIs(GstElement* sink)
{
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    if (!pad)
        return false;
    GstCaps* accepted = gst_pad_get_pad_template_caps(pad);
    GstCaps* ours = outputCaps();
    GValue rates = G_VALUE_INIT;
    g_value_init(&rates, GST_TYPE_INT_RANGE);
    gst_value_set_int_range(&rates, 8000, 192000);
    gst_caps_set_value(ours, "rate", &rates);
    g_value_unset(&rates);
    const bool direct = gst_caps_is_subset(ours, accepted);
    gst_caps_unref(ours);
    gst_caps_unref(accepted);
    gst_object_unref(pad);
    return direct;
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

void setSinkMaker(std::shared_ptr<SinkMaker> maker)
{
    auto& handedIn = handedInSinkMaker();
    std::lock_guard lock(handedIn.mutex);
    handedIn.maker = std::move(maker);
}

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
    GstElement* sink = nullptr;
    if (const std::shared_ptr<SinkMaker> maker = currentSinkMaker())
        sink = maker->makeSink(source);
    if (!sink) {
        const AudioSinkChoice& choice = audioSinkChoice();
        sink = makeSink(choice.kind == AudioSinkChoice::Kind::Device ? choice.factory : QByteArray());
    }
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* format = gst_element_factory_make("capsfilter", nullptr);
    // A sink that wants other rates or formats than ours gets a resampler and a converter.
    const bool direct = sink && takesOutputAsItIs(sink);
    GstElement* resample = direct ? nullptr : gst_element_factory_make("audioresample", nullptr);
    GstElement* convertOut = direct ? nullptr : gst_element_factory_make("audioconvert", nullptr);
    GstElement* elements[] = {convert, resample, format, convertOut, sink};
    const bool complete = convert && format && sink && (direct || (resample && convertOut));
    if (!complete) {
        for (GstElement* element : elements) {
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        }
        return {};
    }

    GstCaps* caps = outputCaps();
    g_object_set(format, "caps", caps, nullptr);
    gst_caps_unref(caps);

    GstElement* bin = gst_bin_new(nullptr);
    GstElement* previous = nullptr;
    for (GstElement* element : elements) {
        if (!element)
            continue;
        gst_bin_add(GST_BIN(bin), element);
        if (previous)
            gst_element_link(previous, element);
        previous = element;
    }
    GstPad* input = gst_element_get_static_pad(convert, "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", input));
    gst_object_unref(input);

    AudioOutput out;
    out.bin = bin;
    out.state = std::make_shared<OutputState>();
    auto* context = new ProbeContext {out.state};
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

Error takeBusError(GstBus* bus, GstClockTime wait, const QString& fileName)
{
    GstMessage* message = gst_bus_timed_pop_filtered(bus, wait, GST_MESSAGE_ERROR);
    if (!message)
        return Error(pipelineErrorText(fileName, nullptr));
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    Error told(pipelineErrorText(fileName, error));
    g_error_free(error);
    gst_message_unref(message);
    return told;
}

} // namespace platform::media
