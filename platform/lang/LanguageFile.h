#pragma once
// Names and numbers of the language files.
#include <QString>

namespace platform::lang {

// A component's key: its tag in decimal, padded on the left with '0' to six characters
// (42 -> "000042", -5 -> "0000-5"); a longer number stays as it is.
QString tagKey(int tag);

// A decimal integer with an optional sign; anything else (hex too) throws the conversion error
// "'<text>' is not a valid integer value".
int languageInteger(const QString& text);

// Language files are named case-blind, as on the system they come from: folder\name.ini may be
// spelt Name.INI on disk. folder and name may be written with backslashes.
bool languageFileExists(const QString& folder, const QString& name);
// The existing spelling of folder\name.ini, or that name in this platform's form when none exists.
QString languageFilePath(const QString& folder, const QString& name);

} // namespace platform::lang
