#pragma once
// game.ini: the fifteen settings in its [Setting] section, read and written with the private-
// profile rules on the file's bytes. Writing sets all fifteen keys in the writer's own forms, each
// in place on its line; a hand-edited file keeps its comments, other sections and keys and the
// spelling of names.
#include "solo/SoloSettings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace solo {

// The settings the file's text holds; a missing key or a value that does not parse gives the
// default (integers decimal or "$"/"0x" hex, Booleans as integers, text as it stands).
SoloSettings readSettings(QByteArrayView ini);
// The text with all fifteen keys set from `settings` (integers in decimal, Booleans as 1 or 0, text
// as it stands): a key's line is rewritten in place, a missing key joins the section after its
// last key (a missing section is added at the end); every other byte stays.
QByteArray withSettings(QByteArrayView ini, const SoloSettings& settings);

// The file itself. A missing file reads as the defaults; one that is there but cannot be read
// throws platform::Error (the caller goes on with the defaults).
SoloSettings loadSettingsFile(const QString& path);
// Rewrites the file atomically when its text changes. Throws platform::Error when it cannot be
// written, or when it exists but cannot be read (so its other content is never lost).
void saveSettingsFile(const QString& path, const SoloSettings& settings);

} // namespace solo
