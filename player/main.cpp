// tunedeck: the music player.
#include "player/CopyDataServer.h"
#include "player/Fonts.h"
#include "player/HandOff.h"
#include "player/NeverShownWindow.h"
#include "player/PlayerWindow.h"
#include "player/Tunedeck.h"

#include "platform/core/Application.h"
#include "platform/core/DisplayTransfer.h"
#include "platform/core/Folders.h"

int main(int argc, char** argv)
{
    // Two copies would each write their own playlist over the other's at close: a running copy
    // takes the file instead. Asked first, before the application object and any window or
    // media library, so that a second start ends at once.
    if (player::handToRunningCopy(
            player::copyDataSocketName(), player::commandLine(argc, argv), platform::currentFolder()))
        return 0;
    // The start-up work (loading GStreamer to choose the sound output) is not asked for: the media
    // framework and its registry load when something is first played, so that a player that
    // only shows its list holds none of it.
    platform::sendImagesInRequests();
    platform::Application app(argc, argv, QStringLiteral("tunedeck"), platform::StartUpWork::WhenAsked);
    const player::PlayerFont font(platform::currentFolder()); // before any window exists
    player::Tunedeck tunedeck(player::PlayerOptions::fromApplication());
    player::NeverShownWindow second;
    tunedeck.window().show();
    return app.exec();
}
