#pragma once
// The search for plug-in files below the program folder.
#include <QString>
#include <QStringList>

namespace player {

// What a plug-in's file name must contain: ".so" here (".dll" on Windows).
QString pluginNameText();

// Appends folder + name for every file at any depth below folder (which ends with a separator)
// whose name contains text, ASCII letters compared without case. Entries whose names begin
// with "." are skipped. A folder's own matches come first, in the order the file system lists
// them, then each subfolder's whole tree in that order. Symbolic links to folders are not
// followed (they could loop), and only regular files or dangling links are candidates: a pipe
// or device would block or misbehave when loaded.
void findFiles(const QString& folder, const QString& text, QStringList& results);

} // namespace player
