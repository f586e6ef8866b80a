/*
 * Makes and measures test media from synthesised waves, hand-laid MIDI bytes and GStreamer
 * pipelines. Encoding and measuring both build a pipeline from a text description and pass it to
 * runToEnd, which blocks until the stream ends and consumes the caller's reference. Pipeline
 * failures come back as null, false or -1, while writeBytes throws. GStreamer must be initialised
 * before a pipeline is made.
 */
#include "platform/media/tests/MediaFiles.h"

#include "assets/synth/Synth.h"

#include <QFile>
#include <gst/gst.h>
#include <stdexcept>

namespace media_files {

void writeWave(const QString& path, double seconds, double frequency, int sampleRate, int channels)
{
    synth::Buffer buffer;
    buffer.sampleRate = sampleRate;
    synth::addTone(buffer, 0, seconds, frequency, frequency, synth::Wave::Sine, 0.5, 0.002, 0.002);
    synth::writeFile(QFile::encodeName(path).toStdString(), synth::waveBytes(buffer, 16, channels));
}

GstElement* parsePipeline(const QString& description)
{
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    // The parser can return a partly built pipeline along with an error, so both are released and
    // the caller sees only null.
    if (error) {
        g_error_free(error);
        if (pipeline)
            gst_object_unref(pipeline);
        return nullptr;
    }
    return pipeline;
}

// Plays the pipeline to its end (or an error) and disposes of it; true at a clean end.
bool runToEnd(GstElement* pipeline)
{
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, 120 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    // No message within 120 seconds counts as a failure, just as an error does.
    const bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    // An element must be back in the NULL state before its last reference goes; this also closes
    // the output file before the caller reads it.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok;
}

GstElement* encodingPipeline(const QString& wavePath, const QString& outPath, const char* encoderChain)
{
    // The three-argument arg() fills all places in one pass, so a "%2" inside a path is not taken
    // for a placeholder.
    return parsePipeline(QStringLiteral("filesrc location=\"%1\" ! wavparse ! audioconvert ! "
                                        "audioresample ! %2 ! filesink location=\"%3\"")
                             .arg(wavePath, QString::fromLatin1(encoderChain), outPath));
}

bool encode(const QString& wavePath, const QString& outPath, const char* encoderChain)
{
    GstElement* pipeline = encodingPipeline(wavePath, outPath, encoderChain);
    return pipeline && runToEnd(pipeline);
}

namespace {

GstPadProbeReturn countBytes(GstPad*, GstPadProbeInfo* info, gpointer total)
{
    *static_cast<gsize*>(total) += gst_buffer_get_size(GST_PAD_PROBE_INFO_BUFFER(info));
    return GST_PAD_PROBE_OK;
}

void putBig(QByteArray& out, quint32 value, int bytes)
{
    // Highest byte first: 500000 in three bytes becomes 07 A1 20.
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void putVariable(QByteArray& out, quint32 value)
{
    // Seven bits a byte, gathered lowest first and written out backwards, with the top bit set on
    // all but the last: 480 becomes 83 60.
    QByteArray reversed;
    reversed.append(char(value & 0x7F));
    while (value >>= 7)
        reversed.append(char((value & 0x7F) | 0x80));
    for (qsizetype i = reversed.size() - 1; i >= 0; --i)
        out.append(reversed[i]);
}

} // namespace

void writeMidi(const QString& path, double seconds)
{
    constexpr int ticksPerQuarter = 480; // at 120 bpm: 960 ticks a second
    QByteArray track;
    putVariable(track, 0);
    track.append("\xFF\x51\x03", 3);
    putBig(track, 500000, 3); // microseconds per quarter note
    putVariable(track, 0);
    track.append("\xC0\x00", 2); // piano
    // Each note lasts 480 ticks, half a second, so 2 seconds give 4 notes; a remainder under half
    // a second is dropped.
    const int notes = int(seconds * 2);
    for (int i = 0; i < notes; ++i) {
        const char pitch = char(60 + (i % 8));
        putVariable(track, 0);
        track.append('\x90').append(pitch).append('\x64');
        putVariable(track, ticksPerQuarter);
        track.append('\x80').append(pitch).append('\x40');
    }
    putVariable(track, 0);
    // The explicit length keeps the final zero byte, which would otherwise end the string.
    track.append("\xFF\x2F\x00", 3);

    QByteArray file("MThd", 4);
    putBig(file, 6, 4);
    putBig(file, 0, 2);
    putBig(file, 1, 2);
    putBig(file, ticksPerQuarter, 2);
    file.append("MTrk", 4);
    // The track is built first because its byte length has to precede it.
    putBig(file, quint32(track.size()), 4);
    file.append(track);
    writeBytes(path, file);
}

double decodedMs(const QString& path)
{
    const QString description
        = QStringLiteral("filesrc location=\"%1\" ! decodebin ! audioconvert ! audioresample ! "
                         "audio/x-raw,format=S16LE,channels=1,rate=48000 ! fakesink name=out")
              .arg(path);
    GstElement* pipeline = parsePipeline(description);
    if (!pipeline)
        return -1;
    gsize bytes = 0;
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, countBytes, &bytes, nullptr);
    gst_object_unref(pad);
    gst_object_unref(sink);
    const bool ok = runToEnd(pipeline);
    // Two bytes a sample and 48 samples a millisecond: 96000 bytes are 1000 ms. The pipeline has
    // stopped by now, so the probe no longer adds to the count.
    return ok ? double(bytes) / 2 / 48.0 : -1;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace media_files
