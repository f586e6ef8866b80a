#include "duel/DuelWindow.h"
#include "platform/core/Application.h"

int main(int argc, char** argv)
{
    platform::Application app(argc, argv, QStringLiteral("BOX"));
    QCoreApplication::setApplicationName(QStringLiteral("BOX"));
    QGuiApplication::setDesktopFileName(QStringLiteral("BOX"));
    DuelWindow window;
    window.show();
    return app.exec();
}
