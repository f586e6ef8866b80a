#pragma once
// The playlist: two index-parallel lists, the full paths (the hidden list `check`) and the display
// names (the shown list `checkshow`, with check marks). PlaylistFiles keeps them between runs.
#include "player/ListBox.h"

#include <QString>

namespace player {

inline constexpr const char* kPathListFile = "qavrinpath.txt";
inline constexpr const char* kNameListFile = "qavrinname.txt";

// The name a path is shown under: its file-name part, extension included.
QString displayName(const QString& path);

struct Playlist {
    ListBox paths; // `check`: never shown; the transport plays from its selection
    ListBox names; // `checkshow`: shown, with a check mark per entry for loop play

    // Appends one track to both lists.
    void append(const QString& path);
    // Deletes the path list's selected entry from both lists, leaving neither with a selection; with
    // no selection the list's index error.
    void removeSelected();
    void clear();
    // A selection the user made in the shown list (mouse or keyboard) is copied to the paths.
    void selectByUser(int index);
};

} // namespace player
