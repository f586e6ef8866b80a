// tunedeck: the music player.
#include "player/CopyDataServer.h"
#include "player/Fonts.h"
#include "player/HandOff.h"
#include "player/NeverShownWindow.h"
#include "player/PlayerWindow.h"
#include "player/Tunedeck.h"
#include "player/mpris/FirstPaint.h"

#include "platform/core/Application.h"
#include "platform/core/Folders.h"

int main(int argc, char** argv)
{
    // Loading GStreamer to choose the sound output waits until the window is on the screen (a file
    // on the command line chooses it at once).
    platform::Application app(argc, argv, QStringLiteral("tunedeck"), platform::SoundOutputChoice::WhenAsked);
    // Two copies would each write their own playlist over the other's at close: a running copy
    // takes the file instead.
    if (player::handToRunningCopy(
            player::copyDataSocketName(), QCoreApplication::arguments(), platform::currentFolder()))
        return 0;
    const player::PlayerFont font(platform::currentFolder()); // before any window exists
    player::Tunedeck tunedeck(player::PlayerOptions::fromApplication());
    player::NeverShownWindow second;
    player::mpris::runAfterFirstPaint(&tunedeck.window(), [] { platform::Application::chooseSoundOutput(); });
    tunedeck.window().show();
    return app.exec();
}
