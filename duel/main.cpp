#include "duel/Unit1.h"
#include "platform/core/Application.h"

int main(int argc, char** argv)
{
    platform::Application app(argc, argv, QStringLiteral("BOX"));
    QCoreApplication::setApplicationName(QStringLiteral("BOX"));
    QGuiApplication::setDesktopFileName(QStringLiteral("BOX"));
    TForm1 form;
    form.show();
    return app.exec();
}
