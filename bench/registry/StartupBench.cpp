// Start-up against a large registry store: the registry work both programs do when they start
// (the player checking its eight file-type values, bricksolo reading its high-score table), each
// run in a fresh process so nothing is parsed yet, with a store holding only their own keys and
// with 30,000 more. The goal: the large store costs under 20 ms more. Both wall-clock and CPU
// time are shown: on a shared machine the wall clock also counts waiting for a processor, so the
// verdict goes by CPU time.
//   registry_startup_bench [runs] [keys]
#include "bench/registry/StoreText.h"
#include "platform/core/AtomicFile.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using platform::Registry;
using platform::RegistryRoot;

const std::pair<const char*, const char*> fileTypeValues[] = {
    {".wma", "qavrinfile"},
    {"qavrinfile", "Vesk播放器"},
    {"qavrinfile\\DefaultIcon", "/opt/tunedeck/tunedeck"},
    {"qavrinfile\\shell\\open\\command", "/opt/tunedeck/tunedeck \"%1\""},
    {".mp3", "qavrin1file"},
    {"qavrin1file", "Vesk播放器"},
    {"qavrin1file\\DefaultIcon", "/opt/tunedeck/tunedeck"},
    {"qavrin1file\\shell\\open\\command", "/opt/tunedeck/tunedeck \"%1\""},
};

// As the player does it: a value already in place is only read.
void registerFileTypes()
{
    Registry reg(RegistryRoot::ClassesRoot);
    for (const auto& [key, value] : fileTypeValues) {
        const QString k = QString::fromUtf8(key);
        const QString v = QString::fromUtf8(value);
        reg.CloseKey();
        if (reg.KeyExists(k) && reg.OpenKey(k, false) && reg.ValueExists(QString())
            && reg.ReadString(QString()) == v)
            continue;
        reg.CloseKey();
        reg.OpenKey(k, true);
        reg.WriteString(QString(), v);
    }
}

// As bricksolo does it: the marker, then the table.
void loadHighScores()
{
    Registry reg(RegistryRoot::LocalMachine);
    reg.OpenKey(QStringLiteral("Software\\Pinewick"), true);
    if (reg.ReadString(QStringLiteral("Pinewick")).isEmpty()) {
        reg.WriteString(QStringLiteral("Pinewick"), QStringLiteral("true"));
        for (int i = 1; i <= 5; ++i) {
            reg.WriteString(QStringLiteral("Name%1").arg(i), QStringLiteral("匿名"));
            reg.WriteInteger(QStringLiteral("Score%1").arg(i), 0);
        }
    }
    reg.CloseKey();
    reg.OpenKey(QStringLiteral("Software\\Pinewick"), true);
    for (int i = 1; i <= 5; ++i)
        reg.ReadString(QStringLiteral("Name%1").arg(i));
    for (int i = 1; i <= 5; ++i)
        reg.ReadInteger(QStringLiteral("Score%1").arg(i));
}

qint64 cpuMicroseconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

struct Cost {
    qint64 wallUs = 0;
    qint64 cpuUs = 0;
};

// In the child: one start-up's registry work.
Cost startUp()
{
    QElapsedTimer clock;
    clock.start();
    const qint64 cpu = cpuMicroseconds();
    registerFileTypes();
    loadHighScores();
    return {clock.nsecsElapsed() / 1000, cpuMicroseconds() - cpu};
}

double medianMs(std::vector<Cost> costs, qint64 Cost::*part)
{
    if (costs.empty())
        return 0;
    std::sort(costs.begin(), costs.end(), [part](const Cost& a, const Cost& b) { return a.*part < b.*part; });
    return double(costs[costs.size() / 2].*part) / 1000.0;
}

std::vector<Cost> runChildren(const QString& store, int runs)
{
    std::vector<Cost> costs;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SUITE_REGISTRY_FILE"), store);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            std::fprintf(stderr, "a start-up run failed: %s\n", child.readAllStandardError().constData());
            return {};
        }
        const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
        costs.push_back({parts.value(0).toLongLong(), parts.value(1).toLongLong()});
    }
    return costs;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--child")) {
        const Cost cost = startUp();
        std::printf("%lld %lld\n", static_cast<long long>(cost.wallUs), static_cast<long long>(cost.cpuUs));
        return 0;
    }
    const int runs = args.size() > 1 ? args[1].toInt() : 15;
    const int keys = args.size() > 2 ? args[2].toInt() : 30000;

    QTemporaryDir folder;
    const QString small = folder.filePath(QStringLiteral("small.reg"));
    const QString large = folder.filePath(QStringLiteral("large.reg"));
    platform::writeFileAtomically(large, registry_bench::storeText(keys));
    for (const QString& store : {small, large}) {
        qputenv("SUITE_REGISTRY_FILE", store.toLocal8Bit());
        startUp(); // the first start registers; the runs measured are the starts after it
    }
    const std::vector<Cost> smallRuns = runChildren(small, runs);
    const std::vector<Cost> largeRuns = runChildren(large, runs);
    std::printf("start-up registry work, median of %d fresh processes (wall clock / CPU):\n", runs);
    const double smallWall = medianMs(smallRuns, &Cost::wallUs);
    const double smallCpu = medianMs(smallRuns, &Cost::cpuUs);
    const double largeWall = medianMs(largeRuns, &Cost::wallUs);
    const double largeCpu = medianMs(largeRuns, &Cost::cpuUs);
    std::printf("  own keys only:        %8.2f / %8.2f ms\n", smallWall, smallCpu);
    std::printf("  with %d more keys: %8.2f / %8.2f ms\n", keys, largeWall, largeCpu);
    std::printf("  difference:           %8.2f / %8.2f ms (goal: under 20 ms)\n", largeWall - smallWall,
        largeCpu - smallCpu);
    return largeCpu - smallCpu < 20.0 ? 0 : 1;
}
