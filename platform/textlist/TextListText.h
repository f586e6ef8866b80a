#pragma once
// The text-list format on bytes, without file access (shared with the fuzz targets).
#include <QByteArray>
#include <QStringList>

namespace platform::textlist {

// CR LF, LF and CR each end a line; a NUL byte ends the text; a final line end adds no entry.
QStringList parse(const QByteArray& bytes);
// Every entry followed by CR LF, in ANSI.
QByteArray format(const QStringList& entries);

} // namespace platform::textlist
