#pragma once
// A track's file, opened once by us, checked on the open descriptor, and read by the pipeline
// through that very descriptor: what is checked is what is played. A path checked first and
// opened again later could by then name a FIFO, whose open() blocks the GUI thread for good.
#include <QString>

using GInputStream = struct _GInputStream;

namespace platform::media {

// An owned descriptor, closed with its owner.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd)
        : fd_(fd)
    {
    }
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept
        : fd_(other.release())
    {
    }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    int release();
    void reset();

private:
    int fd_ = -1;
};

// Opens `fileName` for reading, close-on-exec, without waiting for a writer, and accepts it only
// when the open file is a regular, non-empty file. Throws Error naming the file as handed in.
FileDescriptor openMediaFile(const QString& fileName);

// A seekable stream that reads `fd` with pread, so several streams on one descriptor keep
// positions of their own and the descriptor's offset is left alone; seekable, it lets demuxers
// pull what they need (some only show their streams that way). The first takes the descriptor
// over (closing or freeing the stream closes it); the second borrows one that outlives it.
GInputStream* streamOnDescriptor(FileDescriptor fd);
GInputStream* streamOnDescriptor(int fd);

} // namespace platform::media
