/*
 * Starts the duel program: sets up the application and its names, shows its window and returns the
 * event loop's exit code.
 */
#include "duel/DuelWindow.h"
#include "platform/core/Application.h"
#include "platform/core/DisplayTransfer.h"

int main(int argc, char** argv)
{
    platform::sendImagesInRequests();
    platform::Application app(argc, argv, QStringLiteral("BOX"));
    QCoreApplication::setApplicationName(QStringLiteral("BOX"));
    QGuiApplication::setDesktopFileName(QStringLiteral("BOX"));
    DuelWindow window;
    window.show();
    return app.exec();
}
