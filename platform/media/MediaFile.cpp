/*
 * Opens a media file once, checks the open descriptor and wraps it in a GIO input stream for
 * GStreamer to read. openMediaFile yields an owning FileDescriptor; streamOnDescriptor either
 * takes that ownership into the stream or borrows a plain number. The stream is a small GObject
 * class that keeps its own position and reads with pread, so streams sharing a descriptor do not
 * disturb each other.
 */
#include "platform/media/MediaFile.h"

#include "platform/core/Error.h"
#include "platform/media/MediaErrors.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
// GLib's D-Bus headers name a member `signals`, which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")
#include <sys/stat.h>
#include <unistd.h>

namespace platform::media {

namespace {

// Returns only for a regular file. Folders are tested first because they get a sentence of their
// own; devices, FIFOs and sockets share the second one.
void refuseUnlessRegular(const QString& fileName, const struct stat& info)
{
    if (S_ISDIR(info.st_mode))
        throw Error(QStringLiteral("%1 是文件夹，不是媒体文件").arg(fileName));
    if (!S_ISREG(info.st_mode))
        throw Error(QStringLiteral("%1 不是普通文件，不能播放").arg(fileName));
}

// A GInputStream and GSeekable over a descriptor, read with pread.
struct DescriptorStream {
    GInputStream parent;
    int fd;
    // Decides whether closing the stream also closes fd; false for a borrowed descriptor.
    bool owned;
    // Byte offset of the next read. It lives here and not in the kernel's file offset, which pread
    // neither uses nor moves.
    goffset position;
};

struct DescriptorStreamClass {
    GInputStreamClass parent;
};

GType descriptorStreamType();
void descriptorStreamSeekableInit(GSeekableIface* iface);

#define DESCRIPTOR_STREAM(object)                                                                            \
    (G_TYPE_CHECK_INSTANCE_CAST((object), descriptorStreamType(), DescriptorStream))

// The macro generates descriptor_stream_get_type and calls descriptor_stream_init and
// descriptor_stream_class_init by name, so those two must keep this spelling.
G_DEFINE_TYPE_WITH_CODE(DescriptorStream, descriptor_stream, G_TYPE_INPUT_STREAM,
    G_IMPLEMENT_INTERFACE(G_TYPE_SEEKABLE, descriptorStreamSeekableInit))

GType descriptorStreamType()
{
    return descriptor_stream_get_type();
}

void descriptor_stream_init(DescriptorStream* self)
{
    self->fd = -1;
    self->owned = false;
    self->position = 0;
}

void setErrno(GError** error, int code)
{
    g_set_error_literal(error, G_IO_ERROR, g_io_error_from_errno(code), g_strerror(code));
}

// Reads at most count bytes at the stream's own position and moves it by what was really read. A
// short read is a normal result, 0 means end of file, and on failure the position stays where it
// was.
gssize descriptorStreamRead(GInputStream* stream, void* buffer, gsize count, GCancellable*, GError** error)
{
    auto* self = DESCRIPTOR_STREAM(stream);
    ssize_t n;
    // A signal may interrupt the call before any data arrives; that is no error, so the read is
    // repeated.
    do
        n = ::pread(self->fd, buffer, count, self->position);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        setErrno(error, errno);
        return -1;
    }
    self->position += n;
    return n;
}

// Forgets the descriptor in either case, but closes it only when owned, so a borrowed one stays
// usable for its owner.
gboolean descriptorStreamClose(GInputStream* stream, GCancellable*, GError**)
{
    auto* self = DESCRIPTOR_STREAM(stream);
    if (self->owned && self->fd >= 0)
        ::close(self->fd);
    self->fd = -1;
    return TRUE;
}

void descriptor_stream_class_init(DescriptorStreamClass* klass)
{
    G_INPUT_STREAM_CLASS(klass)->read_fn = descriptorStreamRead;
    G_INPUT_STREAM_CLASS(klass)->close_fn = descriptorStreamClose;
}

goffset descriptorStreamTell(GSeekable* seekable)
{
    return DESCRIPTOR_STREAM(seekable)->position;
}

gboolean descriptorStreamCanSeek(GSeekable*)
{
    return TRUE;
}

// Works out the new position without touching the descriptor. In a 1000-byte file, G_SEEK_END with
// offset -100 gives base 1000 and position 900. A target beyond the end is accepted, and the next
// read there returns 0.
gboolean descriptorStreamSeek(
    GSeekable* seekable, goffset offset, GSeekType type, GCancellable*, GError** error)
{
    auto* self = DESCRIPTOR_STREAM(seekable);
    goffset base = 0;
    if (type == G_SEEK_CUR)
        base = self->position;
    else if (type == G_SEEK_END) {
        // The size is asked for on each such seek, so a file that has grown is measured as it is
        // now.
        struct stat info { };
        if (::fstat(self->fd, &info) != 0) {
            setErrno(error, errno);
            return FALSE;
        }
        base = info.st_size;
    }
    // A target before the first byte fails and leaves the position unchanged.
    if (base + offset < 0) {
        setErrno(error, EINVAL);
        return FALSE;
    }
    self->position = base + offset;
    return TRUE;
}

gboolean descriptorStreamCanTruncate(GSeekable*)
{
    return FALSE;
}

gboolean descriptorStreamTruncate(GSeekable*, goffset, GCancellable*, GError** error)
{
    setErrno(error, EBADF);
    return FALSE;
}

void descriptorStreamSeekableInit(GSeekableIface* iface)
{
    iface->tell = descriptorStreamTell;
    iface->can_seek = descriptorStreamCanSeek;
    iface->seek = descriptorStreamSeek;
    iface->can_truncate = descriptorStreamCanTruncate;
    iface->truncate_fn = descriptorStreamTruncate;
}

// The caller receives the only reference to the new stream.
GInputStream* makeDescriptorStream(int fd, bool owned)
{
    auto* self = static_cast<DescriptorStream*>(g_object_new(descriptorStreamType(), nullptr));
    self->fd = fd;
    self->owned = owned;
    return G_INPUT_STREAM(self);
}

} // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // On a self-move, reset() would close the very descriptor that is to be kept.
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

// Hands the number over without closing it; from here on the caller must close it.
int FileDescriptor::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void FileDescriptor::reset()
{
    // 0 is a valid descriptor, so only negative values count as empty. Setting -1 afterwards makes
    // a second reset() harmless.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

FileDescriptor openMediaFile(const QString& fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    // Without O_NONBLOCK a FIFO without a writer would block here; O_NOCTTY keeps a terminal that
    // is named like a track from becoming ours.
    FileDescriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info { };
    if (!file.isOpen()) {
        // Saved at once, because later calls may overwrite errno.
        const int openError = errno;
        if (openError == EACCES || openError == EPERM)
            throw Error(unreadableFileText(fileName));
        // What cannot be opened at all (a socket) is still told apart from a missing file.
        if (::stat(path.constData(), &info) != 0)
            throw Error(missingFileText(fileName));
        // Returns only if the path names a regular file after all; the open then failed for some
        // other reason, and the file is reported as unreadable.
        refuseUnlessRegular(fileName, info);
        throw Error(unreadableFileText(fileName));
    }
    if (::fstat(file.get(), &info) != 0)
        throw Error(missingFileText(fileName));
    // A folder opens without error under O_RDONLY, so it is caught here and not in the branch
    // above.
    refuseUnlessRegular(fileName, info);
    if (info.st_size == 0)
        throw Error(QStringLiteral("文件 %1 是空的").arg(fileName));
    // A regular file never blocks; plain reads keep the source's error handling simple.
    const int flags = ::fcntl(file.get(), F_GETFL);
    // When the flags cannot be read, -1 must not be used as a flag set, so they are left as they
    // are.
    if (flags != -1)
        ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

GInputStream* streamOnDescriptor(FileDescriptor fd)
{
    return makeDescriptorStream(fd.release(), true);
}

GInputStream* streamOnDescriptor(int fd)
{
    return makeDescriptorStream(fd, false);
}

} // namespace platform::media
