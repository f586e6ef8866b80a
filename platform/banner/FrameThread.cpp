/*
 * Loops on a thread that sleeps in poll() until it is woken or the next step is due, then draws
 * over its own xcb connection. show() and stop(), called from outside, change the state under the
 * mutex that also covers each frame, which is why stop() cannot return in the middle of one.
 */
#include "platform/banner/FrameThread.h"

#include "platform/timer/Timer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<FrameThread> FrameThread::open(const QByteArray& displayName, Clock clock)
{
    xcb_connection_t* connection
        = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), nullptr);
    // xcb reports a failed connection through an object in an error state, which still has to be
    // disconnected.
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    auto frames = std::unique_ptr<FrameThread>(new FrameThread(connection, clock));
    if (frames->wakeFd_ < 0)
        return nullptr;
    // Started last, when every field is ready; the raw pointer stays valid because the destructor
    // joins the thread.
    frames->thread_ = std::thread([raw = frames.get()] { raw->run(); });
    return frames;
}

FrameThread::FrameThread(xcb_connection_t* connection, Clock clock)
    : connection_(connection)
    , clock_(clock)
    , wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

FrameThread::~FrameThread()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    if (thread_.joinable()) {
        // The thread may be asleep with no timeout, so it needs waking to see quit_. It is joined
        // before the connection and descriptor it uses are released.
        wake();
        thread_.join();
    }
    if (gc_)
        xcb_free_gc(connection_, gc_);
    xcb_disconnect(connection_);
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
}

void FrameThread::wake()
{
    // The eventfd keeps a count, so a wake sent before the thread reaches poll() is not lost, and
    // several merge into one.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void FrameThread::show(const Scene& scene, std::int64_t shownTravel)
{
    {
        std::lock_guard lock(mutex_);
        scene_ = scene;
        shownTravel_ = shownTravel;
        drawing_ = true;
    }
    wake();
}

std::int64_t FrameThread::stop()
{
    std::lock_guard lock(mutex_);
    // No wake is needed: at its next timeout the thread finds nothing to draw and sleeps until
    // told.
    drawing_ = false;
    // Errors the server sent meanwhile (a window gone under a frame) are of no further use.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
        std::free(event);
    return shownTravel_;
}

// Under the lock: draws the frame the clock asks for, if it moved.
void FrameThread::drawDue(std::int64_t now)
{
    const std::int64_t travel = scene_.scroll.travelAt(now);
    if (travel <= shownTravel_)
        return;
    if (gcWindow_ != scene_.window) {
        if (gc_)
            xcb_free_gc(connection_, gc_);
        gc_ = xcb_generate_id(connection_);
        // Turns off the exposure events that copies with this context would otherwise send; the
        // queue is emptied only in stop().
        const quint32 exposures = 0;
        xcb_create_gc(connection_, gc_, scene_.window, XCB_GC_GRAPHICS_EXPOSURES, &exposures);
        gcWindow_ = scene_.window;
    }
    // Scaled after wrapping: width 100, text 50 and travel 130 give offset -30, or -45 device
    // pixels at ratio 1.5.
    const int left = qRound(scene_.scroll.offsetAfter(travel) * scene_.ratio);
    drawTextFrame(connection_, scene_.window, gc_, scene_.text, scene_.area, left);
    shownTravel_ = travel;
    ++frames_;
}

void FrameThread::run()
{
    for (;;) {
        int timeout = -1; // asleep until told
        {
            std::lock_guard lock(mutex_);
            if (quit_)
                return;
            if (drawing_) {
                const std::int64_t now = clock_();
                drawDue(now);
                // At 20 pixels a second, 120 ms after the start, the next step falls at 150 ms, so
                // the wait is 30 ms unless the minimum is longer.
                timeout = std::max(Timer::minimumTickInterval, scene_.scroll.msUntilNextStep(now));
            }
        }
        pollfd woken {wakeFd_, POLLIN, 0};
        if (::poll(&woken, 1, timeout) > 0) {
            // Reading resets the count; otherwise poll() would return at once every time.
            std::uint64_t count;
            [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &count, sizeof count);
        }
    }
}

} // namespace platform
