#include "platform/core/AtomicFile.h"

#include "platform/core/Error.h"

#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>

namespace platform {

namespace {

void write(const QString& path, const QByteArray& bytes, const timespec* modified)
{
    const QString failed = QStringLiteral("Unable to write to %1").arg(path);
    QSaveFile file(path);
    // QSaveFile writes a temporary file in the same folder and renames it over the target on commit.
    bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    if (ok && modified) {
        const timespec times[2] = {{0, UTIME_OMIT}, *modified};
        // Flushed first: a later write would set the time again.
        if (file.flush() && ::futimens(file.handle(), times) != 0)
            throw Error(withCause(failed, qt_error_string(errno)));
    }
    if (!ok || !file.commit())
        throw Error(withCause(failed, file.errorString()));
}

} // namespace

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    write(path, bytes, nullptr);
}

void writeFileAtomically(const QString& path, const QByteArray& bytes, const timespec& modified)
{
    write(path, bytes, &modified);
}

} // namespace platform
