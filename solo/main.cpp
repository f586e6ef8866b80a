#include "platform/core/Application.h"
#include "solo/DisplayTransfer.h"
#include "solo/UMain.h"

int main(int argc, char** argv)
{
    solo::sendImagesInRequests();
    platform::Application app(argc, argv, QStringLiteral("Stackora"));
    solo::TfrmGame frmGame;
    return app.exec();
}
