#include "platform/core/AtomicFile.h"

#include "platform/core/Error.h"

#include <QSaveFile>

namespace platform {

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // QSaveFile writes a temporary file in the same folder and renames it over the target on commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(withCause(QStringLiteral("Unable to write to %1").arg(path), file.errorString()));
}

} // namespace platform
