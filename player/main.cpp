// tunedeck: the music player.
#include "player/CopyDataServer.h"
#include "player/Fonts.h"
#include "player/HandOff.h"
#include "player/NeverShownWindow.h"
#include "player/PlayerWindow.h"
#include "player/Tunedeck.h"

#include "platform/core/Application.h"
#include "platform/core/Folders.h"

int main(int argc, char** argv)
{
    platform::Application app(argc, argv, QStringLiteral("tunedeck"));
    // Two copies would each write their own playlist over the other's at close: a running copy
    // takes the file instead.
    if (player::handToRunningCopy(
            player::copyDataSocketName(), QCoreApplication::arguments(), platform::currentFolder()))
        return 0;
    const player::PlayerFont font(platform::currentFolder()); // before any window exists
    player::Tunedeck tunedeck(player::PlayerOptions::fromApplication());
    player::NeverShownWindow second;
    tunedeck.window().show();
    return app.exec();
}
