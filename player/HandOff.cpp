#include "player/HandOff.h"

#include "player/CopyDataServer.h"

#include "platform/text/Ansi.h"

#include <QDir>

namespace player {

namespace {
constexpr int kConnectTimeoutMs = 1000;
// Playing the file comes before the answer; an error box on the way delays it further, and the
// copy plays the file all the same, so the sender does not wait for ever.
constexpr int kPlayAnswerTimeoutMs = 5000;
// A copy that predates commands never answers the raise command.
constexpr int kRaiseAnswerTimeoutMs = 1000;
const QString kSenderName = QStringLiteral("tunedeck");
} // namespace

QByteArray handOverText(const QString& file, const QString& currentFolder)
{
    return platform::toAnsi(kSenderName + QLatin1Char(' ') + QDir(currentFolder).absoluteFilePath(file));
}

bool handToRunningCopy(const QString& socketName, const QStringList& arguments, const QString& currentFolder)
{
    CopyDataClient client;
    if (!client.connectTo(socketName, kConnectTimeoutMs))
        return false;
    const QString file = arguments.value(1);
    if (!file.isEmpty())
        client.send(handOverText(file, currentFolder) + '\0', kPlayAnswerTimeoutMs);
    client.send(commandMessage(kRaiseCommand), kRaiseAnswerTimeoutMs);
    return true;
}

} // namespace player
