// A second start handing its file to the running player, as a user double-clicking a track sees
// it: from the second process's start to its end, and to the running player having the file
// playing (its device in the playing mode). The running player is this process: the real
// composition and media device on the sound output SUITE_AUDIO_SINK names (silent when unset);
// the second start is the real program. The first hand-off is shown apart from the median of the
// others, and a second start without a file (it only brings the window forward) is timed too.
// Goal: the second process ends within 50 ms, the file plays within 150 ms.
// Usage: player_bench_handoff [tunedeck] [media file] [runs, default 15]
#include "player/CopyDataServer.h"
#include "player/MediaDeviceControl.h"
#include "player/PlayerWindow.h"
#include "player/Tunedeck.h"

#include "platform/core/Application.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The real device, noting when a Play leaves it playing.
class TimedMedia : public player::MediaDeviceControl {
public:
    std::atomic<bool> played {false};
    Clock::time_point playedAt;

    void Play() override
    {
        MediaDeviceControl::Play();
        if (Mode() == player::MediaMode::Playing) {
            playedAt = Clock::now();
            played = true;
        }
    }
};

// Three seconds of a quiet square wave, 22.05 kHz mono 16-bit.
QByteArray toneWave()
{
    const quint32 rate = 22050, samples = rate * 3, bytes = samples * 2;
    QByteArray wave;
    const auto u32 = [&](quint32 v) { wave.append(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](quint16 v) { wave.append(reinterpret_cast<const char*>(&v), 2); };
    wave += "RIFF";
    u32(36 + bytes);
    wave += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wave += "data";
    u32(bytes);
    for (quint32 i = 0; i < samples; ++i)
        u16(quint16((i / 50) % 2 ? 2000 : -2000));
    return wave;
}

struct Run {
    double endedMs = -1; // the second process's whole life
    double playingMs = -1; // from its start to the running player's Play
};

// Starts the second process on a thread of its own (so its end is seen at once) while the event
// loop serves the hand-over; returns when both are done or after ten seconds.
Run handOff(const QString& program, const QString& file, TimedMedia& media)
{
    std::vector<QByteArray> arguments {QFile::encodeName(program)};
    if (!file.isEmpty())
        arguments.push_back(QFile::encodeName(file));
    std::vector<char*> argv;
    for (QByteArray& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    media.played = false;
    std::atomic<bool> ended {false};
    Clock::time_point endedAt;
    const Clock::time_point start = Clock::now();
    std::thread second([&] {
        pid_t pid = 0;
        if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
        endedAt = Clock::now();
        ended = true;
    });
    QEventLoop loop;
    QTimer check;
    check.callOnTimeout([&] {
        if (ended && (file.isEmpty() || media.played))
            loop.quit();
    });
    check.start(10);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    second.join();
    Run run;
    run.endedMs = msBetween(start, endedAt);
    if (media.played)
        run.playingMs = msBetween(start, media.playedAt);
    return run;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SUITE_AUDIO_SINK"))
        qputenv("SUITE_AUDIO_SINK", "silent");
    QTemporaryDir work;
    for (const char* sub : {"program", "runtime", "data", "config"})
        QDir(work.path()).mkpath(QLatin1String(sub));
    QFile::setPermissions(work.path() + QStringLiteral("/runtime"),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The second start finds this player's socket, and neither touches the user's own files.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(work.path() + QStringLiteral("/runtime")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(work.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + QStringLiteral("/config")));
    qputenv("SUITE_REGISTRY_FILE", QFile::encodeName(work.path() + QStringLiteral("/registry.reg")));

    platform::Application app(argc, argv, QStringLiteral("tunedeck"));
    const QString program = argc > 1
        ? QString::fromLocal8Bit(argv[1])
        : QCoreApplication::applicationDirPath() + QStringLiteral("/../../dist/tunedeck");
    QString file = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (file.isEmpty()) {
        file = work.path() + QStringLiteral("/tone.wav");
        QFile wave(file);
        if (!wave.open(QIODevice::WriteOnly) || wave.write(toneWave()) < 0)
            return 1;
    }
    const int runs = argc > 3 ? std::max(2, QString::fromLocal8Bit(argv[3]).toInt()) : 15;
    if (!QFile::exists(program)) {
        std::fprintf(stderr, "no program at %s\n", qPrintable(program));
        return 1;
    }

    TimedMedia media;
    player::PlayerOptions options;
    options.programFolder = work.path() + QStringLiteral("/program/");
    options.executable = program;
    options.arguments = {program};
    options.copyDataName = player::copyDataSocketName();
    options.media = &media;
    options.registerDesktopOpener = false;
    player::Tunedeck running(options);
    running.window().show();
    if (!running.copyDataServer().listening()) {
        std::fprintf(stderr, "the running player does not listen on %s\n", qPrintable(options.copyDataName));
        return 1;
    }
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();

    std::vector<double> ended, playing, endedWithoutFile;
    Run first;
    for (int i = 0; i < runs; ++i) {
        const Run run = handOff(program, file, media);
        if (run.playingMs < 0)
            std::fprintf(stderr, "run %d: the file never played\n", i + 1);
        if (i == 0) {
            first = run;
            continue;
        }
        ended.push_back(run.endedMs);
        playing.push_back(run.playingMs);
        endedWithoutFile.push_back(handOff(program, QString(), media).endedMs);
    }
    std::printf("first hand-off: second process ended %.1f ms, file playing %.1f ms\n", first.endedMs,
        first.playingMs);
    std::printf(
        "median of %zu more: second process ended %.1f ms (goal 50), file playing %.1f ms (goal 150); "
        "without a file: ended %.1f ms\n",
        ended.size(), median(ended), median(playing), median(endedWithoutFile));
    return 0;
}
