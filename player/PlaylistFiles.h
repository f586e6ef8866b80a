#pragma once
// The two list files that keep the playlist between runs: "qavrinpath.txt" mirrors the paths,
// "qavrinname.txt" the names. They live in the program folder, or in the user's data folder when
// the program folder is an installed copy.
#include "player/FilePairCommit.h"
#include "player/Playlist.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace player {

class PlaylistFiles {
public:
    // folder: where the two files live; entryFolder: what relative entries are taken against
    // (the program folder); both with a trailing separator. Without an entryFolder the files'
    // own folder is taken.
    explicit PlaylistFiles(QString folder, QString entryFolder = {});

    // A replacement of the pair that a crash interrupted is finished or dropped before the pair is
    // read or written, so the two files read were always written together. Reading writes nothing
    // when nothing is pending, and works in a folder that cannot be written.

    // A user's first start of an installed copy: when neither list file is here, the pair the
    // program folder ships is written here as one pair (a file not shipped as empty); with
    // neither shipped, nothing is written.
    void seed(const std::optional<QByteArray>& shippedPaths, const std::optional<QByteArray>& shippedNames);
    // Creates each list file that is missing, empty: the name list first, then the path list.
    void createMissing();
    // Loads the paths from their file, then the names from theirs; lengths are not matched. A path
    // entry that is relative is taken against the entry folder (the shipped demo list's are), so
    // it plays wherever the player was started from.
    void load(Playlist& list);
    // Writes the path list, then the name list (CR LF lines, code page 936), as one pair: a crash
    // at any instant leaves both old files or both new ones. A relative entry read by load() is
    // written back as it was read, so the list keeps working in a moved folder.
    void save(const Playlist& list);

    // Fault injection for tests: runs between the steps of save() and seed().
    std::function<void(PairStep)> afterWriteStep;

    // The path an entry of the path file stands for.
    QString resolve(const QString& entry) const;

private:
    QString folder_;
    QString entryFolder_;
    FilePair pair_;
    QHash<QString, QString> relativeEntries_; // resolved path -> the entry as the file holds it
};

} // namespace player
