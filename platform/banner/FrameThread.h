#pragma once
// Draws a banner's frames from a thread of its own, on a display connection of its own, from the
// text the X server holds (ServerSideText): the program's GUI thread does not wake for them, and a
// frame costs one wake-up and one write. The thread sleeps while it has nothing to show.
#include "platform/banner/BannerScroll.h"
#include "platform/banner/ServerSideText.h"

#include <QByteArray>
#include <QRect>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class FrameThread {
public:
    using Clock = std::int64_t (*)(); // monotonic milliseconds, callable from any thread

    // What to draw: the text, where it stands (BannerScroll, in logical pixels) and where the
    // banner is in its window (device pixels, `ratio` of them to a logical pixel).
    struct Scene {
        xcb_window_t window = 0;
        TextOnServer text;
        QRect area;
        qreal ratio = 1;
        BannerScroll scroll;
    };

    // nullptr when the display cannot be reached.
    static std::unique_ptr<FrameThread> open(const QByteArray& displayName, Clock clock);
    ~FrameThread();
    FrameThread(const FrameThread&) = delete;
    FrameThread& operator=(const FrameThread&) = delete;

    // Draws `scene` from now on; `shownTravel` is what the screen shows of it.
    void show(const Scene& scene, std::int64_t shownTravel);
    // Stops drawing: once it returns, no frame is drawn until the next show. Gives the travel the
    // screen shows.
    std::int64_t stop();
    bool drawing() const { return drawing_.load(); }
    // The travel the screen shows, as last drawn.
    std::int64_t shownTravel() const { return shownTravel_.load(); }
    // Frames drawn since the thread began (for tests and benchmarks).
    std::int64_t frames() const { return frames_.load(); }

private:
    FrameThread(xcb_connection_t* connection, Clock clock);
    void run();
    void wake();
    void drawDue(std::int64_t now);

    xcb_connection_t* connection_;
    Clock clock_;
    int wakeFd_ = -1;
    std::mutex mutex_; // guards scene_, gc_, quit_ and each frame
    Scene scene_;
    xcb_gcontext_t gc_ = 0;
    xcb_window_t gcWindow_ = 0;
    bool quit_ = false;
    std::atomic<bool> drawing_ {false};
    std::atomic<std::int64_t> shownTravel_ {0};
    std::atomic<std::int64_t> frames_ {0};
    std::thread thread_;
};

} // namespace platform
