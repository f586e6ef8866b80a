// Cost of the one-player game's loop at its fastest gravity (set to 1 ms, ticking every 10 ms, the
// timers' floor):
//  1. one gravity tick (fit test, piece move into the back buffer, labels), with and without
//     the repaint that shows it;
//  2. the process's CPU time over a stretch of play at level 10, window shown, a bot playing.
// Usage: solo_bench [seconds of play, default 60] [--sound] [--clock] [--play-only] [--shm]
// (--clock shows the clock window, whose one-second tick then runs beside the play)
// (--play-only skips the tick and empty-timer figures, for profiling the play alone; --shm keeps
// Qt's shared-memory image transfer, which the program turns off, for comparison)
#include "platform/core/Application.h"
#include "platform/core/DisplayTransfer.h"
#include "platform/core/MessageBox.h"
#include "platform/menus/MenuCommands.h"
#include "platform/registry/Registry.h"
#include "platform/timer/Timer.h"
#include "solo/Bricksolo.h"
#include "solo/BufferedPaintBox.h"
#include "solo/LevelLabel.h"
#include "solo/SoloWindow.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sys/resource.h>
#include <vector>

// Every malloc in the process is counted (this definition takes the place of the C library's for
// every library loaded), so the figures below can show a tick that allocates.
extern "C" void* __libc_malloc(std::size_t size);
namespace {
std::atomic<long> mallocCalls {0};
} // namespace
extern "C" void* malloc(std::size_t size)
{
    mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

namespace {

using namespace solo;
using Clock = std::chrono::steady_clock;

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Plans where a new piece goes: every turn and column, scored by the stack it leaves.
struct Plan {
    int turns = 0;
    int column = EntryX;
};

int evaluate(const Board& board)
{
    int aggregateHeight = 0, holes = 0, fullRows = 0;
    for (int c = FirstPlayColumn; c <= LastPlayColumn; ++c) {
        bool seenBlock = false;
        for (int r = 1; r <= LastPlayRow; ++r) {
            if (board.at(c, r).filled) {
                if (!seenBlock)
                    aggregateHeight += LastPlayRow + 1 - r;
                seenBlock = true;
            } else if (seenBlock) {
                ++holes;
            }
        }
    }
    for (int r = 1; r <= LastPlayRow; ++r) {
        bool full = true;
        for (int c = FirstPlayColumn; c <= LastPlayColumn && full; ++c)
            full = board.at(c, r).filled;
        fullRows += full ? 1 : 0;
    }
    return -aggregateHeight * 5 - holes * 35 + fullRows * 80;
}

Plan planFor(const Board& start, const PieceMatrix& startPiece, int shape)
{
    Plan best;
    int bestScore = -1000000;
    Board board = start;
    PieceMatrix piece = startPiece;
    for (int turns = 0; turns < 4; ++turns) {
        if (turns > 0) {
            PieceMatrix turned;
            if (!turnFits(board, piece, shape, EntryX, EntryY, turned))
                break;
            piece = turned;
        }
        for (int column = 2; column <= 17; ++column) {
            if (!canPlace(board, column, EntryY, piece))
                continue;
            int row = EntryY;
            while (canPlace(board, column, row + 1, piece))
                ++row;
            placePiece(board, column, row, piece);
            const int score = evaluate(board);
            board = start;
            if (score > bestScore) {
                bestScore = score;
                best = {turns, column};
            }
        }
    }
    return best;
}

void sendKey(QWidget* window, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
}

struct TickCost {
    double ns;
    double mallocs;
};

template<class T> T* control(SoloWindow& window, const char* name)
{
    return window.findChild<T*>(QLatin1String(name));
}

// Ticks that move the piece only: a blocked piece is landed outside the measurement and the grid
// emptied again, so the game never ends (the score the landing showed stays, so the first tick
// after it has no new score to show either).
TickCost measureTicks(SoloWindow& window, SoloGame& game, int count, bool showEachTick)
{
    game.setLevel(10);
    if (game.isPaused())
        platform::invokeCommand(control<QAction>(window, "MenuContinue"));
    else
        platform::invokeCommand(control<QAction>(window, "MenuStart"));

    Clock::duration spent {};
    long mallocs = 0;
    for (int done = 0; done < count;) {
        if (!game.pieceCanFall()) {
            window.landPiece();
            SoloProgress emptied = game.progress();
            buildWalledBoard(emptied.board);
            game.restoreProgress(emptied);
            if (showEachTick)
                window.repaint(); // the landing's own repaint (score, preview) is not a tick's
        }
        const long mallocsBefore = mallocCalls.load();
        const auto begin = Clock::now();
        for (; done < count && game.pieceCanFall(); ++done) {
            window.gravityTick();
            if (showEachTick)
                QCoreApplication::processEvents();
        }
        spent += Clock::now() - begin;
        mallocs += mallocCalls.load() - mallocsBefore;
    }
    platform::invokeCommand(control<QAction>(window, "MenuPause"));
    return {std::chrono::duration<double, std::nano>(spent).count() / count, double(mallocs) / count};
}

// One frame as the frame clock shows it at level 10: the column a falling piece swept and the
// level label in a new colour, repainted and sent to the display.
struct FrameCost {
    double wallUs;
    double cpuUs;
};

FrameCost measureFrames(SoloWindow& window, int count)
{
    BufferedPaintBox* paintBox = control<BufferedPaintBox>(window, "PaintBox");
    LevelLabel* levelLabel = control<LevelLabel>(window, "LabelLevel");
    const QRect column(74, 24, 60, 285);
    const double cpu0 = cpuSeconds();
    const auto begin = Clock::now();
    for (int i = 0; i < count; ++i) {
        paintBox->update(column);
        levelLabel->setTextColor(QColor::fromRgb(QRgb(0x50A0F0 ^ (i & 0xFF))));
        levelLabel->update();
        QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    }
    return {std::chrono::duration<double, std::micro>(Clock::now() - begin).count() / count,
        1e6 * (cpuSeconds() - cpu0) / count};
}

} // namespace

int main(int argc, char** argv)
{
    if (std::none_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "--shm") == 0; }))
        platform::sendImagesInRequests(); // as the program does
    platform::Application app(argc, argv, QStringLiteral("Stackora"));
    int seconds = 60;
    bool sound = false;
    bool playOnly = false;
    bool clock = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sound") == 0)
            sound = true;
        else if (std::strcmp(argv[i], "--clock") == 0)
            clock = true;
        else if (std::strcmp(argv[i], "--play-only") == 0)
            playOnly = true;
        else if (std::strcmp(argv[i], "--shm") == 0)
            continue;
        else
            seconds = std::max(1, std::atoi(argv[i]));
    }
    platform::setMessageBoxResponder([](const platform::MessageBoxRequest& r) {
        return r.buttons == platform::MsgButtons::YesNo ? platform::MsgResult::Yes : platform::MsgResult::Ok;
    });
    // A registry store of the bench's own, whose high-score table no score can enter: a game
    // over never stops the play for a name, and the user's table is never touched.
    QTemporaryDir scratch;
    qputenv("SUITE_REGISTRY_FILE", QFile::encodeName(scratch.filePath(QStringLiteral("registry.reg"))));
    {
        platform::Registry registry;
        registry.OpenKey(QStringLiteral("Software\\Pinewick"), true);
        registry.WriteString(QStringLiteral("Pinewick"), QStringLiteral("true"));
        for (int place = 1; place <= HighScorePlaces; ++place) {
            registry.WriteString(QStringLiteral("Name%1").arg(place), QStringLiteral("bench"));
            registry.WriteInteger(
                QStringLiteral("Score%1").arg(place), std::numeric_limits<std::int32_t>::max());
        }
    }

    BricksoloOptions options;
    options.showSplash = false;
    Bricksolo solo(std::move(options));
    SoloWindow& window = solo.window();
    solo.playOptions().setSoundEffects(sound);
    if (clock)
        platform::invokeCommand(control<QAction>(window, "MenuShowClock"));
    SoloGame& game = solo.game();
    platform::Timer* gravityTimer = control<platform::Timer>(window, "MainTimer");
    QCoreApplication::processEvents();

    if (!playOnly) {
        measureTicks(window, game, 20000, false); // warm-up
        const TickCost drawn = measureTicks(window, game, 200000, false);
        const TickCost shown = measureTicks(window, game, 20000, true);
        measureFrames(window, 200); // warm-up
        const FrameCost frame = measureFrames(window, 3000);
        std::printf(
            "gravity tick, drawn into the back buffer: %.0f ns, %.2f mallocs\n", drawn.ns, drawn.mallocs);
        std::printf("gravity tick, with the event loop run after it: %.0f ns, %.2f mallocs\n", shown.ns,
            shown.mallocs);
        std::printf("one frame shown (piece column and level label repainted, sent to the display): "
                    "%.1f us, CPU %.1f us\n",
            frame.wallUs, frame.cpuUs);

        // What the fastest gravity's timer (1 ms, so one tick every 10 ms) costs by itself in this
        // event loop: the floor under the figure below.
        {
            platform::Timer idle(nullptr, 1, true);
            long idleTicks = 0;
            idle.onTimer = [&idleTicks] { ++idleTicks; };
            const double cpu0 = cpuSeconds();
            const long mallocs0 = mallocCalls.load();
            const auto wall0 = Clock::now();
            QTimer::singleShot(5000, &app, [&] { app.exit(0); });
            app.exec();
            const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
            std::printf("empty 1 ms (every 10 ms) timer for %.1f s: %ld ticks, %.2f %% of one core, %.2f "
                        "mallocs per tick\n",
                wall, idleTicks, 100.0 * (cpuSeconds() - cpu0) / wall,
                double(mallocCalls.load() - mallocs0) / double(std::max(1L, idleTicks)));
        }
    }

    // A fresh game at level 10, played by the bot for the given time.
    game.setLevel(10);
    if (game.phase() == SoloGame::Phase::Idle)
        platform::invokeCommand(control<QAction>(window, "MenuStart"));
    else
        window.replayGame();

    long ticks = 0, landings = 0, games = 1;
    std::int32_t lastScore = game.score();
    int lastY = game.position().y;
    bool planned = false;
    // The bot plays from inside the gravity tick (no polling timer of its own to pay for):
    // when a new piece shows, it turns and steers it; gravity brings it down.
    auto play = [&] {
        if (game.score() != lastScore || game.position().y < lastY) {
            landings += game.score() != lastScore ? 1 : 0;
            planned = false;
        }
        lastScore = game.score();
        lastY = game.position().y;
        if (planned)
            return;
        planned = true;
        const Plan plan = planFor(game.board(), game.piece(), game.shape());
        for (int i = 0; i < plan.turns; ++i)
            sendKey(&window, Qt::Key_Up);
        for (int x = game.position().x; x > plan.column; --x)
            sendKey(&window, Qt::Key_Left);
        for (int x = game.position().x; x < plan.column; ++x)
            sendKey(&window, Qt::Key_Right);
    };
    gravityTimer->onTimer = [&] {
        ++ticks;
        window.gravityTick();
        if (gravityTimer->enabled())
            play();
    };
    QTimer restarter;
    QObject::connect(&restarter, &QTimer::timeout, [&] {
        if (game.isRunning())
            return;
        ++games;
        game.setLevel(10);
        platform::invokeCommand(control<QAction>(window, "MenuStart"));
        planned = false;
        lastScore = game.score();
        lastY = game.position().y;
    });
    restarter.start(100);

    const double cpuBefore = cpuSeconds();
    const long mallocsBefore = mallocCalls.load();
    const auto wallBefore = Clock::now();
    QTimer::singleShot(seconds * 1000, &app, [&] { app.exit(0); });
    app.exec();
    const double cpu = cpuSeconds() - cpuBefore;
    const long mallocs = mallocCalls.load() - mallocsBefore;
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();

    std::printf("play at level 10 for %.1f s (%s): %ld gravity ticks, %ld landings, %ld games\n", wall,
        sound ? "effects on" : "effects off", ticks, landings, games);
    std::printf("CPU time %.2f s = %.2f %% of one core, %.1f us per tick all in\n", cpu, 100.0 * cpu / wall,
        1e6 * cpu / double(std::max(1L, ticks)));
    std::printf("mallocs: %.2f per tick (all in: landings, frames, the bot)\n",
        double(mallocs) / double(std::max(1L, ticks)));
    return 0;
}
