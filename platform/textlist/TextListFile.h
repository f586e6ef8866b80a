#pragma once
// Text-list files: one entry per line (CR LF, LF or CR), ANSI text, written with CR LF.
#include <QString>
#include <QStringList>

namespace platform {

// The lines of the file; a missing file throws Error with the file name in its text.
QStringList readTextList(const QString& path);
// Writes each entry followed by CR LF, atomically; throws Error on failure.
void writeTextList(const QString& path, const QStringList& entries);

} // namespace platform
