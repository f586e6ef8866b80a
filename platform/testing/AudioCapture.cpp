/*
 * Records what GStreamer outputs render, so that tests can examine sound without a sound card. The
 * installed maker gives each new output a fake sink while capturing is on; the sink's handoff
 * signal appends samples to a store keyed by source, and tests read copies from it. Buffers arrive
 * on streaming threads while tests read, so the store is reached only under its mutex. The flag is
 * looked at when a sink is made: turn it on before the output is created, and note that turning it
 * off does not stop existing sinks from recording.
 */
#include "platform/testing/AudioCapture.h"

#include "platform/media/AudioSinkChoice.h"

#include <atomic>
#include <cstdint>
#include <gst/audio/audio.h>
#include <map>
#include <memory>
#include <mutex>

namespace testing_support {

namespace {

struct CaptureStore {
    std::mutex mutex;
    std::map<QString, CapturedAudio> streams;
};

CaptureStore& captureStore()
{
    static CaptureStore store;
    return store;
}

std::atomic<bool> capturing {false};

// Owned by the signal connection, which deletes it when the handler goes away with its sink.
struct CaptureTarget {
    QString source;
};

// Called by the fake sink as it renders, so a preroll that a flush discards is not counted as heard.
void keepBuffer(GstElement*, GstBuffer* buffer, GstPad* pad, gpointer data)
{
    const QString& source = static_cast<const CaptureTarget*>(data)->source;
    int rate = 0;
    bool int16 = false;
    if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
        const GstStructure* structure = gst_caps_get_structure(caps, 0);
        gst_structure_get_int(structure, "rate", &rate);
        // The sample format in the machine's own byte order, which lets the bytes be read as int16
        // directly; anything else is read as 32-bit floats.
        int16 = g_strcmp0(gst_structure_get_string(structure, "format"), GST_AUDIO_NE(S16)) == 0;
        gst_caps_unref(caps);
    }
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    auto& store = captureStore();
    {
        std::lock_guard lock(store.mutex);
        // Outputs of the same source append to one stream until the store is cleared; rate and
        // format are those of the latest buffer.
        auto& stream = store.streams[source];
        stream.rate = rate;
        if (int16) {
            stream.format = "S16";
            const auto* samples = reinterpret_cast<const std::int16_t*>(map.data);
            // Scales to the range of the float samples: -32768 becomes -1.0 and 16384 becomes 0.5.
            for (gsize i = 0; i < map.size / sizeof(std::int16_t); ++i)
                stream.samples.push_back(float(samples[i]) / 32768.0f);
        } else {
            stream.format = "F32";
            const auto* samples = reinterpret_cast<const float*>(map.data);
            stream.samples.insert(stream.samples.end(), samples, samples + map.size / sizeof(float));
        }
    }
    gst_buffer_unmap(buffer, &map);
}

class CapturingSinkMaker : public platform::media::SinkMaker {
public:
    GstElement* makeSink(const QString& source) override
    {
        if (!capturing)
            return nullptr;
        GstElement* sink = gst_element_factory_make("fakesink", nullptr);
        if (!sink)
            return nullptr;
        // At real-time pace, as a sound card takes them.
        g_object_set(sink, "sync", TRUE, "signal-handoffs", TRUE, nullptr);
        g_signal_connect_data(
            sink, "handoff", G_CALLBACK(keepBuffer), new CaptureTarget {source},
            [](gpointer data, GClosure*) { delete static_cast<CaptureTarget*>(data); }, GConnectFlags(0));
        return sink;
    }
};

} // namespace

void setCapturing(bool on)
{
    capturing = on;
}

void clearCaptured()
{
    auto& store = captureStore();
    std::lock_guard lock(store.mutex);
    store.streams.clear();
}

CapturedAudio captured(const QString& source)
{
    auto& store = captureStore();
    std::lock_guard lock(store.mutex);
    auto it = store.streams.find(source);
    // A copy made under the lock, so later buffers do not change it; an unknown source gives an
    // empty one with rate 0.
    return it == store.streams.end() ? CapturedAudio {} : it->second;
}

qint64 capturedFrames(const QString& source)
{
    auto& store = captureStore();
    std::lock_guard lock(store.mutex);
    auto it = store.streams.find(source);
    // Counts without copying the samples, which keeps repeated polling cheap.
    return it == store.streams.end() ? 0 : it->second.frames();
}

void installAudioCapture()
{
    platform::media::setSinkMaker(std::make_shared<CapturingSinkMaker>());
}

} // namespace testing_support
