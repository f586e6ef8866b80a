// Playlist sizes a heavy user reaches: loading 100,000 entries into the window (both files read,
// both lists filled, the first paint of the list), and adding 1,000 files to 10,000.
#include "player/CheckListView.h"
#include "player/PlayerWindow.h"
#include "player/PlaylistFiles.h"
#include "player/Tunedeck.h"

#include "platform/core/Application.h"
#include "platform/textlist/TextListFile.h"

#include "../../player/tests/FakeMedia.h"
#include "../../player/tests/FakePicker.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <gst/gst.h>

namespace {

// Times the player on large playlists: creating the window over them, adding to them and saving
// them. A World gives each benchmark a temporary folder, writes the two list files there and
// builds the options that point a Tunedeck at it. The folder goes when the World does, so a World
// is declared before the players that use it and outlives them.
struct World {
    QTemporaryDir dir;
    // Ends in a slash because the list file names are appended to it directly.
    QString folder() const { return dir.path() + QLatin1Char('/'); }

    World()
    {
        // These variables hold for the whole process, so they must be set before a player is
        // created, and each new World replaces the values of the last.
        qputenv("SUITE_REGISTRY_FILE", (dir.path() + QStringLiteral("/registry.reg")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    }

    void writeLists(int n)
    {
        QStringList paths, names;
        for (int i = 0; i < n; ++i) {
            const QString name = QStringLiteral("第%1首 Track number %1.mp3").arg(i);
            // The two lists run in step, entry i of both being the same track, twelve to an album:
            // i = 25 gives "Album 2/" followed by the name stored in the other list.
            paths << QStringLiteral("/home/user/Music/Album %1/").arg(i / 12) + name;
            names << name;
        }
        platform::writeTextList(folder() + QLatin1String(player::kPathListFile), paths);
        platform::writeTextList(folder() + QLatin1String(player::kNameListFile), names);
    }

    player::PlayerOptions options(player::MediaControl* media, player::FilePicker* picker = nullptr) const
    {
        player::PlayerOptions o;
        o.programFolder = folder();
        o.executable = QStringLiteral("/usr/bin/tunedeck");
        o.arguments = {QStringLiteral("tunedeck")};
        o.copyDataName = dir.path() + QStringLiteral("/copydata");
        // Only the pointers are stored, so the caller keeps the media and the picker alive as long
        // as the player.
        o.media = media;
        o.filePicker = picker;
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
        // Built and destroyed in each pass with the clock running, so the figure includes tearing
        // the window down; BM_CreateEmpty does the same, which keeps the two comparable.
        player::Tunedeck tunedeck(world.options(&media));
        player::CheckListView* list = tunedeck.window().playlistView;
        // A fixed size, the same in BM_CreateEmpty, so both paint an equal area.
        list->resize(473, 337);
        QImage first = list->grab().toImage(); // the first paint of the list
        benchmark::DoNotOptimize(first.bits());
        // Marks the run as an error, so that a load that fell short does not pass for a fast one.
        if (tunedeck.playlist().names.count() != 100000)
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
        player::Tunedeck tunedeck(world.options(&media));
        player::CheckListView* list = tunedeck.window().playlistView;
        list->resize(473, 337);
        QImage first = list->grab().toImage();
        benchmark::DoNotOptimize(first.bits());
    }
}
BENCHMARK(BM_CreateEmpty)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Add1000To10000(benchmark::State& state)
{
    World world;
    player_test::FakeMedia media;
    player_test::FakePicker picker;
    // The loop below dereferences answer, so it needs a value first, even an empty list.
    picker.answer = QStringList();
    for (int i = 0; i < 1000; ++i)
        *picker.answer << QStringLiteral("/home/user/New/新歌 %1.mp3").arg(i);
    for (auto _ : state) {
        state.PauseTiming();
        // Written anew with the clock stopped, so each pass starts from 10,000 entries whatever
        // the last one left in the folder.
        world.writeLists(10000);
        player::Tunedeck tunedeck(world.options(&media, &picker));
        state.ResumeTiming();
        tunedeck.playlistController().addFiles();
        // 10,000 loaded plus 1,000 picked; the picked paths lie in another folder, so none repeats
        // a loaded one.
        if (tunedeck.playlist().paths.count() != 11000)
            state.SkipWithError("not added");
    }
}
BENCHMARK(BM_Add1000To10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Closing with 100,000 entries: both list files committed as one pair (temporary files flushed,
// commit note, two renames), against two plain atomic replacements one after the other.
player::Playlist hundredThousand()
{
    player::Playlist list;
    // The first arg fills the album and the second both places of the track number: i = 25 gives
    // "Album 2/第25首 Track number 25.mp3".
    for (int i = 0; i < 100000; ++i)
        list.append(
            QStringLiteral("/home/user/Music/Album %1/第%2首 Track number %2.mp3").arg(i / 12).arg(i));
    return list;
}

void BM_SavePair100000(benchmark::State& state)
{
    World world;
    // Built outside the loop, so only the saving is timed.
    const player::Playlist list = hundredThousand();
    player::PlaylistFiles files(world.folder());
    for (auto _ : state)
        files.save(list);
}
BENCHMARK(BM_SavePair100000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SaveTwoFiles100000(benchmark::State& state)
{
    World world;
    const player::Playlist list = hundredThousand();
    for (auto _ : state) {
        // Writes the same two files from the same list as BM_SavePair100000, also ten times, so
        // the difference is the cost of committing them as a pair.
        platform::writeTextList(world.folder() + QLatin1String(player::kPathListFile), list.paths.items());
        platform::writeTextList(world.folder() + QLatin1String(player::kNameListFile), list.names.items());
    }
}
BENCHMARK(BM_SaveTwoFiles100000)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    gst_init(&argc, &argv);
    // The benchmarks create windows, so the application object must exist before they run.
    platform::Application app(argc, argv, QStringLiteral("bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
