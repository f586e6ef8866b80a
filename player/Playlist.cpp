#include "player/Playlist.h"

#include "platform/core/Folders.h"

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

} // namespace player
