#include "platform/media/Preroll.h"

#include "platform/media/MediaErrors.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace platform::media {

namespace {

// How often the state and the demuxers are looked at while no message comes; the wait itself
// blocks on the bus, and the pipeline posts a message once it has prerolled.
constexpr GstClockTime pollInterval = 20 * GST_MSECOND;
// A failed state change may be reported a little before the element's error is posted.
constexpr GstClockTime errorAfterFailure = GST_SECOND;

// Elements that create their outputs as they find streams: demuxers. Bins expose their pads only
// once streams are decoded, so they are left out.
bool makesOutputsOnTheFly(GstElement* element)
{
    if (GST_IS_BIN(element))
        return false;
    bool sometimes = false;
    for (const GList* t = gst_element_class_get_pad_template_list(GST_ELEMENT_GET_CLASS(element)); t;
         t = t->next) {
        auto* templ = static_cast<GstPadTemplate*>(t->data);
        if (GST_PAD_TEMPLATE_DIRECTION(templ) != GST_PAD_SRC)
            continue;
        if (GST_PAD_TEMPLATE_PRESENCE(templ) == GST_PAD_ALWAYS)
            return false;
        sometimes = sometimes || GST_PAD_TEMPLATE_PRESENCE(templ) == GST_PAD_SOMETIMES;
    }
    return sometimes;
}

bool hasOutputs(GstElement* element)
{
    GST_OBJECT_LOCK(element);
    const bool any = element->numsrcpads > 0;
    GST_OBJECT_UNLOCK(element);
    return any;
}

// A demuxer that pulls its input runs a task on its sink pad; the task pauses for good at the
// end of the input or on an error. Paused without any output, it has given up.
bool pausedWithoutOutputs(GstElement* element)
{
    if (!GST_OBJECT_PARENT(element) || hasOutputs(element))
        return false;
    bool paused = false;
    GstIterator* it = gst_element_iterate_sink_pads(element);
    GValue item = G_VALUE_INIT;
    while (!paused && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        GstPad* pad = GST_PAD(g_value_get_object(&item));
        GST_OBJECT_LOCK(pad);
        GstTask* task = GST_PAD_TASK(pad);
        paused = task && gst_task_get_state(task) == GST_TASK_PAUSED;
        GST_OBJECT_UNLOCK(pad);
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return paused;
}

QString errorText(GstMessage* message, const QString& fileName)
{
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    QString text = pipelineErrorText(fileName, error);
    g_error_free(error);
    return text;
}

} // namespace

// Shared with the streaming threads that plug elements in and push data through them.
struct PrerollWatch::Demuxers {
    std::mutex mutex;
    std::vector<GstElement*> pulling; // referenced; looked at from the GUI thread
    std::atomic<bool> endWithoutOutputs {false};

    ~Demuxers() { release(); }

    void release()
    {
        std::lock_guard lock(mutex);
        for (GstElement* element : pulling)
            gst_object_unref(element);
        pulling.clear();
    }

    bool anyGaveUp()
    {
        if (endWithoutOutputs)
            return true;
        std::lock_guard lock(mutex);
        return std::any_of(pulling.begin(), pulling.end(), pausedWithoutOutputs);
    }

    // A demuxer fed by pushing sees the end of its input as an event, before it handles it: by
    // then it has had all its input.
    static GstPadProbeReturn onInputEvent(GstPad* pad, GstPadProbeInfo* info, gpointer data)
    {
        if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) != GST_EVENT_EOS)
            return GST_PAD_PROBE_OK;
        if (GstElement* element = gst_pad_get_parent_element(pad)) {
            if (!hasOutputs(element))
                (*static_cast<std::shared_ptr<Demuxers>*>(data))->endWithoutOutputs = true;
            gst_object_unref(element);
        }
        return GST_PAD_PROBE_OK;
    }

    static void onElementAdded(GstBin*, GstBin*, GstElement* element, gpointer data)
    {
        if (!makesOutputsOnTheFly(element))
            return;
        const auto& self = *static_cast<std::shared_ptr<Demuxers>*>(data);
        {
            std::lock_guard lock(self->mutex);
            self->pulling.push_back(GST_ELEMENT(gst_object_ref(element)));
        }
        GstIterator* it = gst_element_iterate_sink_pads(element);
        GValue item = G_VALUE_INIT;
        while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
            gst_pad_add_probe(GST_PAD(g_value_get_object(&item)), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                onInputEvent, new std::shared_ptr<Demuxers>(self), deleteReference);
            g_value_reset(&item);
        }
        g_value_unset(&item);
        gst_iterator_free(it);
    }

    static void deleteReference(gpointer data) { delete static_cast<std::shared_ptr<Demuxers>*>(data); }
};

PrerollWatch::PrerollWatch(GstElement* pipeline)
    : pipeline_(pipeline)
    , demuxers_(std::make_shared<Demuxers>())
{
    handler_ = g_signal_connect_data(
        pipeline, "deep-element-added", G_CALLBACK(Demuxers::onElementAdded),
        new std::shared_ptr<Demuxers>(demuxers_),
        [](gpointer data, GClosure*) { Demuxers::deleteReference(data); }, GConnectFlags(0));
}

PrerollWatch::~PrerollWatch()
{
    g_signal_handler_disconnect(pipeline_, handler_);
    demuxers_->release();
}

std::optional<Error> PrerollWatch::await(const QString& fileName, const OutputState& output,
    GstClockTime bound, const std::function<void(GstMessage*)>& tagsRead)
{
    GstBus* bus = gst_element_get_bus(pipeline_);
    const GstClockTime deadline = gst_util_get_timestamp() + bound;
    QString problem;
    while (problem.isEmpty()) {
        const GstStateChangeReturn state = gst_element_get_state(pipeline_, nullptr, nullptr, 0);
        if (state == GST_STATE_CHANGE_SUCCESS || state == GST_STATE_CHANGE_NO_PREROLL) {
            // A sink prerolls on an end of stream too: a file that ends before any sound is broken.
            if (output.endOfStream && !output.heardSound)
                problem = damagedFileText(fileName);
            break;
        }
        const GstClockTime now = gst_util_get_timestamp();
        if (state == GST_STATE_CHANGE_FAILURE || now >= deadline) {
            GstMessage* late = gst_bus_timed_pop_filtered(
                bus, state == GST_STATE_CHANGE_FAILURE ? errorAfterFailure : 0, GST_MESSAGE_ERROR);
            problem = late                          ? errorText(late, fileName)
                : state == GST_STATE_CHANGE_FAILURE ? pipelineErrorText(fileName, nullptr)
                                                    : openTimeoutText(fileName);
            if (late)
                gst_message_unref(late);
            break;
        }
        // A demuxer's error can be lost while its decoder bin is still trying it out; it then just stops.
        if (demuxers_->anyGaveUp()) {
            problem = damagedFileText(fileName);
            break;
        }
        GstMessage* message = gst_bus_timed_pop_filtered(bus, std::min(deadline - now, pollInterval),
            GstMessageType(GST_MESSAGE_ERROR | GST_MESSAGE_EOS | GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_TAG));
        if (!message)
            continue;
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_TAG) {
            if (tagsRead)
                tagsRead(message);
        } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR)
            problem = errorText(message, fileName);
        else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS)
            problem = damagedFileText(fileName);
        gst_message_unref(message);
    }
    gst_object_unref(bus);
    if (problem.isEmpty())
        return std::nullopt;
    return Error(problem);
}

} // namespace platform::media
