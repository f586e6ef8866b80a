#pragma once
// The two list files in the program folder that keep the playlist between runs: "qavrinpath.txt"
// mirrors the paths, "qavrinname.txt" the names.
#include "player/FilePairCommit.h"
#include "player/Playlist.h"

#include <QHash>
#include <QString>
#include <functional>

namespace player {

class PlaylistFiles {
public:
    // folder: the program folder, with a trailing separator.
    explicit PlaylistFiles(QString folder);

    // A replacement of the pair that a crash interrupted is finished or dropped before the pair is
    // read or written, so the two files read were always written together. Reading writes nothing
    // when nothing is pending, and works in a folder that cannot be written.

    // Creates each list file that is missing, empty: the name list first, then the path list.
    void createMissing();
    // Loads the paths from their file, then the names from theirs; lengths are not matched. A path
    // entry that is relative is taken against the program folder (the shipped demo list is), so
    // it plays wherever the player was started from.
    void load(Playlist& list);
    // Writes the path list, then the name list (CR LF lines, code page 936), as one pair: a crash
    // at any instant leaves both old files or both new ones. A relative entry read by load() is
    // written back as it was read, so the list keeps working in a moved folder.
    void save(const Playlist& list);

    // Fault injection for tests: runs between the steps of save().
    std::function<void(PairStep)> afterWriteStep;

    // The path an entry of the path file stands for.
    QString resolve(const QString& entry) const;

private:
    QString folder_;
    FilePair pair_;
    QHash<QString, QString> relativeEntries_; // resolved path -> the entry as the file holds it
};

} // namespace player
