// Media layer costs: opening (to preroll) each format, how long a cut file keeps the GUI thread
// in the open (it must end within about half a second, failing or not), one position+length query
// as the player's 10 ms timer makes it, the parse-only length pass, and starting a prepared cue.
#include "platform/core/Error.h"
#include "platform/media/MediaDevice.h"
#include "platform/media/SoundCue.h"
#include "platform/media/tests/MediaFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <gst/gst.h>

namespace {

// Times the media device and the prepared cue on files generated for the run. main creates the
// folder held here and fills it before the benchmarks start, and they find their files in it by
// name through mediaPath. Each benchmark opens its own device, so what they share is this folder,
// which main deletes once the last has run.
QTemporaryDir* folder = nullptr;

QString mediaPath(const char* name)
{
    return folder->filePath(QString::fromLatin1(name));
}

void makeMedia()
{
    folder = new QTemporaryDir();
    media_files::writeWave(mediaPath("tone3.wav"), 3.0, 440, 44100, 2);
    media_files::writeWave(mediaPath("tone60.wav"), 60.0, 440, 44100, 2);
    media_files::writeWave(mediaPath("cue.wav"), 0.3, 880);
    media_files::writeMidi(mediaPath("tune3.mid"), 3.0);
    media_files::writeMidi(mediaPath("tune30.mid"), 30.0);
    // The encoded files are made from the WAVE files written above, so those must come first.
    media_files::encode(mediaPath("tone3.wav"), mediaPath("tone3.mp3"), "lamemp3enc");
    media_files::encode(mediaPath("tone60.wav"), mediaPath("tone60.mp3"), "lamemp3enc");
    media_files::encode(mediaPath("tone3.wav"), mediaPath("tone3.wma"), "avenc_wmav2 ! asfmux");
}

void openFile(benchmark::State& state, const char* name)
{
    // The device is built once, outside the loop, and closed with the clock stopped, so the time
    // is that of Open alone and each pass starts from a closed device.
    platform::MediaDevice device;
    device.setFileName(mediaPath(name));
    for (auto _ : state) {
        device.Open();
        state.PauseTiming();
        device.Close();
        state.ResumeTiming();
    }
}

void BM_OpenWav(benchmark::State& state)
{
    openFile(state, "tone3.wav");
}
void BM_OpenMp3(benchmark::State& state)
{
    openFile(state, "tone3.mp3");
}
void BM_OpenMp3Of60s(benchmark::State& state)
{
    // Twenty times the playing time of tone3.mp3, to show whether the cost of opening grows with
    // length.
    openFile(state, "tone60.mp3");
}
void BM_OpenWma(benchmark::State& state)
{
    openFile(state, "tone3.wma");
}
void BM_OpenMidi(benchmark::State& state)
{
    openFile(state, "tune3.mid");
}

// Indexed by argument 0, so a new entry also needs its index in the ArgsProduct list below.
const char* const truncatedSources[] = {"tone3.mp3", "tone3.wma", "tone3.wav", "tune30.mid"};

// Argument 0: the source (MP3, WMA, WAV, MIDI); argument 1: how many of its first bytes are kept.
void BM_OpenTruncated(benchmark::State& state)
{
    const QString source = mediaPath(truncatedSources[state.range(0)]);
    QFile whole(source);
    whole.open(QIODevice::ReadOnly);
    // Keeps the source's suffix and gives each pair of arguments its own file: 417 bytes of
    // tone3.mp3 become tone3.mp3.cut417.mp3.
    const QString cut = source + QStringLiteral(".cut%1.").arg(state.range(1)) + QFileInfo(source).suffix();
    media_files::writeBytes(cut, whole.read(state.range(1)));
    platform::MediaDevice device;
    device.setFileName(cut);
    int failed = 0;
    for (auto _ : state) {
        try {
            device.Open();
        } catch (const platform::Error&) {
            // A failed open is an expected result here; it is counted and its time still measured.
            ++failed;
        }
        state.PauseTiming();
        device.Close();
        state.ResumeTiming();
    }
    // Averaged over the iterations: 1 means that every open failed, 0 that none did, and 3
    // failures in 4 give 0.75.
    state.counters["failed"] = benchmark::Counter(failed, benchmark::Counter::kAvgIterations);
}

void BM_PositionAndLengthWhilePlaying(benchmark::State& state)
{
    platform::MediaDevice device;
    device.setFileName(mediaPath("tone60.mp3"));
    device.Open();
    device.Play();
    for (auto _ : state) {
        benchmark::DoNotOptimize(device.Position());
        benchmark::DoNotOptimize(device.Length());
    }
    device.Close();
}

void BM_StartPreparedCue(benchmark::State& state)
{
    const QString cue = mediaPath("cue.wav");
    // Prepared before the loop, so that only the starts are timed.
    platform::preloadCue(cue);
    for (auto _ : state)
        platform::playCue(cue); // each start cuts the one before
    platform::stopCue();
}

BENCHMARK(BM_OpenWav)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMp3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMp3Of60s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWma)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMidi)->Unit(benchmark::kMillisecond);
// Four sources times four lengths make 16 runs; {1, 64} opens the first 64 bytes of tone3.wma.
BENCHMARK(BM_OpenTruncated)
    ->ArgsProduct({{0, 1, 2, 3}, {8, 64, 417, 4096}})
    ->ArgNames({"source", "bytes"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionAndLengthWhilePlaying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartPreparedCue)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set only when empty, so a sink chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("SUITE_AUDIO_SINK"))
        qputenv("SUITE_AUDIO_SINK", "silent");
    gst_init(&argc, &argv);
    QCoreApplication app(argc, argv);
    makeMedia();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete folder;
    return 0;
}
