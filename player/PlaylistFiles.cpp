#include "player/PlaylistFiles.h"

#include "platform/core/Error.h"
#include "platform/textlist/TextListFile.h"
#include "platform/textlist/TextListText.h"

#include <QDir>
#include <QFile>

namespace player {

PlaylistFiles::PlaylistFiles(QString folder, QString entryFolder)
    : folder_(std::move(folder))
    , entryFolder_(entryFolder.isEmpty() ? folder_ : std::move(entryFolder))
    , pair_ {folder_, QLatin1String(kPathListFile), QLatin1String(kNameListFile)}
{
}

void PlaylistFiles::seed(
    const std::optional<QByteArray>& shippedPaths, const std::optional<QByteArray>& shippedNames)
{
    if (!shippedPaths && !shippedNames)
        return;
    // Either file, or a replacement of the pair waiting for recovery, is the user's playlist.
    for (const char* name : {kPathListFile, kNameListFile})
        if (QFile::exists(committedPath(pair_, QLatin1String(name))))
            return;
    // As one pair: a crash leaves no list file (the next start seeds again) or a pair that
    // recovery finishes.
    replaceFilePair(
        pair_, shippedPaths.value_or(QByteArray()), shippedNames.value_or(QByteArray()), afterWriteStep);
}

void PlaylistFiles::createMissing()
{
    // A replacement waiting for recovery counts as the file: load() reads it.
    for (const char* name : {kNameListFile, kPathListFile})
        if (!QFile::exists(committedPath(pair_, QLatin1String(name))))
            platform::writeTextList(folder_ + QLatin1String(name), {});
}

QString PlaylistFiles::resolve(const QString& entry) const
{
    // An empty line stays an empty entry rather than naming the folder itself.
    if (entry.isEmpty() || QDir::isAbsolutePath(entry))
        return entry;
    return entryFolder_ + entry;
}

void PlaylistFiles::load(Playlist& list)
{
    try {
        recoverFilePair(pair_);
    } catch (const platform::Error&) {
        // Reading does not depend on writing (a read-only folder): the pair is read as recovery
        // would leave it, and the next write of the pair reports the folder.
    }
    QStringList paths = platform::readTextList(committedPath(pair_, QLatin1String(kPathListFile)));
    QStringList names = platform::readTextList(committedPath(pair_, QLatin1String(kNameListFile)));
    relativeEntries_.clear();
    for (QString& entry : paths) {
        QString resolved = resolve(entry);
        if (resolved != entry) {
            relativeEntries_.insert(resolved, entry);
            entry = std::move(resolved);
        }
    }
    list.paths.assign(std::move(paths));
    list.names.assign(std::move(names));
}

void PlaylistFiles::save(const Playlist& list)
{
    QStringList paths = list.paths.items();
    if (!relativeEntries_.isEmpty())
        for (QString& entry : paths)
            entry = relativeEntries_.value(entry, entry);
    replaceFilePair(pair_, platform::textlist::format(paths), platform::textlist::format(list.names.items()),
        afterWriteStep);
}

} // namespace player
