// tunedeck as main.cpp starts it, published on the session bus as the composition will publish it
// once wired: for trying media keys and playerctl against the real player (not shipped).
#include "player/mpris/FirstPaint.h"
#include "player/mpris/PlayerBus.h"

#include "player/Fonts.h"
#include "player/NeverShownWindow.h"
#include "player/PlayerWindow.h"
#include "player/Tunedeck.h"

#include "platform/core/Application.h"
#include "platform/core/Folders.h"

int main(int argc, char** argv)
{
    platform::Application app(argc, argv, QStringLiteral("tunedeck"));
    const player::PlayerFont font(platform::currentFolder());
    player::Tunedeck tunedeck(player::PlayerOptions::fromApplication());
    player::NeverShownWindow second;
    std::unique_ptr<player::mpris::MprisService> bus;
    player::mpris::runAfterFirstPaint(&tunedeck.window(), [&] {
        auto service = std::make_unique<player::mpris::MprisService>(
            player::mpris::playerHooks(tunedeck.window(), tunedeck.media(), tunedeck.transport()));
        if (!service->publish())
            return;
        player::mpris::refreshOnPlayerChanges(tunedeck.window(), tunedeck.timers(), *service);
        bus = std::move(service);
    });
    tunedeck.window().show();
    return app.exec();
}
