// Plays one media file through the media device to its end, then exits (0) or prints the error (1).
#include "platform/core/Error.h"
#include "platform/media/MediaDevice.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: media_play_to_end FILE\n");
        return 2;
    }
    platform::MediaDevice device;
    QObject::connect(&device, &platform::MediaDevice::notify, &app, &QCoreApplication::quit);
    try {
        device.setFileName(QString::fromLocal8Bit(argv[1]));
        device.Open();
        device.Play();
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return app.exec();
}
