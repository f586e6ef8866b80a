#pragma once
// Two files replaced as one. Each file alone is replaced atomically by a rename, but two renames
// are two instants: a crash between them would leave a new file beside an old one. So both new
// files are written and flushed under temporary names first, then a small commit note naming the
// pair is put down, both are renamed, and the note is removed. The note is the instant of commit:
// recovery finishes a replacement whose note is present and drops one whose note is not.
#include <QByteArray>
#include <QString>
#include <functional>

namespace player {

struct FilePair {
    QString folder; // with a trailing separator
    QString first; // file names inside the folder; the first is written and renamed first
    QString second;

    QString path(const QString& name) const { return folder + name; }
    QString pending(const QString& name) const { return folder + name + QStringLiteral(".pending"); }
    QString commitNote() const { return folder + first + QStringLiteral(".commit"); }
};

// The points between the steps of a replacement, for fault-injection tests.
enum class PairStep { FirstWritten, SecondWritten, NoteWritten, FirstRenamed, SecondRenamed, NoteRemoved };

// Replaces both files; afterStep (if set) runs after each step. Finishes an earlier replacement
// first. Throws Error naming the file, with the system's reason below; a failure before the
// note leaves both old files, one after it leaves the note for recovery to finish.
void replaceFilePair(const FilePair& pair, const QByteArray& first, const QByteArray& second,
    const std::function<void(PairStep)>& afterStep = {});

// Finishes a replacement whose note is present, or drops the temporary files of one whose note was
// never written. Afterwards the pair is either both old or both new files. Writes nothing when
// nothing is pending. Throws Error when a rename or removal fails.
void recoverFilePair(const FilePair& pair);

// Where the file `name` of the pair is to be read as recovery would leave it, without writing
// anything: the temporary file of a committed replacement, or the file itself.
QString committedPath(const FilePair& pair, const QString& name);

} // namespace player
