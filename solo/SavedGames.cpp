#include "solo/SavedGames.h"

#include "solo/CloseQuestion.h"
#include "solo/SoloGame.h"

namespace solo {

SavedGames::SavedGames(SoloGame& game, CloseQuestion& closeQuestion)
    : game_(game)
    , closeQuestion_(closeQuestion)
{
}

void SavedGames::save(const QString& fileName) const
{
    writeSaveFile(fileName, encodeSaveRecord(game_.progress()));
}

LoadedGame SavedGames::load(const QString& fileName)
{
    const SaveRecord record = readSaveFile(fileName);
    if (game_.phase() == SoloGame::Phase::Idle) {
        game_.start();
        closeQuestion_.gameBegun();
    }
    LoadedGame loaded;
    loaded.pausedByLoad = game_.pause();
    game_.restoreProgress(decodeSaveRecord(record));
    return loaded;
}

} // namespace solo
