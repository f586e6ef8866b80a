/*
 * Appends registry text to one string, six keys per file type, and encodes it as UTF-8 at the end.
 */
#include "bench/registry/StoreText.h"

#include <QString>

namespace registry_bench {

QByteArray storeText(int keys)
{
    QString text = QStringLiteral("REGEDIT4\r\n");
    // Groups are written whole, so the count rounds up to a multiple of six: 1000 gives 167 types,
    // 1002 keys; 0 gives just the header and a blank line.
    for (int type = 0; type * 6 < keys; ++type) {
        const QString progId = QStringLiteral("Bench.File.%1").arg(type);
        const QString root = QStringLiteral("\r\n[HKEY_CLASSES_ROOT\\");
        text += root + QStringLiteral(".ext%1]\r\n@=\"%2\"\r\n").arg(type).arg(progId);
        text += root + progId + QStringLiteral("]\r\n@=\"Bench file %1\"\r\n").arg(type);
        text += root + progId + QStringLiteral("\\DefaultIcon]\r\n@=\"/usr/bin/app%1\"\r\n").arg(type);
        text += root + progId + QStringLiteral("\\shell]\r\n");
        text += root + progId + QStringLiteral("\\shell\\open]\r\n");
        text += root + progId
            + QStringLiteral("\\shell\\open\\command]\r\n@=\"/usr/bin/app%1 \\\"%%1\\\"\"\r\n").arg(type);
    }
    text += QStringLiteral("\r\n");
    return text.toUtf8();
}

} // namespace registry_bench
