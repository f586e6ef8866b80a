/*
 * Plays short sounds from pipelines that are built once per path and kept paused at their start. A
 * request goes through one CuePlayer, which looks up or loads the Cue, rewinds whichever other cue
 * was current and sets the wanted one to PLAYING. Bus messages come back through a watch on each
 * pipeline: an end rewinds the cue, an error drops its pipeline. A file on disk is compared by
 * size and modification time at each request and loaded again when either differs.
 */
#include "platform/media/SoundCue.h"

#include "platform/core/Error.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/MediaFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QPointer>
// GLib's D-Bus headers name a member `signals`, which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")
#include <gst/gst.h>
#include <memory>
#include <unordered_map>

namespace platform {

namespace {

// Loading waits on the calling thread, so this is also the longest time one preroll can hold it
// up.
constexpr GstClockTime prerollTimeout = 10 * GST_SECOND;

class CuePlayer;

// One prerolled pipeline per cue, decoded from memory, so that starting it is only a state change.
struct Cue {
    CuePlayer* player = nullptr;
    QString path;
    // Stays -1 for resources, which are never compared with a file on disk.
    qint64 fileSize = -1;
    QDateTime modified;
    GstElement* pipeline = nullptr; // nullptr: the cue cannot be played
    std::shared_ptr<media::OutputState> output;
    guint busWatch = 0;
    // True while the pipeline stands prerolled at 0, which lets play() skip the seek; cleared as
    // soon as the cue is started.
    bool atStart = true;

    ~Cue()
    {
        // The watch holds a raw pointer to this Cue, so it must go before the object does.
        if (busWatch)
            g_source_remove(busWatch);
        if (pipeline) {
            gst_element_set_state(pipeline, GST_STATE_NULL);
            gst_object_unref(pipeline);
        }
    }

    // Needs a pipeline. Pausing comes first so that nothing is heard from the start again; the
    // flushing seek then discards queued sound and prerolls at 0, ready for the next play().
    void rewind()
    {
        gst_element_set_state(pipeline, GST_STATE_PAUSED);
        gst_element_seek_simple(pipeline, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, 0);
        atStart = true;
    }
};

// Runs for each pad the decoder exposes. The first one that links takes the output's only input,
// and further streams are left unlinked.
void linkDecodedStream(GstElement*, GstPad* pad, gpointer outputBin)
{
    GstPad* input = gst_element_get_static_pad(GST_ELEMENT(outputBin), "sink");
    if (!gst_pad_is_linked(input))
        gst_pad_link(pad, input); // a stream that is not audio simply does not link
    gst_object_unref(input);
}

bool isResourcePath(const QString& path)
{
    return path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("qrc:"));
}

class CuePlayer : public QObject {
public:
    using QObject::QObject;

    // A path without a playable cue returns early, so a different cue that is sounding plays on.
    // Playing the current cue again restarts it from 0, because atStart is already false.
    void play(const QString& path)
    {
        Cue* cue = cueFor(path);
        if (!cue || !cue->pipeline)
            return;
        if (current && current != cue)
            current->rewind();
        if (!cue->atStart)
            gst_element_seek_simple(cue->pipeline, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, 0);
        cue->atStart = false;
        current = cue;
        if (gst_element_set_state(cue->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
            drop(cue);
    }

    void stop()
    {
        if (current)
            current->rewind();
        current = nullptr;
    }

    // Does the reading and prerolling ahead of time, so that a later play() of the unchanged file
    // need not wait for it.
    void preload(const QString& path) { cueFor(path); }

    void ended(Cue* cue)
    {
        cue->rewind();
        if (current == cue)
            current = nullptr;
    }

    // Gives up the pipeline but keeps the entry. With pipeline null, play() stays silent for this
    // path until the file's size or time changes and cueFor() loads it afresh; a resource is not
    // tried again.
    void drop(Cue* cue)
    {
        if (current == cue)
            current = nullptr;
        if (cue->busWatch)
            g_source_remove(cue->busWatch);
        cue->busWatch = 0;
        gst_element_set_state(cue->pipeline, GST_STATE_NULL);
        gst_object_unref(cue->pipeline);
        cue->pipeline = nullptr;
    }

private:
    std::unordered_map<QString, std::unique_ptr<Cue>> cues;
    // The cue last started and not yet ended or stopped, or nullptr. It points into cues, so
    // whatever erases an entry or frees its pipeline has to clear it first.
    Cue* current = nullptr;

    Cue* cueFor(const QString& path)
    {
        auto it = cues.find(path);
        if (isResourcePath(path))
            return it != cues.end() ? it->second.get() : load(path, -1, {});
        // A file may change or go away between plays; a stat per play keeps the cue honest.
        const QFileInfo info(path);
        if (!info.isFile()) {
            if (it != cues.end())
                forget(it);
            return nullptr;
        }
        if (it != cues.end()) {
            // An entry whose loading failed matches too, so a broken file is not decoded again at
            // every play.
            if (it->second->fileSize == info.size() && it->second->modified == info.lastModified())
                return it->second.get();
            forget(it);
        }
        return load(path, info.size(), info.lastModified());
    }

    void forget(std::unordered_map<QString, std::unique_ptr<Cue>>::iterator it)
    {
        if (current == it->second.get())
            current = nullptr;
        cues.erase(it);
    }

    // Stores the cue even when build() could not give it a pipeline. The heap allocation keeps its
    // address fixed, which the bus watch relies on when the map grows.
    Cue* load(const QString& path, qint64 size, const QDateTime& modified)
    {
        auto cue = std::make_unique<Cue>();
        cue->player = this;
        cue->path = path;
        cue->fileSize = size;
        cue->modified = modified;
        build(*cue);
        return cues.emplace(path, std::move(cue)).first->second.get();
    }

    static gboolean onBusMessage(GstBus*, GstMessage* message, gpointer data)
    {
        auto* cue = static_cast<Cue*>(data);
        // The message alone is not enough: the output's own state must also say that the stream
        // has ended.
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS && cue->output->endOfStream)
            cue->player->ended(cue);
        else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            // Cleared so that neither drop() nor the destructor removes the same source a second
            // time.
            cue->busWatch = 0; // returning FALSE removes the watch
            cue->player->dropLater(cue);
            return FALSE;
        }
        return TRUE;
    }

    void dropLater(Cue* cue)
    {
        // Queued, so that the pipeline is not torn down inside its own bus callback. The path is
        // captured and not the pointer, since the Cue may have been erased by the time this runs.
        QMetaObject::invokeMethod(
            this,
            [this, path = cue->path] {
                auto it = cues.find(path);
                if (it != cues.end() && it->second->pipeline)
                    drop(it->second.get());
            },
            Qt::QueuedConnection);
    }

    // Fills in pipeline, output and busWatch only after a successful preroll. Each early return
    // leaves pipeline null, which marks the cue as unplayable.
    static void build(Cue& cue)
    {
        media::ensureGStreamer();
        // A file on disk is opened the way a track is, so a FIFO that took its name since the
        // last look cannot block the GUI thread; resources live in memory.
        media::FileDescriptor descriptor;
        if (!isResourcePath(cue.path)) {
            try {
                descriptor = media::openMediaFile(cue.path);
            } catch (const Error&) {
                return;
            }
        }
        QFile file(cue.path);
        // QFile borrows the descriptor here, and DontCloseHandle leaves closing it to the
        // FileDescriptor.
        const bool opened = descriptor.isOpen()
            ? file.open(descriptor.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
            : file.open(QIODevice::ReadOnly);
        if (!opened)
            return;
        const QByteArray bytes = file.readAll();
        if (bytes.isEmpty())
            return;
        GstElement* source = gst_element_factory_make("giostreamsrc", nullptr);
        GstElement* decoder = gst_element_factory_make("decodebin", nullptr);
        media::AudioOutput out = media::makeAudioOutput(cue.path);
        if (!source || !decoder || !out.bin) {
            // New elements carry a floating reference. Sinking it first turns it into an ordinary
            // one, which the unref then releases.
            for (GstElement* element : {source, decoder, out.bin}) {
                if (element)
                    gst_object_unref(gst_object_ref_sink(element));
            }
            return;
        }
        // g_bytes_new copies the data, so the stream does not depend on the QByteArray, which ends
        // with this function.
        GBytes* data = g_bytes_new(bytes.constData(), gsize(bytes.size()));
        GInputStream* stream = g_memory_input_stream_new_from_bytes(data);
        g_bytes_unref(data);
        g_object_set(source, "stream", stream, nullptr);
        g_object_unref(stream);

        GstElement* pipeline = gst_pipeline_new(nullptr);
        gst_bin_add_many(GST_BIN(pipeline), source, decoder, out.bin, nullptr);
        gst_element_link(source, decoder);
        g_signal_connect(decoder, "pad-added", G_CALLBACK(linkDecodedStream), out.bin);
        gst_element_set_state(pipeline, GST_STATE_PAUSED);
        // A timeout returns ASYNC and not SUCCESS, so it is treated like a failure. The pipeline
        // must be set to NULL before its last reference goes.
        if (gst_element_get_state(pipeline, nullptr, nullptr, prerollTimeout) != GST_STATE_CHANGE_SUCCESS) {
            gst_element_set_state(pipeline, GST_STATE_NULL);
            gst_object_unref(pipeline);
            return;
        }
        cue.pipeline = pipeline;
        cue.output = out.state;
        GstBus* bus = gst_element_get_bus(pipeline);
        // Switching flushing on and off empties the bus, so the watch does not see messages left
        // over from the preroll.
        gst_bus_set_flushing(bus, TRUE);
        gst_bus_set_flushing(bus, FALSE);
        cue.busWatch = gst_bus_add_watch(bus, &CuePlayer::onBusMessage, &cue);
        gst_object_unref(bus);
    }
};

CuePlayer& cuePlayer()
{
    // Owned by the application so the pipelines go before GStreamer and Qt do.
    static QPointer<CuePlayer> player;
    if (!player)
        player = new CuePlayer(QCoreApplication::instance());
    return *player;
}

} // namespace

void playCue(const QString& path)
{
    cuePlayer().play(path);
}

void stopCue()
{
    cuePlayer().stop();
}

void preloadCue(const QString& path)
{
    cuePlayer().preload(path);
}

} // namespace platform
