// The registry store: building the whole store from its text at growing sizes (what a write
// does; the goal: 30,000 keys in under 50 ms, in linear time), indexing it (what the first read
// does), a read from a store that has not changed (neither), and a write.
#include "bench/registry/StoreText.h"
#include "platform/core/AtomicFile.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/StoreIndex.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_ParseStore(benchmark::State& state)
{
    const QByteArray text = registry_bench::storeText(int(state.range(0)));
    for (auto _ : state) {
        std::optional<platform::registry::Store> store = platform::registry::Store::parse(text, nullptr);
        benchmark::DoNotOptimize(store);
        state.PauseTiming(); // freeing it is not part of reading it
        store.reset();
        state.ResumeTiming();
    }
    state.counters["keys"] = double(state.range(0));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_IndexStore(benchmark::State& state)
{
    const QByteArray text = registry_bench::storeText(int(state.range(0)));
    for (auto _ : state) {
        std::optional<platform::registry::StoreIndex> index
            = platform::registry::StoreIndex::parse(text, nullptr);
        benchmark::DoNotOptimize(index);
        state.PauseTiming();
        index.reset();
        state.ResumeTiming();
    }
    state.counters["keys"] = double(state.range(0));
    state.SetBytesProcessed(state.iterations() * text.size());
}

// A store of that many keys plus the high-score key, in a temporary folder.
class BenchStore {
public:
    explicit BenchStore(int keys)
    {
        qputenv("SUITE_REGISTRY_FILE", folder_.filePath(QStringLiteral("registry.reg")).toLocal8Bit());
        platform::writeFileAtomically(platform::registryStorePath(), registry_bench::storeText(keys));
        registry_.OpenKey(QStringLiteral("Software\\Pinewick"), true);
        registry_.WriteString(QStringLiteral("Name1"), QStringLiteral("bench"));
    }
    platform::Registry& registry() { return registry_; }

private:
    QTemporaryDir folder_;
    platform::Registry registry_;
};

void BM_ReadUnchangedStore(benchmark::State& state)
{
    BenchStore store(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.registry().ReadString(QStringLiteral("Name1")));
}

void BM_WriteValue(benchmark::State& state)
{
    BenchStore store(int(state.range(0)));
    int score = 0;
    for (auto _ : state)
        store.registry().WriteInteger(QStringLiteral("Score1"), ++score);
}

BENCHMARK(BM_ParseStore)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexStore)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUnchangedStore)->Arg(0)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteValue)->Arg(0)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
