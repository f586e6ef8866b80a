/*
 * Walks a folder tree and collects the paths of files whose names contain a given text. Matches go
 * straight into the caller's list while subfolders are set aside, and the recursion enters them
 * after the listing ends. PluginHost loads in this order, so it also decides the menu tags.
 */
#include "player/plugins/PluginFiles.h"

#include <QDirIterator>
#include <QFileInfo>

namespace player {

namespace {

// Folds ASCII letters only, as the classic upper-casing of file names did.
QString asciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return out;
}

} // namespace

QString pluginNameText()
{
#ifdef Q_OS_WIN
    return QStringLiteral(".dll");
#else
    return QStringLiteral(".so");
#endif
}

void findFiles(const QString& folder, const QString& text, QStringList& results)
{
    const QString wanted = asciiUpper(text);
    QStringList subfolders;
    // Unsorted: the order the file system returns.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        const QString name = entry.fileName();
        if (name.startsWith(QLatin1Char('.')))
            continue;
        if (entry.isDir()) {
            if (!entry.isSymLink())
                subfolders.append(folder + name + QLatin1Char('/'));
            continue;
        }
        // isFile() follows a link and is false for a dangling one, hence the second test.
        // QDir::System above is what gets such links listed.
        const bool candidate = entry.isFile() || (entry.isSymLink() && !entry.exists());
        if (candidate && asciiUpper(name).contains(wanted))
            results.append(folder + name);
    }
    for (const QString& subfolder : subfolders)
        findFiles(subfolder, text, results);
}

} // namespace player
