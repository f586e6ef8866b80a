#pragma once
// What the media device tells the user when a file cannot be opened or played: one sentence in
// the window's language that names the file as it was handed in.
#include <QString>
#include <gst/gst.h>

namespace platform::media {

QString missingFileText(const QString& fileName);
QString unreadableFileText(const QString& fileName);
QString unknownDeviceKindText(const QString& fileName);
QString missingPluginText(const QString& fileName);
QString openTimeoutText(const QString& fileName);
// A file that ended before it gave any sound.
QString damagedFileText(const QString& fileName);
// Our sentence for an error a pipeline reported; `error` may be nullptr (no reason given).
QString pipelineErrorText(const QString& fileName, const GError* error);

} // namespace platform::media
