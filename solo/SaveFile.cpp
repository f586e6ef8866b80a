#include "solo/SaveFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"

#include <QFile>

namespace solo {

bool writeSaveFile(const QString& fileName, const SaveRecord& record)
{
    try {
        platform::writeFileAtomically(
            fileName, QByteArray(reinterpret_cast<const char*>(record.data()), qsizetype(record.size())));
        return true;
    } catch (const platform::Error&) {
        return false; // the caller's message says it all: "存储档案失败！"
    }
}

bool readSaveFile(const QString& fileName, SaveRecord& record)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    SaveRecord read {};
    if (file.read(reinterpret_cast<char*>(read.data()), qint64(read.size())) != qint64(read.size()))
        return false;
    record = read;
    return true;
}

} // namespace solo
