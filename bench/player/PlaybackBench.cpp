// The player window playing one file for a number of seconds, then quitting: its CPU time is
// read from outside (whole process) and compared with a bare gst-launch-1.0 playbin.
// Usage: player_bench_playback <media file> <seconds>
#include "player/Fonts.h"
#include "player/Unit1.h"

#include "platform/core/Application.h"
#include "platform/core/Folders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <gst/gst.h>

int main(int argc, char** argv)
{
    gst_init(&argc, &argv);
    platform::Application app(argc, argv, QStringLiteral("tunedeck"));
    if (argc != 3)
        return 2;
    const player::PlayerFont font(platform::currentFolder());
    QTemporaryDir folder;
    auto options = player::FormOptions::fromApplication();
    options.programFolder = folder.path() + QLatin1Char('/');
    options.arguments = {options.arguments.value(0), QString::fromLocal8Bit(argv[1])};
    options.registerDesktopOpener = false;
    player::TForm1 form(options);
    form.show();
    QTimer::singleShot(std::atoi(argv[2]) * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
