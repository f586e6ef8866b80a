#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Replaces the file with bytes through a temporary file in the same folder and a rename, so a
// crash leaves the old or the new file, never half of one. Throws Error("Unable to write to <path>")
// with the system's reason on the next line.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace platform
