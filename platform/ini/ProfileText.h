#pragma once
// The private-profile rules on a file's raw bytes, without any file access: the INI layer and
// its fuzz targets share these. Names and values are ANSI (GB18030) bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace platform::profile {

// The largest value a reader sees: a caller's 2048-byte buffer less its terminator.
inline constexpr qsizetype maxValueBytes = 2047;

// The value of key in the first section named section, as a reader gets it (quotes stripped,
// cut at a NUL and at maxValueBytes); nullopt when the section or the key is missing.
// section and key are compared without ASCII case and must already be trimmed.
std::optional<QByteArray> findValue(QByteArrayView file, QByteArrayView section, QByteArrayView key);

// The file with key set to value: only the key's line changes, or one line (or a section) is added.
QByteArray withValue(QByteArrayView file, QByteArrayView section, QByteArrayView key, QByteArrayView value);

} // namespace platform::profile
