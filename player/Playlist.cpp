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
    check.add(path);
    checkshow.add(displayName(path));
}

void Playlist::removeSelected()
{
    const int index = check.itemIndex();
    check.remove(index);
    checkshow.remove(index);
    // `checkshow` may have been on another entry, which the removal only shifted.
    check.setItemIndex(-1);
    checkshow.setItemIndex(-1);
}

void Playlist::clear()
{
    check.clear();
    checkshow.clear();
}

void Playlist::checkshowUserSelect(int index)
{
    checkshow.setItemIndex(index);
    check.setItemIndex(checkshow.itemIndex());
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
    list.check.assign(platform::readTextList(folder + QLatin1String(kPathListFile)));
    list.checkshow.assign(platform::readTextList(folder + QLatin1String(kNameListFile)));
}

void saveListFiles(const Playlist& list, const QString& folder)
{
    platform::writeTextList(folder + QLatin1String(kPathListFile), list.check.items());
    platform::writeTextList(folder + QLatin1String(kNameListFile), list.checkshow.items());
}

} // namespace player
