// The playlist pair under fire, for tools/playlist-kill-loop.sh: saves generation after
// generation of both list files until it is killed, printing each step of the pair's commit as it
// passes it, so the script knows where the kill landed. With --check it only reads the pair as the
// next start would (finishing or dropping an interrupted commit) and says whether the two files
// belong together.
// Usage: player_pair_writer FOLDER [--entries N] [--step-pause-ms MS] | FOLDER --check
#include "player/PlaylistFiles.h"

#include "platform/core/Error.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const char* stepName(player::PairStep step)
{
    switch (step) {
    case player::PairStep::FirstWritten:
        return "FirstWritten";
    case player::PairStep::SecondWritten:
        return "SecondWritten";
    case player::PairStep::NoteWritten:
        return "NoteWritten";
    case player::PairStep::FirstRenamed:
        return "FirstRenamed";
    case player::PairStep::SecondRenamed:
        return "SecondRenamed";
    case player::PairStep::NoteRemoved:
        return "NoteRemoved";
    }
    return "?";
}

// Unbuffered, so the last line on the pipe is the last step passed before a kill.
void mark(const char* text)
{
    const std::string line = std::string(text) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, line.data(), line.size());
}

player::Playlist generation(int number, int entries)
{
    player::Playlist list;
    // The count changes with the generation, as a growing list's would.
    const int count = entries + number % 7;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("/music/gen%1/track %2.mp3").arg(number).arg(i));
    return list;
}

// The generation the pair holds, or -1 with the reason when the two files do not belong together.
int generationOf(const player::Playlist& list, QString* problem)
{
    if (list.paths.count() != list.names.count()) {
        *problem = QStringLiteral("%1 paths, %2 names").arg(list.paths.count()).arg(list.names.count());
        return -1;
    }
    if (list.paths.count() == 0)
        return 0;
    const QString first = list.paths.item(0);
    const int number = first.section(QLatin1Char('/'), 2, 2).mid(3).toInt();
    for (int i = 0; i < list.paths.count(); ++i) {
        if (list.names.item(i) != player::displayName(list.paths.item(i))
            || !list.paths.item(i).startsWith(QStringLiteral("/music/gen%1/").arg(number))) {
            *problem = QStringLiteral("entry %1: %2 / %3").arg(i).arg(list.paths.item(i), list.names.item(i));
            return -1;
        }
    }
    return number;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(
            stderr, "usage: %s FOLDER [--entries N] [--step-pause-ms MS] | FOLDER --check\n", argv[0]);
        return 2;
    }
    const QString folder = args[1].endsWith(QLatin1Char('/')) ? args[1] : args[1] + QLatin1Char('/');
    const int entries = args.contains(QStringLiteral("--entries"))
        ? args.value(args.indexOf(QStringLiteral("--entries")) + 1).toInt()
        : 20000;
    const int pauseMs = args.contains(QStringLiteral("--step-pause-ms"))
        ? args.value(args.indexOf(QStringLiteral("--step-pause-ms")) + 1).toInt()
        : 0;

    try {
        player::PlaylistFiles files(folder);
        files.createMissing();
        player::Playlist list;
        files.load(list);
        QString problem;
        const int current = generationOf(list, &problem);
        if (args.contains(QStringLiteral("--check"))) {
            if (current < 0) {
                std::printf("MISMATCH %s\n", qPrintable(problem));
                return 1;
            }
            std::printf("ok generation %d, %d entries\n", current, int(list.paths.count()));
            return 0;
        }
        if (current < 0) {
            std::fprintf(stderr, "MISMATCH at start %s\n", qPrintable(problem));
            return 1;
        }
        files.afterWriteStep = [pauseMs](player::PairStep step) {
            mark(stepName(step));
            if (pauseMs > 0)
                QThread::msleep(pauseMs);
        };
        for (int number = current + 1;; ++number) {
            const player::Playlist next = generation(number, entries);
            mark("save");
            files.save(next);
            mark("saved");
        }
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
