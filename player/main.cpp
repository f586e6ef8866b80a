// tunedeck: the music player.
#include "player/Fonts.h"
#include "player/Unit1.h"
#include "player/Unit2.h"

#include "platform/core/Application.h"
#include "platform/core/Folders.h"

int main(int argc, char** argv)
{
    platform::Application app(argc, argv, QStringLiteral("tunedeck"));
    const player::PlayerFont font(platform::currentFolder()); // before any window exists
    player::TForm1 form(player::FormOptions::fromApplication());
    player::TForm2 form2;
    form.show();
    return app.exec();
}
