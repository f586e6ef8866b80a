#include "platform/media/MediaLength.h"

#include "platform/media/AudioOutput.h"
#include "platform/media/MediaFile.h"

#include <atomic>
// GLib's D-Bus headers name a member `signals`, which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")
#include <gst/gst.h>

namespace platform::media {

namespace {

struct ParsedEnd {
    GstElement* pipeline = nullptr;
    std::atomic<gint64> endNs {-1}; // the latest end of a parsed frame, over all streams
};

GstPadProbeReturn noteFrameEnd(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (GST_BUFFER_PTS_IS_VALID(buffer)) {
        const gint64 end = gint64(GST_BUFFER_PTS(buffer))
            + (GST_BUFFER_DURATION_IS_VALID(buffer) ? gint64(GST_BUFFER_DURATION(buffer)) : 0);
        auto* parsed = static_cast<ParsedEnd*>(data);
        gint64 seen = parsed->endNs.load();
        while (end > seen && !parsed->endNs.compare_exchange_weak(seen, end)) { }
    }
    return GST_PAD_PROBE_OK;
}

// One fake sink per parsed stream, so that no pad stays unlinked and the pipeline can preroll.
void linkParsedStream(GstElement*, GstPad* pad, gpointer data)
{
    auto* parsed = static_cast<ParsedEnd*>(data);
    GstElement* pipeline = parsed->pipeline;
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (!sink)
        return;
    g_object_set(sink, "sync", FALSE, nullptr);
    gst_bin_add(GST_BIN(pipeline), sink);
    gst_element_sync_state_with_parent(sink);
    GstPad* input = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(input, GST_PAD_PROBE_TYPE_BUFFER, noteFrameEnd, parsed, nullptr);
    gst_pad_link(pad, input);
    gst_object_unref(input);
}

} // namespace

qint64 parsedLengthMs(int fd)
{
    ensureGStreamer();
    GInputStream* stream = streamOnDescriptor(fd);
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* source = gst_element_factory_make("giostreamsrc", nullptr);
    GstElement* parser = gst_element_factory_make("parsebin", nullptr);
    if (!source || !parser) {
        for (GstElement* element : {source, parser}) {
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        }
        gst_object_unref(pipeline);
        g_object_unref(stream);
        return -1;
    }
    g_object_set(source, "stream", stream, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, parser, nullptr);
    gst_element_link(source, parser);
    ParsedEnd parsed;
    parsed.pipeline = pipeline;
    g_signal_connect(parser, "pad-added", G_CALLBACK(linkParsedStream), &parsed);

    // Parsing without decoding runs through even a long file in a few milliseconds. The end of the
    // last frame is exact where the parser's own estimate (from the average bitrate) is not.
    qint64 result = -1;
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, 10 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        gint64 duration = parsed.endNs.load();
        if (duration <= 0 && !gst_element_query_duration(pipeline, GST_FORMAT_TIME, &duration))
            duration = -1;
        if (duration > 0)
            result = (duration + gint64(GST_MSECOND / 2)) / gint64(GST_MSECOND);
    }
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    g_input_stream_close(stream, nullptr, nullptr);
    g_object_unref(stream);
    return result;
}

} // namespace platform::media
