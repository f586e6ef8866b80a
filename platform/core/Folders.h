#pragma once
#include <QString>

namespace platform {

// The running executable's folder, with a trailing separator.
QString programFolder();
// The process's working folder, with a trailing separator.
QString currentFolder();
// A relative name written with backslashes, in this platform's form ("Sound\\Stop.wav" -> "Sound/Stop.wav").
QString nativeRelativePath(const QString& windowsPath);
// An executable's file name: "bricksolo" here, "bricksolo.exe" on Windows.
QString executableName(const QString& baseName);
// The file-name part of a path (after the last separator, either kind).
QString fileNamePart(const QString& path);

} // namespace platform
