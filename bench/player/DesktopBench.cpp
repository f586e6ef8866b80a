// The desktop integration's costs, on the real player: when the bus connection is made relative
// to the first paint and what publishing takes; what a refresh costs when nothing changed (one
// runs at every one-second tick); the process's CPU time while the player sits idle, with the
// service published and a client listening, against the same time without it; and the per-user
// icon registration, first and when all is in place.
// Usage: dbus-run-session -- player_bench_desktop [idle seconds, default 5] [a media file]
#include "player/mpris/FirstPaint.h"
#include "player/mpris/PlayerBus.h"

#include "player/NeverShownWindow.h"
#include "player/PlayerWindow.h"
#include "player/Tunedeck.h"

#include "assets/icons/UserIcons.h"

#include "platform/core/Application.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

double cpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct FirstPaintClock : QObject {
    QElapsedTimer& clock;
    double at = -1;
    explicit FirstPaintClock(QElapsedTimer& c)
        : clock(c)
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && at < 0)
            at = double(clock.nsecsElapsed()) / 1e6;
        return false;
    }
};

// Counts what a desktop widget would hear from the player.
struct Listener : QObject {
    Q_OBJECT
public:
    int heardCount = 0;
public slots:
    void heard() { ++heardCount; }
};

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    // Keep the user's registry store, XDG folders and playlist out of it.
    QTemporaryDir scratch;
    for (const char* name : {"SUITE_REGISTRY_FILE", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        qputenv(name, (scratch.path() + QLatin1Char('/') + QLatin1String(name)).toLocal8Bit());
    platform::Application app(argc, argv, QStringLiteral("tunedeck"));
    const int idleMs = (argc > 1 ? std::atoi(argv[1]) : 5) * 1000;

    auto options = player::PlayerOptions::fromApplication();
    options.arguments = {options.arguments.value(0)};
    options.programFolder = scratch.path() + QLatin1Char('/');
    options.registerDesktopOpener = false;
    options.publishOnBus = false; // published below, as the composition does, but timed
    player::Tunedeck deck(options);
    player::NeverShownWindow second;

    FirstPaintClock painted(clock);
    deck.window().centralWidget()->installEventFilter(&painted);
    std::unique_ptr<player::mpris::MprisService> service;
    double publishStart = -1, publishEnd = -1;
    player::mpris::runAfterFirstPaint(&deck.window(), [&] {
        publishStart = double(clock.nsecsElapsed()) / 1e6;
        service = std::make_unique<player::mpris::MprisService>(
            player::mpris::playerHooks(deck.window(), deck.media(), deck.transport(), deck.soundLevels()));
        if (service->publish())
            player::mpris::refreshOnPlayerChanges(deck.window(), deck.timers(), *service);
        else
            service.reset();
        publishEnd = double(clock.nsecsElapsed()) / 1e6;
    });
    deck.window().show();
    while (publishEnd < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!service) {
        std::printf("no session bus: run under dbus-run-session\n");
        return 1;
    }
    std::printf("first paint %.1f ms; bus connection started %.1f ms, published at %.1f ms (%.2f ms)\n",
        painted.at, publishStart, publishEnd, publishEnd - publishStart);

    const auto timeRefreshes = [&](const char* what) {
        constexpr int refreshes = 20000;
        service->refresh();
        QElapsedTimer refreshClock;
        refreshClock.start();
        for (int i = 0; i < refreshes; ++i)
            service->refresh();
        std::printf("refresh with nothing changed, %s: %.0f ns\n", what,
            double(refreshClock.nsecsElapsed()) / refreshes);
    };
    timeRefreshes("no track");
    if (argc > 2) {
        deck.transport().loadAndPlay(QString::fromLocal8Bit(argv[2]));
        deck.transport().pauseToggle(); // held still, so nothing changes between refreshes
        timeRefreshes("a track loaded");
    }

    QDBusConnection client
        = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("bench"));
    Listener listener;
    client.connect(service->serviceName(), player::mpris::kObjectPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), &listener,
        SLOT(heard()));

    double before = cpuMs();
    runFor(idleMs);
    const double withBus = cpuMs() - before;
    const int heard = listener.heardCount;

    service.reset();
    before = cpuMs();
    runFor(idleMs);
    const double withoutBus = cpuMs() - before;
    std::printf("idle %d s: CPU %.1f ms with the service and a listener (%d signals), %.1f ms without\n",
        idleMs / 1000, withBus, heard, withoutBus);

    const QString dataHome = scratch.path() + QStringLiteral("/icons-home");
    QElapsedTimer iconClock;
    iconClock.start();
    icons::registerUserIcons(dataHome);
    const double firstIcons = double(iconClock.nsecsElapsed()) / 1e6;
    iconClock.restart();
    icons::registerUserIcons(dataHome);
    std::printf("per-user icons: %.2f ms writing them, %.2f ms finding them in place\n", firstIcons,
        double(iconClock.nsecsElapsed()) / 1e6);
    return 0;
}

#include "DesktopBench.moc"
