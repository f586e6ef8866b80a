#include "platform/core/Application.h"
#include "solo/DisplayTransfer.h"
#include "solo/SoloWindow.h"

int main(int argc, char** argv)
{
    solo::sendImagesInRequests();
    platform::Application app(argc, argv, QStringLiteral("Stackora"));
    solo::SoloWindow window;
    return app.exec();
}
