#pragma once
// The playlist: two index-parallel lists, `check` (full paths, never shown) and `checkshow`
// (display names, shown with check marks), and the two text files that keep them.
#include "player/ListBox.h"

#include <QString>

namespace player {

inline constexpr const char* kPathListFile = "qavrinpath.txt";
inline constexpr const char* kNameListFile = "qavrinname.txt";

// The name a path is shown under: its file-name part, extension included.
QString displayName(const QString& path);

struct Playlist {
    ListBox check;
    ListBox checkshow;

    // Appends one track to both lists.
    void append(const QString& path);
    // Deletes `check`'s selected entry from both lists, leaving neither with a selection; with
    // no selection the list's index error.
    void removeSelected();
    void clear();
    // A selection the user made in `checkshow` (mouse or keyboard) is copied into `check`.
    void checkshowUserSelect(int index);
};

// Creates each list file that is missing, empty: the name list first, then the path list.
void createMissingListFiles(const QString& folder);
// Loads `check` from the path list, then `checkshow` from the name list; lengths are not matched.
void loadListFiles(Playlist& list, const QString& folder);
// Writes the path list, then the name list (CR LF lines, code page 936).
void saveListFiles(const Playlist& list, const QString& folder);

} // namespace player
