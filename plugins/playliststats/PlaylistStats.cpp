/*
 * Counts what the player's two list files name: entries, bytes on disk and files that are gone.
 * collectStats reads both lists through readListFile and looks up each listed path on disk, while
 * sizeText separately turns a byte count into display text. No state is kept between calls.
 */
#include "PlaylistStats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace playlist_stats {

QStringList readListFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty list as an empty file, so collectStats
    // checks for existence separately.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        bytes.truncate(nul);
    // CR and LF never occur inside a GB18030 character, so the lines can be split after decoding.
    QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
    const QString text = decoder(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF is one line end; without the skip, "a\r\nb" would gain an empty line in the
        // middle.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

PlaylistStats collectStats(const QString& programFolder, const QString& currentFolder)
{
    PlaylistStats stats;
    const QString pathList = programFolder + QString::fromLatin1("qavrinpath.txt");
    const QString nameList = programFolder + QString::fromLatin1("qavrinname.txt");
    stats.pathListFound = QFileInfo(pathList).isFile();
    stats.nameListFound = QFileInfo(nameList).isFile();
    const QStringList paths = readListFile(pathList);
    stats.entries = static_cast<int>(paths.size());
    stats.names = static_cast<int>(readListFile(nameList).size());
    const QDir current(currentFolder);
    for (const QString& path : paths) {
        // filePath returns an absolute path unchanged. An empty line still counts as an entry and
        // ends up in missing.
        const QFileInfo file(path.isEmpty() ? QString() : current.filePath(path));
        if (file.isFile())
            stats.totalBytes += file.size();
        else
            stats.missing.append(path);
    }
    return stats;
}

QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QString::fromUtf8("%1 字节").arg(bytes);
    const char* units[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes);
    // Starts at -1 because the first division already means KB: 1536 becomes 1.5 with unit 0.
    int unit = -1;
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    return QString::fromLatin1("%1 %2").arg(value, 0, 'f', 1).arg(QString::fromLatin1(units[unit]));
}

} // namespace playlist_stats
