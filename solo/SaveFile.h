#pragma once
// Saved-game files: one 4812-byte record each, named relative to the current folder.
#include "solo/SaveRecord.h"

#include <QString>

namespace solo {

// Replaces the file atomically, so a save that fails leaves the slot's previous file whole.
// False when it could not be written.
bool writeSaveFile(const QString& fileName, const SaveRecord& record);
// The file's first 4812 bytes; false when it cannot be opened or is shorter.
bool readSaveFile(const QString& fileName, SaveRecord& record);

} // namespace solo
