/*
 * Saves the running game to a slot and loads one back, joining the game, the record format and the
 * user's data folder. The references it keeps must outlive it.
 */
#include "solo/SavedGames.h"

#include "solo/CloseQuestion.h"
#include "solo/GameTexts.h"
#include "solo/SoloGame.h"

namespace solo {

namespace {

// A name relative to the current folder stays so, as the file boxes show it.
QString slotPath(const platform::UserFiles& userFiles, const QString& fileName)
{
    // Joined without a separator, so a non-empty folder has to end in its own.
    return userFiles.folder(platform::UserFileKind::Data, QString()) + fileName;
}

} // namespace

SavedGames::SavedGames(SoloGame& game, CloseQuestion& closeQuestion, const platform::UserFiles& userFiles)
    : game_(game)
    , closeQuestion_(closeQuestion)
    , userFiles_(userFiles)
{
}

void SavedGames::save(const QString& fileName) const
{
    try {
        userFiles_.makeFolder(platform::UserFileKind::Data);
    } catch (const platform::Error& e) {
        // A folder that cannot be made reaches the player as the same failed save as a file that
        // cannot be written.
        throw SaveFileError(QString::fromUtf8(texts::SaveFailed), e.text());
    }
    writeSaveFile(slotPath(userFiles_, fileName), encodeSaveRecord(game_.progress()));
}

LoadedGame SavedGames::load(const QString& fileName)
{
    // Read before the game is touched: if this throws, the current game goes on unchanged.
    const SaveRecord record = readSaveFile(slotPath(userFiles_, fileName));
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
