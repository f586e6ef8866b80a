/*
 * Plays one media file at a time through a GStreamer pipeline: file stream, decoder, then the
 * shared audio output. Opening prerolls the pipeline to PAUSED and reads length and tags; playing,
 * pausing and seeking then move it between PAUSED and PLAYING while the mode records what the
 * caller asked for. The streaming thread reports the end through the shared output state, and bus
 * messages reach the device through the event loop. Each play that starts leaves one notification
 * due, which its end, a pause, a stop, a seek or a close delivers.
 */
#include "platform/media/MediaDevice.h"

#include "platform/core/Error.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/DeviceKind.h"
#include "platform/media/MediaErrors.h"
#include "platform/media/MediaFile.h"
#include "platform/media/MediaLength.h"
#include "platform/media/Preroll.h"
#include "platform/media/TagMessages.h"

// GLib's D-Bus headers name a member `signals`, which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")
#include <gst/gst.h>

namespace platform {

namespace {

// A hang guard only: a local file prerolls in milliseconds, and errors end the wait at once.
constexpr GstClockTime openTimeout = 10 * GST_SECOND;
constexpr GstClockTime stateTimeout = 10 * GST_SECOND;

const QString noDeviceText = QStringLiteral("No MCI device open");

// Only the first audio stream is heard; anything else (a video track, a second language) stays
// unlinked, which a decoder bin tolerates while one of its streams flows.
void linkFirstAudioStream(GstElement*, GstPad* pad, gpointer outputBin)
{
    // A pad that has not negotiated yet has no current caps, so what it could offer is asked
    // instead.
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const bool audio = caps && !gst_caps_is_empty(caps)
        && g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "audio/");
    if (caps)
        gst_caps_unref(caps);
    if (!audio)
        return;
    GstPad* input = gst_element_get_static_pad(GST_ELEMENT(outputBin), "sink");
    // The first audio pad takes the output's only input; later ones find it linked and are left
    // alone.
    if (!gst_pad_is_linked(input))
        gst_pad_link(pad, input);
    gst_object_unref(input);
}

// Rounds to the nearest millisecond for non-negative times: 1,499,999 ns gives 1 and 1,500,000 ns
// gives 2.
qint64 nsToMs(gint64 ns)
{
    return (ns + gint64(GST_MSECOND / 2)) / gint64(GST_MSECOND);
}

} // namespace

struct MediaDevice::Impl {
    MediaDevice* q = nullptr;
    QString fileName;
    QString deviceKind;
    GInputStream* track = nullptr; // the open file the pipeline reads; owns its descriptor
    // Doubles as the open flag: the device counts as open exactly while this is set.
    GstElement* pipeline = nullptr;
    // An owned reference, or null when no sink was found; position queries then go to the whole
    // pipeline.
    GstElement* renderingSink = nullptr;
    GstQuery* positionQuery = nullptr; // reused so that polling allocates nothing
    std::shared_ptr<media::OutputState> output;
    guint busWatch = 0;
    MediaMode mode = MediaMode::NoMode;
    // Zero means the length is unknown, which turns off the end checks based on position.
    qint64 lengthMs = 0;
    qint64 positionMs = 0; // the position whenever not playing, and the last one read while playing
    bool atEnd = false;
    bool endNotificationDue = false; // a play is under way whose end or interruption is still to be notified
    TrackTags tags;
    bool tagsNoticeQueued = false; // one notice at a time, however many messages change the tags

    void requireOpen() const
    {
        if (!pipeline)
            throw Error(noDeviceText);
    }

    void open();
    void close();
    void destroyPipeline();
    qint64 queryPosition();
    bool waitForState(GstClockTime timeout) const;
    void seekStopped(qint64 ms);
    void endPlay();
    void finishAtEnd();
    void failWhilePlaying();
    void announceTags();
    static gboolean onBusMessage(GstBus* bus, GstMessage* message, gpointer data);
};

// Also cleans up after a failed open, so each member is tested before release and reset after it.
// The file name stays, ready for another open, and no notification is sent: close() does that
// beforehand.
void MediaDevice::Impl::destroyPipeline()
{
    // The watch holds a bare pointer to this object, so it goes before the state it would read.
    if (busWatch) {
        g_source_remove(busWatch);
        busWatch = 0;
    }
    if (positionQuery) {
        gst_query_unref(positionQuery);
        positionQuery = nullptr;
    }
    if (renderingSink) {
        gst_object_unref(renderingSink);
        renderingSink = nullptr;
    }
    if (pipeline) {
        // An element must be in the NULL state before its last reference goes; this also stops the
        // streaming threads.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        pipeline = nullptr;
    }
    output.reset();
    if (track) { // after the pipeline, which reads it until it stops
        g_input_stream_close(track, nullptr, nullptr);
        g_object_unref(track);
        track = nullptr;
    }
    mode = MediaMode::NoMode;
    lengthMs = 0;
    positionMs = 0;
    atEnd = false;
    tags = {};
}

bool MediaDevice::Impl::waitForState(GstClockTime timeout) const
{
    return gst_element_get_state(pipeline, nullptr, nullptr, timeout) == GST_STATE_CHANGE_SUCCESS;
}

void MediaDevice::Impl::open()
{
    media::ensureGStreamer();
    deviceKind = media::deviceKindFor(fileName);
    if (deviceKind.isEmpty())
        throw Error(media::unknownDeviceKindText(fileName));
    // Checked once opened, and that very descriptor is what the pipeline reads.
    media::FileDescriptor file = media::openMediaFile(fileName);
    // Taken before the move hands the descriptor over; it stays valid for the length parser below
    // because the track keeps it open.
    const int trackDescriptor = file.get();
    track = media::streamOnDescriptor(std::move(file));

    media::AudioOutput out = media::makeAudioOutput(fileName);
    pipeline = gst_pipeline_new(nullptr);
    GstElement* source = gst_element_factory_make("giostreamsrc", nullptr);
    GstElement* decoder = gst_element_factory_make("decodebin", nullptr);
    if (!source || !decoder || !out.bin) {
        // Elements not yet in a bin are floating, so the reference is sunk first and then dropped
        // to free them. The pipeline and the track are left to destroyPipeline().
        for (GstElement* element : {source, decoder, out.bin}) {
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        }
        destroyPipeline();
        throw Error(media::missingPluginText(fileName));
    }
    output = out.state;
    g_object_set(source, "stream", track, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, decoder, out.bin, nullptr);
    gst_element_link(source, decoder);
    // The decoder creates its pads only once it has recognised the stream, so they are linked as
    // they appear.
    g_signal_connect(decoder, "pad-added", G_CALLBACK(linkFirstAudioStream), out.bin);

    std::optional<Error> problem;
    {
        // The inner scope ends the watch before destroyPipeline() can release the pipeline it was
        // given.
        media::PrerollWatch watch(pipeline);
        gst_element_set_state(pipeline, GST_STATE_PAUSED);
        problem = watch.await(fileName, *output, openTimeout,
            [this](GstMessage* message) { media::mergeTagMessage(tags, message); });
    }
    if (problem) {
        destroyPipeline();
        throw *problem;
    }

    // The pipeline's own answer comes first; if it has none, the file is parsed, and a negative
    // result becomes zero, for unknown.
    gint64 duration = 0;
    if (gst_element_query_duration(pipeline, GST_FORMAT_TIME, &duration) && duration > 0)
        lengthMs = nsToMs(duration);
    else
        lengthMs = std::max<qint64>(0, media::parsedLengthMs(trackDescriptor));

    renderingSink = media::findRenderingSink(out.bin);
    positionQuery = gst_query_new_position(GST_FORMAT_TIME);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Of what the preroll posted only the tags are of interest; the rest is dropped on the way.
    while (GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_TAG)) {
        media::mergeTagMessage(tags, message);
        gst_message_unref(message);
    }
    busWatch = gst_bus_add_watch(bus, &Impl::onBusMessage, this);
    gst_object_unref(bus);
    mode = MediaMode::Stopped;
    positionMs = 0;
    atEnd = false;
    if (!tags.isEmpty())
        announceTags();
}

void MediaDevice::Impl::close()
{
    // The notification is queued before the teardown but delivered after it, so the receiver finds
    // the device closed.
    if (!pipeline)
        return;
    endPlay();
    destroyPipeline();
}

qint64 MediaDevice::Impl::queryPosition()
{
    GstElement* target = renderingSink ? renderingSink : pipeline;
    gint64 ns = 0;
    if (gst_element_query(target, positionQuery)) {
        gst_query_parse_position(positionQuery, nullptr, &ns);
        // Keeps the position within a known length: 5003 ms of a 5000 ms file reads as 5000. With
        // no length the upper bound is the value itself. A failed query leaves the last position
        // standing.
        if (ns >= 0)
            positionMs = std::clamp<qint64>(nsToMs(ns), 0, lengthMs > 0 ? lengthMs : nsToMs(ns));
    }
    return positionMs;
}

// Leaves the pipeline paused at the new place. It sends no notification, so a caller interrupting
// a play must call endPlay() first.
void MediaDevice::Impl::seekStopped(qint64 ms)
{
    if (mode == MediaMode::Playing) {
        gst_element_set_state(pipeline, GST_STATE_PAUSED);
        waitForState(stateTimeout);
    }
    // The flush drops queued samples and also clears the output's endOfStream flag through its pad
    // probe, without which a rewound play would still look ended.
    gst_element_seek_simple(pipeline, GST_FORMAT_TIME,
        GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), ms * GST_MSECOND);
    waitForState(stateTimeout);
    positionMs = ms;
    // A seek to the very end marks the play as over, so the next Play() starts from the beginning.
    atEnd = lengthMs > 0 && ms >= lengthMs;
    mode = MediaMode::Stopped;
}

// Ends the current play, if any, with one notification, delivered through the event loop so that
// the receiver sees the state after the operation that ended it.
void MediaDevice::Impl::endPlay()
{
    if (!endNotificationDue)
        return;
    // Cleared at once, not on delivery, so a second call before the event loop runs queues nothing
    // more.
    endNotificationDue = false;
    QMetaObject::invokeMethod(
        q, [device = q] { emit device->notify(); }, Qt::QueuedConnection);
}

void MediaDevice::Impl::finishAtEnd()
{
    gst_element_set_state(pipeline, GST_STATE_PAUSED);
    mode = MediaMode::Stopped;
    atEnd = true;
    positionMs = lengthMs;
    endPlay();
}

void MediaDevice::Impl::failWhilePlaying()
{
    // When paused, the position was already stored and the notification already sent, so endPlay()
    // then does nothing.
    if (mode == MediaMode::Playing)
        queryPosition();
    gst_element_set_state(pipeline, GST_STATE_PAUSED);
    mode = MediaMode::Stopped;
    endPlay();
}

void MediaDevice::Impl::announceTags()
{
    if (tagsNoticeQueued)
        return;
    tagsNoticeQueued = true;
    QMetaObject::invokeMethod(
        q,
        [this] {
            // Cleared before the signal, so that tags changing while receivers run can queue
            // another notice.
            tagsNoticeQueued = false;
            emit q->tagsChanged();
        },
        Qt::QueuedConnection);
}

gboolean MediaDevice::Impl::onBusMessage(GstBus*, GstMessage* message, gpointer data)
{
    auto* self = static_cast<Impl*>(data);
    switch (GST_MESSAGE_TYPE(message)) {
    // After a rewind by Play(), an old end message may still arrive in Playing mode; the seek's
    // flush has cleared endOfStream, so it is ignored.
    case GST_MESSAGE_EOS:
        // An end posted before a seek or stop that the device has already handled is stale.
        if (self->mode == MediaMode::Playing && self->output && self->output->endOfStream)
            self->finishAtEnd();
        break;
    case GST_MESSAGE_ERROR:
        if (self->mode == MediaMode::Playing || self->mode == MediaMode::Paused)
            self->failWhilePlaying();
        break;
    case GST_MESSAGE_TAG:
        if (media::mergeTagMessage(self->tags, message))
            self->announceTags();
        break;
    // A length already known is kept, so the range Seek() accepts does not shift.
    case GST_MESSAGE_DURATION_CHANGED:
        if (self->lengthMs <= 0) {
            gint64 duration = 0;
            if (gst_element_query_duration(self->pipeline, GST_FORMAT_TIME, &duration) && duration > 0)
                self->lengthMs = nsToMs(duration);
        }
        break;
    default:
        break;
    }
    // Keeps the watch installed; FALSE would remove it and leave busWatch naming a source that is
    // gone.
    return TRUE;
}

MediaDevice::MediaDevice(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Impl>())
{
    d->q = this;
}

// Destruction notifies nobody; calls still queued are bound to the device and are discarded with
// it.
MediaDevice::~MediaDevice()
{
    d->destroyPipeline();
}

QString MediaDevice::fileName() const
{
    return d->fileName;
}

// Takes effect at the next Open(); a pipeline already open goes on with its file.
void MediaDevice::setFileName(const QString& path)
{
    d->fileName = path;
}

QString MediaDevice::deviceKind() const
{
    return d->pipeline ? d->deviceKind : QString();
}

void MediaDevice::Open()
{
    // The old file is closed first, so a failed open leaves the device closed rather than on the
    // previous file.
    d->close();
    d->open();
}

void MediaDevice::Close()
{
    d->close();
}

void MediaDevice::Play()
{
    d->requireOpen();
    if (d->mode == MediaMode::Playing)
        return;
    // The streaming thread may have set endOfStream before its bus message is handled, so atEnd
    // alone is not enough. The length test guards against an unknown length, where position 0
    // would count as the end.
    const bool ended = d->atEnd || (d->output && d->output->endOfStream)
        || (d->lengthMs > 0 && d->positionMs >= d->lengthMs);
    if (ended)
        d->seekStopped(0);
    // A refused start puts the pipeline back to PAUSED and throws before the mode changes or a
    // notification falls due.
    if (gst_element_set_state(d->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        GstBus* bus = gst_element_get_bus(d->pipeline);
        const Error refused = media::takeBusError(bus, GST_SECOND, d->fileName);
        gst_object_unref(bus);
        gst_element_set_state(d->pipeline, GST_STATE_PAUSED);
        throw refused;
    }
    d->mode = MediaMode::Playing;
    d->atEnd = false;
    d->endNotificationDue = true;
}

// The position is kept, so a later Play() goes on from there. Stopping a paused device sends
// nothing, as the pause already ended that play.
void MediaDevice::Stop()
{
    d->requireOpen();
    if (d->mode != MediaMode::Playing && d->mode != MediaMode::Paused)
        return;
    if (d->mode == MediaMode::Playing) {
        d->queryPosition();
        gst_element_set_state(d->pipeline, GST_STATE_PAUSED);
        d->waitForState(stateTimeout);
    }
    d->mode = MediaMode::Stopped;
    d->endPlay();
}

// A pause ends the play with its own notification, and resuming starts a new one.
void MediaDevice::PauseToggle()
{
    d->requireOpen();
    if (d->mode == MediaMode::Playing) {
        d->queryPosition();
        gst_element_set_state(d->pipeline, GST_STATE_PAUSED);
        d->waitForState(stateTimeout);
        d->mode = MediaMode::Paused;
        d->endPlay();
    } else if (d->mode == MediaMode::Paused) {
        // Paused just as the stream ran out: the play is over, as it would have been at the end.
        if (d->output && d->output->endOfStream) {
            d->mode = MediaMode::Stopped;
            d->atEnd = true;
            d->positionMs = d->lengthMs;
            // The pause used up the notification, so it is made due again for endPlay() to report
            // this end.
            d->endNotificationDue = true;
            d->endPlay();
            return;
        }
        if (gst_element_set_state(d->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
            // Play() returns early only in Playing mode, so from Stopped it tries once more and
            // throws the bus's error if refused again.
            d->mode = MediaMode::Stopped;
            Play();
            return;
        }
        d->mode = MediaMode::Playing;
        d->endNotificationDue = true;
    }
}

void MediaDevice::Seek(qint64 ms)
{
    d->requireOpen();
    // Both ends are allowed; with an unknown length only 0 passes.
    if (ms < 0 || ms > d->lengthMs)
        throw Error(QStringLiteral("无法定位到文件 %1 的 %2 毫秒处：这个位置超出了它的长度。")
                        .arg(d->fileName)
                        .arg(ms));
    d->endPlay();
    d->seekStopped(ms);
}

MediaMode MediaDevice::Mode() const
{
    return d->pipeline ? d->mode : MediaMode::NoMode;
}

qint64 MediaDevice::Position() const
{
    if (!d->pipeline)
        return 0;
    // While playing this asks the sink and stores the answer; otherwise the stored value is exact
    // enough and costs no query.
    return d->mode == MediaMode::Playing ? d->queryPosition() : d->positionMs;
}

qint64 MediaDevice::Length() const
{
    d->requireOpen();
    return d->lengthMs;
}

TrackTags MediaDevice::tags() const
{
    return d->tags;
}

bool MediaDevice::isOpen() const
{
    return d->pipeline != nullptr;
}

} // namespace platform
