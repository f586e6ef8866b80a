#pragma once
// The player's icon on the user's own desktop: the hicolor files the player carries, copied into
// <data home>/icons/hicolor, so the desktop entry it writes for itself shows its icon.
#include <QString>
#include <QStringList>

namespace icons {

// The carried files, relative to the icons folder ("hicolor/16x16/apps/tunedeck.png").
QStringList carriedIconFiles();
// The bytes of one carried file.
QByteArray carriedIcon(const QString& relativePath);

// Writes each carried file that is missing under dataHome/icons or differs from the carried one;
// files already in place are not touched. Throws platform::Error when one cannot be written.
void registerUserIcons(const QString& dataHome);

} // namespace icons
