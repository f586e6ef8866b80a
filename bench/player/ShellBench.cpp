// The main window's own cost, in one warm process, where start-up as a whole is too noisy to show
// a few milliseconds: from making the player (models, window, menus, skin, tray) to the window's
// first paint, median of RUNS; then a skin change, from the call to the repainted window, for
// each skin of SKINS_FOLDER (the program folder's skins/ by default), median of RUNS each.
// Usage: player_bench_shell [RUNS] [SKINS_FOLDER]
#include "player/Fonts.h"
#include "player/PlayerWindow.h"
#include "player/Tunedeck.h"

#include "platform/core/Application.h"
#include "platform/core/Folders.h"
#include "platform/skin/SkinEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct PaintWatch : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

bool waitForPaint(PaintWatch& watch)
{
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return watch.painted;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    platform::Application app(argc, argv, QStringLiteral("tunedeck"));
    const player::PlayerFont font(platform::currentFolder());
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString skinsFolder
        = argc > 2 ? QString::fromLocal8Bit(argv[2]) : platform::programFolder() + QStringLiteral("skins");
    QTemporaryDir folder;
    auto options = player::PlayerOptions::fromApplication();
    options.arguments = {options.arguments.value(0)};
    options.programFolder = folder.path() + QLatin1Char('/');
    options.registerDesktopOpener = false;

    std::vector<double> creation;
    for (int i = 0; i <= runs; ++i) { // the first run warms the caches and is left out
        QElapsedTimer clock;
        clock.start();
        player::Tunedeck deck(options);
        PaintWatch watch;
        deck.window().centralWidget()->installEventFilter(&watch);
        deck.window().show();
        if (!waitForPaint(watch))
            return 1;
        if (i > 0)
            creation.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("window made to first paint: median %.2f ms of %d\n", median(creation), runs);

    player::Tunedeck deck(options);
    PaintWatch shown;
    deck.window().centralWidget()->installEventFilter(&shown);
    deck.window().show();
    if (!waitForPaint(shown))
        return 1;
    const QStringList skins = QDir(skinsFolder).entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Name);
    for (const QString& name : skins) {
        std::vector<double> change;
        for (int i = 0; i < runs; ++i) {
            deck.skins().applyBuiltInSkin();
            QCoreApplication::processEvents();
            PaintWatch watch;
            deck.window().centralWidget()->installEventFilter(&watch);
            QElapsedTimer clock;
            clock.start();
            if (!deck.skins().loadSkinFile(QDir(skinsFolder).filePath(name)) || !waitForPaint(watch))
                return 1;
            change.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        std::printf(
            "skin change to %s, repainted: median %.2f ms of %d\n", qPrintable(name), median(change), runs);
    }
    return 0;
}
