// Playlist sizes a heavy user reaches: loading 100,000 entries into the window (both files read,
// both lists filled, the first paint of the list), and adding 1,000 files to 10,000.
#include "player/CheckListView.h"
#include "player/Unit1.h"

#include "platform/core/Application.h"
#include "platform/textlist/TextListFile.h"

#include "../../player/tests/FakeMedia.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <gst/gst.h>

namespace {

struct World {
    QTemporaryDir dir;
    QString folder() const { return dir.path() + QLatin1Char('/'); }

    World()
    {
        qputenv("SUITE_REGISTRY_FILE", (dir.path() + QStringLiteral("/registry.reg")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    }

    void writeLists(int n)
    {
        QStringList paths, names;
        for (int i = 0; i < n; ++i) {
            const QString name = QStringLiteral("第%1首 Track number %1.mp3").arg(i);
            paths << QStringLiteral("/home/user/Music/Album %1/").arg(i / 12) + name;
            names << name;
        }
        platform::writeTextList(folder() + QLatin1String(player::kPathListFile), paths);
        platform::writeTextList(folder() + QLatin1String(player::kNameListFile), names);
    }

    player::FormOptions options(player::MediaControl* media) const
    {
        player::FormOptions o;
        o.programFolder = folder();
        o.executable = QStringLiteral("/usr/bin/tunedeck");
        o.arguments = {QStringLiteral("tunedeck")};
        o.copyDataName = dir.path() + QStringLiteral("/copydata");
        o.media = media;
        o.registerDesktopOpener = false;
        return o;
    }
};

void BM_Load100000(benchmark::State& state)
{
    World world;
    world.writeLists(100000);
    player_test::FakeMedia media;
    for (auto _ : state) {
        player::TForm1 form(world.options(&media));
        form.checkshow->resize(473, 337);
        QImage first = form.checkshow->grab().toImage(); // the first paint of the list
        benchmark::DoNotOptimize(first.bits());
        if (form.playlist().checkshow.count() != 100000)
            state.SkipWithError("not loaded");
    }
}
BENCHMARK(BM_Load100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same window with an empty playlist: what the load adds on top of creating the window.
void BM_CreateEmpty(benchmark::State& state)
{
    World world;
    world.writeLists(0);
    player_test::FakeMedia media;
    for (auto _ : state) {
        player::TForm1 form(world.options(&media));
        form.checkshow->resize(473, 337);
        QImage first = form.checkshow->grab().toImage();
        benchmark::DoNotOptimize(first.bits());
    }
}
BENCHMARK(BM_CreateEmpty)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Add1000To10000(benchmark::State& state)
{
    World world;
    player_test::FakeMedia media;
    QStringList picked;
    for (int i = 0; i < 1000; ++i)
        picked << QStringLiteral("/home/user/New/新歌 %1.mp3").arg(i);
    for (auto _ : state) {
        state.PauseTiming();
        world.writeLists(10000);
        player::TForm1 form(world.options(&media));
        form.qavringet.responder
            = [&](const player::OpenDialog&) { return std::optional<QStringList>(picked); };
        state.ResumeTiming();
        form.N2Click();
        if (form.playlist().check.count() != 11000)
            state.SkipWithError("not added");
    }
}
BENCHMARK(BM_Add1000To10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    gst_init(&argc, &argv);
    platform::Application app(argc, argv, QStringLiteral("bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
