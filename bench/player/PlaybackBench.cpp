// The player window playing one file for a number of seconds, then quitting: its CPU time is
// read from outside (whole process) and compared with a bare gst-launch-1.0 playbin. It also
// prints its own split: start-up, then the playing seconds for the whole process and the GUI thread,
// the GUI thread's wake-ups per second, and how often each control was painted (the thumb should
// be painted only when it moves to another pixel, nothing but the banner and the thumb at all).
// Usage: player_bench_playback <media file, or - for none (idle)> <seconds> [parts...]
//   parts: "banner" (no scrolling), "poll" (no position poll), "timers" (none of the four timers),
//   to see what each part costs; "hidden" (the window hidden in the tray once shown, as the
//   desktop's own players are measured with their windows shown only).
#include "player/Fonts.h"
#include "player/PlaybackTimers.h"
#include "player/PlayerWindow.h"
#include "player/PlayerWindowShell.h"
#include "player/Tunedeck.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/core/Application.h"
#include "platform/core/Folders.h"
#include "platform/timer/Timer.h"
#include "platform/tray/TrayIcon.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <gst/gst.h>
#include <map>
#include <string>

namespace {
double cpuSeconds(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Times the GUI thread has been put on a CPU (third field of schedstat): its wake-ups.
long long guiThreadRuns()
{
    QFile file(QStringLiteral("/proc/thread-self/schedstat"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() >= 3 ? fields[2].trimmed().toLongLong() : 0;
}

// Counts paint events per control (objectName, or class name) while counting is on.
struct PaintCounter : QObject {
    bool counting = false;
    std::map<std::string, int> paints;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (counting && event->type() == QEvent::Paint) {
            const QString name = watched->objectName().isEmpty()
                ? QString::fromLatin1(watched->metaObject()->className())
                : watched->objectName();
            ++paints[name.toStdString()];
        }
        return false;
    }
};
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
    options.arguments = {options.arguments.value(0)};
    if (QByteArray(argv[1]) != "-")
        options.arguments << QString::fromLocal8Bit(argv[1]);
    options.registerDesktopOpener = false;
    player::Tunedeck tunedeck(options);
    player::PlayerWindow& window = tunedeck.window();
    player::PlaybackTimers& timers = tunedeck.timers();
    window.show();
    int settleMs = 500; // before the counting starts
    for (int i = 3; i < argc; ++i) {
        const QByteArray part(argv[i]);
        if (part == "banner")
            window.banner->setFrameInterval(0);
        if (part == "hidden") {
            // The way the tray hides it; a display without a tray host would minimise instead.
            tunedeck.shell().tray().setAvailability([] { return true; });
            QTimer::singleShot(200, &app, [&tunedeck] { tunedeck.shell().hideWindow(); });
            settleMs = 1500; // the animation has ended
        }
        if (part == "poll" || part == "timers")
            timers.positionPollTimer->setEnabled(false);
        if (part == "timers") {
            timers.autoAdvanceTimer->setEnabled(false);
            timers.playTimeTimer->setEnabled(false);
        }
    }
    PaintCounter painted;
    app.installEventFilter(&painted);
    double started[2] = {};
    long long runs = 0;
    QTimer::singleShot(settleMs, &app, [&] {
        started[0] = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        started[1] = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        runs = guiThreadRuns();
        painted.counting = true;
    });
    const int seconds = std::atoi(argv[2]);
    QTimer::singleShot(seconds * 1000 + settleMs, &app, &QCoreApplication::quit);
    const int result = app.exec();
    std::fprintf(stderr,
        "first %.1f s: %.3f s CPU; then %d s: process %.3f s CPU, GUI thread %.3f s, %.1f wake-ups/s\n",
        settleMs / 1000.0, started[0], seconds, cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - started[0],
        cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - started[1],
        double(guiThreadRuns() - runs) / std::max(1, seconds));
    std::fprintf(stderr, "paints per second:");
    for (const auto& [name, count] : painted.paints)
        std::fprintf(stderr, " %s %.1f", name.c_str(), double(count) / std::max(1, seconds));
    std::fprintf(stderr, "\n");
    return result;
}
