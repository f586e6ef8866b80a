// Start-up against a large registry store: the registry work both programs do when they start
// (the player checking its eight file-type values, bricksolo reading its high-score table), each
// run in a fresh process so nothing is parsed yet, with a store holding only their own keys and
// with 30,000 more. The goal: the large store costs under 20 ms more.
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

// In the child: one start-up's registry work, in microseconds.
qint64 startUp()
{
    QElapsedTimer clock;
    clock.start();
    registerFileTypes();
    loadHighScores();
    return clock.nsecsElapsed() / 1000;
}

double medianMs(std::vector<qint64> us)
{
    std::sort(us.begin(), us.end());
    return us.empty() ? 0 : double(us[us.size() / 2]) / 1000.0;
}

std::vector<qint64> runChildren(const QString& store, int runs)
{
    std::vector<qint64> times;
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
        times.push_back(child.readAllStandardOutput().trimmed().toLongLong());
    }
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--child")) {
        std::printf("%lld\n", static_cast<long long>(startUp()));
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
    const double smallMs = medianMs(runChildren(small, runs));
    const double largeMs = medianMs(runChildren(large, runs));
    std::printf("start-up registry work, median of %d fresh processes:\n", runs);
    std::printf("  own keys only:        %8.2f ms\n", smallMs);
    std::printf("  with %d more keys: %8.2f ms\n", keys, largeMs);
    std::printf("  difference:           %8.2f ms (goal: under 20 ms)\n", largeMs - smallMs);
    return largeMs - smallMs < 20.0 ? 0 : 1;
}
