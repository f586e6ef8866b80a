#pragma once
// What the playlist statistics plug-in counts, from the player's two list files.
#include <QString>
#include <QStringList>

namespace playlist_stats {

struct PlaylistStats {
    bool pathListFound = false; // "qavrinpath.txt"
    bool nameListFound = false; // "qavrinname.txt"
    int entries = 0; // lines of the path list
    int names = 0; // lines of the name list; differs from entries when the files disagree
    qint64 totalBytes = 0; // sizes of the listed files that exist, each time it is listed
    QStringList missing; // listed paths that name no file, in list order
};

// The lines of a list file (GB18030; CR LF, LF or CR end a line; a NUL ends the text).
QStringList readListFile(const QString& path);

// Reads both files in programFolder (with a trailing separator); relative paths in them are
// taken against currentFolder, as the player opens them.
PlaylistStats collectStats(const QString& programFolder, const QString& currentFolder);

// "0 字节", "512 字节", "1.5 KB", "3.2 MB", "1.1 GB".
QString sizeText(qint64 bytes);

} // namespace playlist_stats
