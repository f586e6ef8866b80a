// Start-up to a shown window: the program's own start sequence, ending at the main window's
// first paint. Prints the milliseconds; timed from outside as a whole process too.
// Usage: player_bench_startup [program folder]
#include "player/Fonts.h"
#include "player/NeverShownWindow.h"
#include "player/PlayerWindow.h"
#include "player/Tunedeck.h"

#include "platform/core/Application.h"
#include "platform/core/Folders.h"

#include <QElapsedTimer>
#include <QEvent>
#include <cstdio>

namespace {
struct FirstPaint : QObject {
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};
} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    platform::Application app(argc, argv, QStringLiteral("tunedeck"));
    const double appReady = double(clock.nsecsElapsed()) / 1e6;
    const player::PlayerFont font(platform::currentFolder());
    const double fontReady = double(clock.nsecsElapsed()) / 1e6;
    auto options = player::PlayerOptions::fromApplication();
    options.arguments = {options.arguments.value(0)};
    if (argc > 1)
        options.programFolder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    player::Tunedeck tunedeck(options);
    player::NeverShownWindow second;
    const double formReady = double(clock.nsecsElapsed()) / 1e6;
    FirstPaint watch;
    tunedeck.window().centralWidget()->installEventFilter(&watch);
    tunedeck.window().show();
    app.exec();
    std::printf(
        "application %.1f ms, font %.1f ms, windows created %.1f ms, start-up to first paint: %.1f ms\n",
        appReady, fontReady, formReady, double(clock.nsecsElapsed()) / 1e6);
    return 0;
}
