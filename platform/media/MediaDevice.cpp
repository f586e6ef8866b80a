#include "platform/media/MediaDevice.h"

#include "platform/core/Error.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/DeviceKind.h"
#include "platform/media/MediaErrors.h"
#include "platform/media/MediaLength.h"
#include "platform/media/Preroll.h"

#include <QFileInfo>
#include <QUrl>
#include <gst/gst.h>

namespace platform {

namespace {

// A hang guard only: a local file prerolls in milliseconds, and errors end the wait at once.
constexpr GstClockTime openTimeout = 10 * GST_SECOND;
constexpr GstClockTime stateTimeout = 10 * GST_SECOND;
constexpr int playFlagAudio = 1 << 1; // playbin's GST_PLAY_FLAG_AUDIO: no video, subtitles or soft volume
// GST_PLAY_FLAG_NATIVE_AUDIO: our output bin converts already; no second converter in front of it.
constexpr int playFlagNativeAudio = 1 << 5;

const QString noDeviceText = QStringLiteral("No MCI device open");
const QString outOfRangeText
    = QStringLiteral("The specified parameter is out of range for the specified MCI command.");

qint64 nsToMs(gint64 ns)
{
    return (ns + gint64(GST_MSECOND / 2)) / gint64(GST_MSECOND);
}

} // namespace

struct MediaDevice::Impl {
    MediaDevice* q = nullptr;
    QString fileName;
    QString deviceKind;
    GstElement* pipeline = nullptr;
    GstElement* renderingSink = nullptr;
    GstQuery* positionQuery = nullptr; // reused so that polling allocates nothing
    std::shared_ptr<media::OutputState> output;
    guint busWatch = 0;
    MediaMode mode = MediaMode::NoMode;
    qint64 lengthMs = 0;
    qint64 positionMs = 0; // the position whenever not playing, and the last one read while playing
    bool atEnd = false;
    bool endNotificationDue = false; // a play is under way whose end or interruption is still to be notified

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
    static gboolean onBusMessage(GstBus* bus, GstMessage* message, gpointer data);
};

void MediaDevice::Impl::destroyPipeline()
{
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
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        pipeline = nullptr;
    }
    output.reset();
    mode = MediaMode::NoMode;
    lengthMs = 0;
    positionMs = 0;
    atEnd = false;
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
    media::requireMediaFile(fileName);

    const QString localPath = QFileInfo(fileName).absoluteFilePath();
    media::AudioOutput out = media::makeAudioOutput(fileName);
    pipeline = gst_element_factory_make("playbin", nullptr);
    GstElement* videoSink = gst_element_factory_make("fakesink", nullptr);
    if (!pipeline || !out.bin || !videoSink) {
        for (GstElement* element : {out.bin, videoSink}) {
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        }
        destroyPipeline();
        throw Error(media::missingPluginText(fileName));
    }
    output = out.state;
    const QByteArray uri = QUrl::fromLocalFile(localPath).toEncoded();
    g_object_set(pipeline, "uri", uri.constData(), "audio-sink", out.bin, "video-sink", videoSink, "flags",
        playFlagAudio | playFlagNativeAudio, nullptr);

    QString problem;
    {
        media::PrerollWatch watch(pipeline);
        gst_element_set_state(pipeline, GST_STATE_PAUSED);
        problem = watch.await(fileName, *output, openTimeout);
    }
    if (!problem.isEmpty()) {
        destroyPipeline();
        throw Error(problem);
    }

    gint64 duration = 0;
    if (gst_element_query_duration(pipeline, GST_FORMAT_TIME, &duration) && duration > 0)
        lengthMs = nsToMs(duration);
    else
        lengthMs = std::max<qint64>(0, media::parsedLengthMs(localPath));

    renderingSink = media::findRenderingSink(out.bin);
    positionQuery = gst_query_new_position(GST_FORMAT_TIME);
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_flushing(bus, TRUE); // what the preroll posted is of no interest
    gst_bus_set_flushing(bus, FALSE);
    busWatch = gst_bus_add_watch(bus, &Impl::onBusMessage, this);
    gst_object_unref(bus);
    mode = MediaMode::Stopped;
    positionMs = 0;
    atEnd = false;
}

void MediaDevice::Impl::close()
{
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
        if (ns >= 0)
            positionMs = std::clamp<qint64>(nsToMs(ns), 0, lengthMs > 0 ? lengthMs : nsToMs(ns));
    }
    return positionMs;
}

void MediaDevice::Impl::seekStopped(qint64 ms)
{
    if (mode == MediaMode::Playing) {
        gst_element_set_state(pipeline, GST_STATE_PAUSED);
        waitForState(stateTimeout);
    }
    gst_element_seek_simple(pipeline, GST_FORMAT_TIME,
        GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), ms * GST_MSECOND);
    waitForState(stateTimeout);
    positionMs = ms;
    atEnd = lengthMs > 0 && ms >= lengthMs;
    mode = MediaMode::Stopped;
}

// Ends the current play, if any, with one notification, delivered through the event loop so that
// the receiver sees the state after the operation that ended it.
void MediaDevice::Impl::endPlay()
{
    if (!endNotificationDue)
        return;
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
    if (mode == MediaMode::Playing)
        queryPosition();
    gst_element_set_state(pipeline, GST_STATE_PAUSED);
    mode = MediaMode::Stopped;
    endPlay();
}

gboolean MediaDevice::Impl::onBusMessage(GstBus*, GstMessage* message, gpointer data)
{
    auto* self = static_cast<Impl*>(data);
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        // An end posted before a seek or stop that the device has already handled is stale.
        if (self->mode == MediaMode::Playing && self->output && self->output->endOfStream)
            self->finishAtEnd();
        break;
    case GST_MESSAGE_ERROR:
        if (self->mode == MediaMode::Playing || self->mode == MediaMode::Paused)
            self->failWhilePlaying();
        break;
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
    return TRUE;
}

MediaDevice::MediaDevice(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Impl>())
{
    d->q = this;
}

MediaDevice::~MediaDevice()
{
    d->destroyPipeline();
}

QString MediaDevice::fileName() const
{
    return d->fileName;
}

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
    const bool ended = d->atEnd || (d->output && d->output->endOfStream)
        || (d->lengthMs > 0 && d->positionMs >= d->lengthMs);
    if (ended)
        d->seekStopped(0);
    if (gst_element_set_state(d->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        GstBus* bus = gst_element_get_bus(d->pipeline);
        const QString text = media::takeBusError(bus, GST_SECOND, d->fileName);
        gst_object_unref(bus);
        gst_element_set_state(d->pipeline, GST_STATE_PAUSED);
        throw Error(text);
    }
    d->mode = MediaMode::Playing;
    d->atEnd = false;
    d->endNotificationDue = true;
}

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
            d->endNotificationDue = true;
            d->endPlay();
            return;
        }
        if (gst_element_set_state(d->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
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
    if (ms < 0 || ms > d->lengthMs)
        throw Error(outOfRangeText);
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
    return d->mode == MediaMode::Playing ? d->queryPosition() : d->positionMs;
}

qint64 MediaDevice::Length() const
{
    d->requireOpen();
    return d->lengthMs;
}

bool MediaDevice::isOpen() const
{
    return d->pipeline != nullptr;
}

} // namespace platform
