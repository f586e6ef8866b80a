// CPU time of a two-minute scripted match: both sides played by a simple bot through real key
// events, with every timer of the window running (input samples, gravity, nested landings, fill,
// colours) and the window shown. Run on a display (Xvfb will do):
//   duel_bench [seconds]     default 120
#include "duel/DuelWindow.h"
#include "platform/core/Application.h"
#include "platform/keys/VirtualKeys.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>
#include <set>
#include <sys/resource.h>

using namespace duel;

namespace {

// User plus system time of the whole process, all threads included. Only the difference between
// two calls is used.
double cpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
        + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Placement {
    int turns = 0;
    int col = 8;
};

// Scores where a piece would come to rest: low stacks, few holes, full rows.
double score(DuelBoard board, const DuelPiece& piece, int col)
{
    // Rows count downwards from 1, so raising `row` drops the piece until it rests. The board is a
    // copy, which lets the trial piece be fixed into it.
    int row = 1;
    if (!pieceFits(board, piece, col, row))
        return -1e9;
    while (pieceFits(board, piece, col, row + 1))
        ++row;
    // Resting this near the top is nearly as bad as not fitting, but still ranks above it, so it
    // is chosen only when nothing better exists.
    if (row <= 4)
        return -1e8;
    fixPiece(board, piece, col, row);
    // Full rows go before measuring, so a placement is judged by the stack it leaves behind.
    const int rows = removeListedRows(board, listFullRows(board));
    int height = 0, holes = 0, bumps = 0, previous = -1;
    for (int c = 1; c <= FieldCols; ++c) {
        // Starts one below the floor, so an empty column gets height 0 and no holes.
        int top = FieldRows + 1;
        for (int r = 1; r <= FieldRows; ++r)
            if (board.filled(c, r)) {
                top = r;
                break;
            }
        const int h = FieldRows + 1 - top;
        height += h;
        for (int r = top + 1; r <= FieldRows; ++r)
            holes += !board.filled(c, r);
        if (previous >= 0)
            bumps += std::abs(h - previous);
        previous = h;
    }
    // A cleared row is worth sixteen units of height (8 / 0.5), and one hole costs as much as
    // seven (3.5 / 0.5).
    return rows * 8.0 - height * 0.5 - holes * 3.5 - bumps * 0.2;
}

Placement plan(const DuelSide& side)
{
    Placement best;
    // Lower than any score, so even a board where nothing fits yields a placement. Ties keep the
    // earlier candidate: fewer turns, then the column further left.
    double bestScore = -1e18;
    DuelPiece piece = side.piece;
    for (int turns = 0; turns < 4; ++turns) {
        for (int col = -2; col <= 16; ++col) {
            const double s = score(side.board, piece, col);
            if (s > bestScore) {
                bestScore = s;
                best = {turns, col};
            }
        }
        piece = turnPiece(piece);
    }
    return best;
}

// Drives one side with key events: turn, shift, then a hard drop; gravity lands the piece.
class Bot {
public:
    Bot(DuelWindow& window, int side, int turnKey, int leftKey, int rightKey, int dropKey,
        Qt::KeyboardModifiers mods)
        : window_(window)
        , side_(side)
        , turn_(turnKey)
        , left_(leftKey)
        , right_(rightKey)
        , drop_(dropKey)
        , mods_(mods)
    {
    }

    // Takes one small step per call: plan for a new piece, then turn, then shift, then drop. Each
    // stage returns early until it is done, so a piece is never shifted before its turns are
    // complete.
    void tick()
    {
        const DuelSide& s = window_.match().side(side_);
        if (!window_.match().running())
            return releaseAll();
        // A new piece shows as a changed landing count or as a row smaller than last time, since a
        // falling piece only moves to larger rows. The initial -1 forces a plan on the first call.
        if (s.landings != landings_ || s.pieceRow < lastRow_) {
            landings_ = s.landings;
            target_ = plan(s);
            turnsDone_ = 0;
            dropped_ = false;
            releaseAll();
        }
        lastRow_ = s.pieceRow;
        // Pressed on one call and released on the next, so each turn takes two calls and counts
        // once the key is up.
        if (turnsDone_ < target_.turns) {
            if (down(turn_)) {
                release(turn_);
                ++turnsDone_;
            } else {
                press(turn_);
            }
            return;
        }
        release(turn_);
        // The key stays held across calls until the column matches; the opposite key is let go
        // first so the two never pull against each other.
        if (s.pieceCol > target_.col) {
            release(right_);
            return press(left_);
        }
        if (s.pieceCol < target_.col) {
            release(left_);
            return press(right_);
        }
        release(left_);
        release(right_);
        // One press and release per piece; `dropped_` then blocks further drops until the next
        // plan.
        if (!dropped_) {
            if (down(drop_)) {
                release(drop_);
                dropped_ = true;
            } else {
                press(drop_);
            }
        }
    }

private:
    bool down(int key) const { return held_.count(key) != 0; }
    // sendEvent delivers before it returns, so an event on the stack is enough.
    void send(QEvent::Type type, int key)
    {
        QKeyEvent e(type, key, mods_);
        QCoreApplication::sendEvent(&window_, &e);
    }
    // `held_` mirrors the keys now down: pressing a held key or releasing a free one sends
    // nothing, so the window gets no repeated events.
    void press(int key)
    {
        if (held_.insert(key).second)
            send(QEvent::KeyPress, key);
    }
    void release(int key)
    {
        if (held_.erase(key))
            send(QEvent::KeyRelease, key);
    }
    void releaseAll()
    {
        for (int key : {turn_, left_, right_, drop_})
            release(key);
    }

    DuelWindow& window_;
    int side_;
    int turn_, left_, right_, drop_;
    Qt::KeyboardModifiers mods_;
    std::set<int> held_;
    int landings_ = -1;
    int lastRow_ = 0;
    Placement target_;
    int turnsDone_ = 0;
    bool dropped_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    platform::Application app(argc, argv, QStringLiteral("BOX"));
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 120;

    DuelWindow window;
    window.cueSink = [](const QString&) {}; // the sound layer is measured elsewhere
    window.show();
    window.activateWindow();
    window.raise();

    Bot one(window, 0, Qt::Key_W, Qt::Key_A, Qt::Key_D, Qt::Key_Space, {});
    // Player two on the keypad, as with Num Lock on.
    Bot two(window, 1, Qt::Key_8, Qt::Key_4, Qt::Key_6, Qt::Key_0, Qt::KeypadModifier);

    int matches = 0, landings = 0, lastLandings[2] = {0, 0};
    QTimer script;
    script.setInterval(100); // longer than the 80 ms sample, so every press is seen
    QObject::connect(&script, &QTimer::timeout, [&] {
        for (int s : {0, 1}) {
            const int l = window.match().side(s).landings;
            // Counts at least one landing whenever the number changed, even if it went down.
            if (l != lastLandings[s])
                landings += std::max(1, l - lastLandings[s]);
            lastLandings[s] = l;
        }
        // Waits for the outcome timer as well, so the end of a match runs its course before the
        // next begins.
        if (!window.match().running() && !window.outcomeTimer.enabled()) {
            ++matches;
            lastLandings[0] = lastLandings[1] = 0;
            window.startMatch();
        }
        one.tick();
        two.tick();
    });

    QTimer::singleShot(500, [&] {
        std::printf("window active: %s\n", window.isActiveWindow() ? "yes" : "no");
        window.startMatch();
        script.start();
    });
    // Taken before the event loop starts, so both figures include the half second before the first
    // match.
    const double cpuStart = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    // The extra 500 ms make up for the delayed start, leaving the match its full time.
    QTimer::singleShot(500 + seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const double cpu = cpuSeconds() - cpuStart;
    const double elapsed = double(wall.elapsed()) / 1000;
    // `matches` counts restarts only, hence the + 1 for the first match. The percentage is CPU
    // over wall time: 6 s in 120 s is 5 %.
    std::printf("duel match: %.1f s wall, %.2f s CPU (%.1f %% of one core), %d matches started, "
                "%d landings, tallies %d:%d\n",
        elapsed, cpu, 100 * cpu / elapsed, matches + 1, landings, window.match().side(0).won,
        window.match().side(1).won);
    return 0;
}
