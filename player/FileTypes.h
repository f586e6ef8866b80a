#pragma once
// Making the player the opener of its media files: classes in the registry store, and on this
// desktop a desktop entry plus the user's default-application choices.
#include <QString>
#include <QStringList>

namespace player {

inline const QString kFileTypeDescription = QStringLiteral("Vesk播放器");

// Registers one extension under HKEY_CLASSES_ROOT; an empty extension or command path writes
// nothing, an empty ProgID becomes "<ext>_auto_file". Throws Error naming a key it cannot create.
// A registry store that had to be set aside on the way is raised as an Error once all is written.
void registerFileType(QString extension, QString progId, const QString& description, const QString& iconPath,
    const QString& commandPath);

// The Exec line's program: quoted by the desktop-entry rules when it needs it.
QString desktopExecProgram(const QString& executable);
// A value of a desktop entry's string key, with its escapes (\\, \n, \t, \r, a leading \s).
QString desktopStringValue(const QString& value);
// The desktop entry's whole text; it starts the player in the executable's folder.
QByteArray desktopEntryText(const QString& executable);
// mimeapps.list with each MIME type of mimeTypes set to desktopId under [Default Applications];
// every other line stays as it was.
QByteArray withDefaultApplications(
    const QByteArray& mimeApps, const QStringList& mimeTypes, const QString& desktopId);

inline const QString kDesktopId = QStringLiteral("tunedeck.desktop");
inline const QStringList kOpenedMimeTypes = {QStringLiteral("audio/mpeg"), QStringLiteral("audio/x-ms-wma")};

// Writes <data home>/applications/tunedeck.desktop and points both MIME types at it in
// <config home>/mimeapps.list. Throws Error when a file cannot be written.
void registerDesktopOpener(const QString& executable);

// The registration of every start: ".wma" as "qavrinfile", then ".mp3" as "qavrin1file", with the
// executable as icon and command program, then the desktop opener when asked for. A registry store
// that had to be set aside on the way is raised as one Error after all of it is written, so the
// user is told once and nothing is left unregistered for it. An error stops at once, as each
// registration does.
void registerMediaOpener(const QString& executable, bool withDesktopEntry);

} // namespace player
