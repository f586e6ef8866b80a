// The player window playing one file for a number of seconds, then quitting: its CPU time is
// read from outside (whole process) and compared with a bare gst-launch-1.0 playbin. It also
// prints its own split: start-up, then the playing seconds for the whole process and the GUI thread.
// Usage: player_bench_playback <media file> <seconds> [without...]
//   without: "banner" (no scrolling), "poll" (no position poll), "timers" (none of the four timers),
//   "aligned" (the banner moved on every fourth poll tick, in the same wake-up, instead of by its
//   own timer), to see what each part costs.
#include "player/Fonts.h"
#include "player/PlaybackTimers.h"
#include "player/PlayerWindow.h"
#include "player/Tunedeck.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/core/Application.h"
#include "platform/core/Folders.h"
#include "platform/timer/Timer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <gst/gst.h>

namespace {
double cpuSeconds(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
} // namespace

int main(int argc, char** argv)
{
    gst_init(&argc, &argv);
    platform::Application app(argc, argv, QStringLiteral("tunedeck"));
    if (argc < 3)
        return 2;
    const player::PlayerFont font(platform::currentFolder());
    QTemporaryDir folder;
    auto options = player::PlayerOptions::fromApplication();
    options.programFolder = folder.path() + QLatin1Char('/');
    options.arguments = {options.arguments.value(0), QString::fromLocal8Bit(argv[1])};
    options.registerDesktopOpener = false;
    player::Tunedeck tunedeck(options);
    player::PlayerWindow& window = tunedeck.window();
    player::PlaybackTimers& timers = tunedeck.timers();
    window.show();
    for (int i = 3; i < argc; ++i) {
        const QByteArray part(argv[i]);
        if (part == "banner")
            window.banner->setFrameInterval(0);
        if (part == "aligned") {
            window.banner->setFrameInterval(0);
            auto poll = timers.positionPollTimer->onTimer;
            timers.positionPollTimer->onTimer = [&window, poll, n = 0]() mutable {
                poll();
                if (++n % 4 == 0)
                    window.banner->advance();
            };
        }
        if (part == "poll" || part == "timers")
            timers.positionPollTimer->setEnabled(false);
        if (part == "timers") {
            timers.autoAdvanceTimer->setEnabled(false);
            timers.playTimeTimer->setEnabled(false);
        }
    }
    double started[2] = {};
    QTimer::singleShot(500, &app, [&] {
        started[0] = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        started[1] = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    });
    QTimer::singleShot(std::atoi(argv[2]) * 1000 + 500, &app, &QCoreApplication::quit);
    const int result = app.exec();
    std::fprintf(stderr, "first 0.5 s: %.3f s CPU; then %s s: process %.3f s CPU, GUI thread %.3f s\n",
        started[0], argv[2], cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - started[0],
        cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - started[1]);
    return result;
}
