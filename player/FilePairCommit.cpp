#include "player/FilePairCommit.h"

#include "player/SystemErrorText.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace player {

namespace {

[[noreturn]] void failWriting(const QString& path, int error)
{
    throw platform::Error(platform::withCause(
        QStringLiteral("无法写入播放列表文件 %1。请确认它所在的文件夹可以写入，然后再试。").arg(path),
        systemErrorText(error)));
}

// Writes the bytes to path and flushes them to the disk before returning.
void writeDurably(const QString& path, const QString& reportedPath, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        failWriting(reportedPath, errno);
    // The new file keeps the permissions of the one it replaces.
    struct stat old { };
    if (::stat(QFile::encodeName(reportedPath).constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            failWriting(reportedPath, error);
        }
        done += n;
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        failWriting(reportedPath, error);
    }
    if (::close(fd) != 0)
        failWriting(reportedPath, errno);
}

// Makes the renames and removals in the folder durable.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return; // nothing more can be done for durability; the order of the steps still holds
    ::fsync(fd);
    ::close(fd);
}

void renameOver(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        failWriting(to, errno);
}

bool exists(const QString& path)
{
    struct stat status { };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Asks for no write when there is nothing to remove: a read-only folder refuses even the removal
// of a file that is not there.
void removeIfThere(const QString& path)
{
    if (!exists(path))
        return;
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        throw platform::Error(platform::withCause(
            QStringLiteral("无法删除临时文件 %1。请确认它所在的文件夹可以写入，然后再试。").arg(path),
            systemErrorText(errno)));
}

QByteArray noteText(const FilePair& pair)
{
    return QFile::encodeName(pair.first) + "\n" + QFile::encodeName(pair.second) + "\n";
}

void step(const std::function<void(PairStep)>& afterStep, PairStep done)
{
    if (afterStep)
        afterStep(done);
}

} // namespace

void recoverFilePair(const FilePair& pair)
{
    const QString note = pair.commitNote();
    if (!exists(note)) {
        // Written but never committed: the old pair stands.
        removeIfThere(pair.pending(pair.first));
        removeIfThere(pair.pending(pair.second));
        return;
    }
    // Both temporary files were complete on the disk before the note was written; a missing one
    // has already been renamed into place.
    for (const QString& name : {pair.first, pair.second})
        if (exists(pair.pending(name)))
            renameOver(pair.pending(name), pair.path(name));
    syncFolder(pair.folder);
    removeIfThere(note);
}

QString committedPath(const FilePair& pair, const QString& name)
{
    if (exists(pair.commitNote()) && exists(pair.pending(name)))
        return pair.pending(name);
    return pair.path(name);
}

void replaceFilePair(const FilePair& pair, const QByteArray& first, const QByteArray& second,
    const std::function<void(PairStep)>& afterStep)
{
    // A note left by an earlier replacement would otherwise commit the temporary files below
    // before they are complete.
    recoverFilePair(pair);
    try {
        writeDurably(pair.pending(pair.first), pair.path(pair.first), first);
        step(afterStep, PairStep::FirstWritten);
        writeDurably(pair.pending(pair.second), pair.path(pair.second), second);
        step(afterStep, PairStep::SecondWritten);
    } catch (const platform::Error&) {
        // Best effort: recovery would drop them too.
        ::unlink(QFile::encodeName(pair.pending(pair.first)).constData());
        ::unlink(QFile::encodeName(pair.pending(pair.second)).constData());
        throw;
    }
    // The note itself appears whole or not at all.
    platform::writeFileAtomically(pair.commitNote(), noteText(pair));
    syncFolder(pair.folder);
    step(afterStep, PairStep::NoteWritten);
    renameOver(pair.pending(pair.first), pair.path(pair.first));
    step(afterStep, PairStep::FirstRenamed);
    renameOver(pair.pending(pair.second), pair.path(pair.second));
    step(afterStep, PairStep::SecondRenamed);
    syncFolder(pair.folder);
    removeIfThere(pair.commitNote());
    step(afterStep, PairStep::NoteRemoved);
}

} // namespace player
