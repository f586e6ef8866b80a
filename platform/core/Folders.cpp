/*
 * Supplies folder and file names in the form callers can join: folders end in a separator, so a
 * name can be appended directly.
 */
#include "platform/core/Folders.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString withTrailingSeparator(QString path)
{
    // The root folder "/" already ends in one and stays "/".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
} // namespace

QString programFolder()
{
    return withTrailingSeparator(QCoreApplication::applicationDirPath());
}

QString currentFolder()
{
    return withTrailingSeparator(QDir::currentPath());
}

QString nativeRelativePath(const QString& windowsPath)
{
    QString p = windowsPath;
#ifndef Q_OS_WIN
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    return p;
}

QString executableName(const QString& baseName)
{
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".exe");
#else
    return baseName;
#endif
}

QString fileNamePart(const QString& path)
{
    // The later separator wins: "a/b\c" gives "c". With neither, both searches return -1 and
    // mid(0) is the whole path.
    const auto cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

} // namespace platform
