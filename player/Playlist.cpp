#include "player/Playlist.h"

#include "platform/core/Folders.h"
#include "platform/textlist/TextListFile.h"

#include <QFile>

namespace player {

QString displayName(const QString& path)
{
    return platform::fileNamePart(path);
}

void Playlist::append(const QString& path)
{
    paths.add(path);
    names.add(displayName(path));
}

void Playlist::removeSelected()
{
    const int index = paths.selectedIndex();
    paths.remove(index);
    names.remove(index);
    // The names may have been on another entry, which the removal only shifted.
    paths.setSelectedIndex(-1);
    names.setSelectedIndex(-1);
}

void Playlist::clear()
{
    paths.clear();
    names.clear();
}

void Playlist::selectByUser(int index)
{
    names.setSelectedIndex(index);
    paths.setSelectedIndex(names.selectedIndex());
}

void createMissingListFiles(const QString& folder)
{
    for (const char* name : {kNameListFile, kPathListFile}) {
        const QString path = folder + QLatin1String(name);
        if (!QFile::exists(path))
            platform::writeTextList(path, {});
    }
}

void loadListFiles(Playlist& list, const QString& folder)
{
    list.paths.assign(platform::readTextList(folder + QLatin1String(kPathListFile)));
    list.names.assign(platform::readTextList(folder + QLatin1String(kNameListFile)));
}

void saveListFiles(const Playlist& list, const QString& folder)
{
    platform::writeTextList(folder + QLatin1String(kPathListFile), list.paths.items());
    platform::writeTextList(folder + QLatin1String(kNameListFile), list.names.items());
}

} // namespace player
