#pragma once
// game.ini: the fifteen settings in its [Setting] section, read and written with the private-
// profile rules on the file's bytes. A hand-edited file keeps everything but the values that
// changed: comments, other sections and keys, the spelling of names, hex and Boolean spellings
// of unchanged values.
#include "solo/SoloSettings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace solo {

// The settings the file's text holds; a missing key or a value that does not parse gives the
// default (integers decimal or "$"/"0x" hex, Booleans as integers, text as it stands).
SoloSettings readSettings(QByteArrayView ini);
// The text with each key whose value differs from `settings`, or is missing or does not parse,
// set to it; every other byte stays.
QByteArray withSettings(QByteArrayView ini, const SoloSettings& settings);

// The file itself. A missing or unreadable file reads as the defaults.
SoloSettings loadSettingsFile(const QString& path);
// Rewrites the file atomically when anything changed. Throws platform::Error when it cannot be
// written, or when it exists but cannot be read (so its other content is never lost).
void saveSettingsFile(const QString& path, const SoloSettings& settings);

} // namespace solo
