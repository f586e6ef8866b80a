#pragma once
// Saved-game files: one 4812-byte record each, named relative to the current folder.
#include "platform/core/Error.h"
#include "solo/SaveRecord.h"

#include <QString>

namespace solo {

// A slot that could not be written or read. Its text is the one the player is shown for it
// ("存储档案失败！" and the like); the system's reason is kept as its cause.
class SaveFileError : public platform::Error {
public:
    SaveFileError(const QString& text, QString cause)
        : platform::Error(text)
        , cause_(std::move(cause))
    {
    }
    const QString& cause() const { return cause_; }

private:
    QString cause_;
};

// Replaces the file atomically, so a save that fails leaves the slot's previous file whole.
// Throws SaveFileError "存储档案失败！".
void writeSaveFile(const QString& fileName, const SaveRecord& record);
// The file's first 4812 bytes. Throws SaveFileError "档案文件<fileName>不存在！" when there is no
// such file, "读取档案失败！" when it cannot be opened or is shorter.
SaveRecord readSaveFile(const QString& fileName);

} // namespace solo
