/*
 * Saves picture bytes in a cache folder under a name derived from their content and returns the
 * path. store builds the name, looks for a matching file and writes only when there is none. The
 * object keeps nothing but the folder, so what is already stored is known from the disk alone and
 * carries over between runs.
 */
#include "player/mpris/CoverArtCache.h"

#include "platform/core/AtomicFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace player::mpris {

namespace {

// The whole type must match, in any letter case. An unknown type gives an empty extension, and the
// picture is then stored under the bare hash.
QString extensionFor(const QString& mediaType)
{
    static const std::pair<const char*, const char*> known[] = {{"image/png", ".png"}, {"image/jpeg", ".jpg"},
        {"image/jpg", ".jpg"}, {"image/gif", ".gif"}, {"image/bmp", ".bmp"}, {"image/webp", ".webp"}};
    for (const auto& [type, extension] : known) {
        if (mediaType.compare(QLatin1String(type), Qt::CaseInsensitive) == 0)
            return QLatin1String(extension);
    }
    return {};
}

} // namespace

CoverArtCache::CoverArtCache(QString folder)
    : folder_(std::move(folder))
{
}

QString CoverArtCache::defaultFolder()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/tunedeck");
}

QString CoverArtCache::store(const QByteArray& bytes, const QString& mediaType) const
{
    const QString name
        = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())
        + extensionFor(mediaType);
    const QString path = QDir(folder_).filePath(name);
    const QFileInfo existing(path);
    // A file of the right name but another length, such as a cut-off one, is written again. The
    // content itself is not compared.
    if (existing.isFile() && existing.size() == bytes.size())
        return path;
    // A folder that cannot be made shows in the write's own error, with the system's reason.
    QDir().mkpath(folder_);
    platform::writeFileAtomically(path, bytes);
    return path;
}

} // namespace player::mpris
