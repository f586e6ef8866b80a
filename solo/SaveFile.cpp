/*
 * Moves whole records between memory and disk and turns each failure into a SaveFileError with the
 * player's text and the underlying reason. The bytes pass through unchanged; giving them meaning
 * is left to the record's encoder and decoder.
 */
#include "solo/SaveFile.h"

#include "platform/core/AtomicFile.h"
#include "solo/GameTexts.h"

#include <QFile>
#include <QFileInfo>

namespace solo {

void writeSaveFile(const QString& fileName, const SaveRecord& record)
{
    try {
        platform::writeFileAtomically(
            fileName, QByteArray(reinterpret_cast<const char*>(record.data()), qsizetype(record.size())));
    } catch (const platform::Error& e) {
        throw SaveFileError(QString::fromUtf8(texts::SaveFailed), e.text());
    }
}

SaveRecord readSaveFile(const QString& fileName)
{
    // Tested apart from opening, so that a missing slot gets its own message.
    if (!QFileInfo::exists(fileName))
        throw SaveFileError(QString::fromUtf8(texts::SaveMissingPrefix) + fileName
                + QString::fromUtf8(texts::SaveMissingSuffix),
            QStringLiteral("没有文件 %1").arg(fileName));
    const QString failed = QString::fromUtf8(texts::LoadFailed);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw SaveFileError(failed, file.errorString());
    SaveRecord read {};
    const qint64 got = file.read(reinterpret_cast<char*>(read.data()), qint64(read.size()));
    // A longer file passes, its surplus unread. A negative count is a read error with a system
    // reason; a short one, say 100, is reported with both sizes.
    if (got != qint64(read.size()))
        throw SaveFileError(failed,
            got < 0 ? file.errorString()
                    : QStringLiteral("文件只有 %1 字节，存档需要 %2 字节").arg(got).arg(read.size()));
    return read;
}

} // namespace solo
