#pragma once
// The playlist commands between the window and the models: adding, opening, dropping, removing
// and clearing entries, and keeping the two list files (in the program folder, or the user's
// data folder for an installed copy). No widgets: the files come from a FilePicker and playing
// goes through the Transport.
#include "player/Playlist.h"
#include "player/PlaylistFiles.h"

#include "platform/userfiles/UserFiles.h"

#include <QString>
#include <QStringList>

namespace player {

class FilePicker;
class Transport;

inline const QString kAddFilesFilter = QStringLiteral("*.mp3,*wma|*wma;*mp3");
inline const QString kOpenFileFilter = QStringLiteral("*.mp3,*wma|*mp3;*wma");

class PlaylistController {
public:
    PlaylistController(
        Playlist& playlist, Transport& transport, FilePicker& picker, platform::UserFiles places);

    // Start-up: creates the list files that are missing (an installed copy first gives a user
    // without a playlist the one it ships), then reads both into the lists.
    void createMissingListFiles();
    void loadListFiles();
    bool listsLoaded() const { return listsLoaded_; }
    // Close: writes both list files, unless they were never read.
    void saveListFiles();

    // Appends the picked files and rewrites both list files; a failed write takes back every
    // picked file but the first, as writing after each file would have left it.
    void addFiles();
    // Closes the current track, appends the first picked file and plays it; nothing is written.
    void openFile();
    void addDroppedFiles(const QStringList& paths);
    // The list's index error when nothing is selected.
    void removeSelectedEntry();
    void clear();
    void selectByUser(int index);

private:
    Playlist& playlist_;
    Transport& transport_;
    FilePicker& picker_;
    platform::UserFiles places_;
    PlaylistFiles files_;
    // Only lists read from the files may be written back over them.
    bool listsLoaded_ = false;
};

} // namespace player
