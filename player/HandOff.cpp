#include "player/HandOff.h"

#include "player/CopyDataServer.h"

#include "platform/text/Ansi.h"

#include <QDir>

namespace player {

namespace {
constexpr int kConnectTimeoutMs = 1000;
// The copy answers before it plays the file; a copy that predates commands never answers the
// raise command, and one that plays first may show an error box before it answers.
constexpr int kAnswerTimeoutMs = 1000;
const QString kSenderName = QStringLiteral("tunedeck");
} // namespace

QByteArray handOverText(const QString& file, const QString& currentFolder)
{
    return platform::toAnsi(kSenderName + QLatin1Char(' ') + QDir(currentFolder).absoluteFilePath(file));
}

QStringList commandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

bool handToRunningCopy(const QString& socketName, const QStringList& arguments, const QString& currentFolder)
{
    CopyDataClient client;
    if (!client.connectTo(socketName, kConnectTimeoutMs))
        return false;
    const QString file = arguments.value(1);
    if (!file.isEmpty())
        client.send(handOverText(file, currentFolder) + '\0', kAnswerTimeoutMs);
    client.send(commandMessage(kRaiseCommand), kAnswerTimeoutMs);
    return true;
}

} // namespace player
