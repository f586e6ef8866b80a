#pragma once
#include <QByteArray>
#include <QString>
#include <ctime>

namespace platform {

// Replaces the file with bytes through a temporary file in the same folder and a rename, so a
// crash leaves the old or the new file, never half of one. Throws Error("Unable to write to <path>")
// with the system's reason on the next line.
void writeFileAtomically(const QString& path, const QByteArray& bytes);
// The same, with the new file's modification time set to `modified` before it takes the old
// one's place (a shared store makes each version's time differ from the last, so that readers can
// tell versions apart by it).
void writeFileAtomically(const QString& path, const QByteArray& bytes, const timespec& modified);

} // namespace platform
