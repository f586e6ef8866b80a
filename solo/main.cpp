#include "platform/core/Application.h"
#include "platform/core/DisplayTransfer.h"
#include "platform/skin/SkinEngine.h"
#include "solo/Bricksolo.h"
#include "solo/SoloStyle.h"

int main(int argc, char** argv)
{
    platform::sendImagesInRequests();
    platform::Application app(argc, argv, QStringLiteral("Stackora"));
    // The look first: every window and dialog is made under it.
    const auto skin = solo::applyGameSkin();
    solo::Bricksolo game;
    return app.exec();
}
