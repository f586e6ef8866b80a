// The writer that tools/registry-kill-loop.sh kills at random moments, and the check it runs
// after each kill. The store is $SUITE_REGISTRY_FILE.
//   registry_writer --seed <keys>   a store of that many keys and the high-score key
//   registry_writer --write         writes high scores until killed
//   registry_writer --check         exit 0 when the store reads whole and nothing was set aside
#include "bench/registry/StoreText.h"
#include "platform/core/AtomicFile.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

const QString key = QStringLiteral("Software\\Pinewick");

int seed(int keys)
{
    platform::writeFileAtomically(platform::registryStorePath(), registry_bench::storeText(keys));
    platform::Registry registry;
    registry.OpenKey(key, true);
    registry.WriteInteger(QStringLiteral("Score1"), 0);
    return 0;
}

int writeForever()
{
    platform::Registry registry;
    registry.OpenKey(key, true);
    for (int score = registry.ReadInteger(QStringLiteral("Score1")) + 1;; ++score) {
        registry.WriteInteger(QStringLiteral("Score1"), score);
        registry.WriteString(QStringLiteral("Name1"), QStringLiteral("writer %1").arg(score));
    }
}

int check()
{
    const QString path = platform::registryStorePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the store is gone: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    QString error;
    const auto store = platform::registry::Store::parse(file.readAll(), &error);
    if (!store) {
        std::fprintf(stderr, "the store does not read: %s\n", qPrintable(error));
        return 1;
    }
    const auto* pinewick = store->find(
        {QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("Software"), QStringLiteral("Pinewick")});
    const auto* score = pinewick ? pinewick->value(u"Score1") : nullptr;
    if (!score) {
        std::fprintf(stderr, "the high-score key lost its value\n");
        return 1;
    }
    const QStringList aside
        = QFileInfo(path).dir().entryList({QFileInfo(path).fileName() + QStringLiteral(".broken-*")});
    if (!aside.isEmpty()) {
        std::fprintf(stderr, "a store was set aside: %s\n", qPrintable(aside.join(QLatin1Char(' '))));
        return 1;
    }
    std::printf("%u\n", score->number);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("--seed"))
        return seed(args.value(2).toInt());
    if (mode == QLatin1String("--write"))
        return writeForever();
    if (mode == QLatin1String("--check"))
        return check();
    std::fprintf(stderr, "usage: registry_writer --seed <keys> | --write | --check\n");
    return 2;
}
