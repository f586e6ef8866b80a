#pragma once
// A second start hands its work to the copy already running, so that only one player keeps (and
// at close writes) the playlist.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace player {

// The copy-data text of a hand-over: the program name, a blank and the file's absolute path (a
// relative argument is taken against the sender's current folder, as its own start would have).
QByteArray handOverText(const QString& file, const QString& currentFolder);

// The command line as the application object would give it, for use before there is one.
QStringList commandLine(int argc, char** argv);

// Tries the running copy's socket. When a copy takes the connection it gets the command line's
// file (if any) as a copy-data text, then the raise command, and this returns true: the caller
// ends. Returns false when no copy runs. Needs no application object.
bool handToRunningCopy(const QString& socketName, const QStringList& arguments, const QString& currentFolder);

} // namespace player
