#include "player/shell/GameLauncher.h"

#include "platform/core/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace player {

GameLauncher::GameLauncher(QString folder, Starter starter)
    : folder_(std::move(folder))
    , starter_(std::move(starter))
{
    if (!starter_)
        starter_ = [](const QString& program) { return QProcess::startDetached(program, {}); };
}

void GameLauncher::startDuelGame()
{
    start(QStringLiteral("brickduel"));
}

void GameLauncher::startSoloGame()
{
    start(QStringLiteral("bricksolo"));
}

bool GameLauncher::start(const QString& bareName)
{
    const QString folder = folder_.isEmpty() ? platform::currentFolder() : folder_;
    const QFileInfo game(QDir(folder).filePath(platform::executableName(bareName)));
    if (!game.isFile() || !game.isExecutable())
        return false;
    return starter_(game.absoluteFilePath());
}

} // namespace player
