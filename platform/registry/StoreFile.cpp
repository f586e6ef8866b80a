#include "platform/registry/StoreFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace platform::registry {

namespace {

constexpr int lockTimeoutMs = 10000;

QString unableToWrite(const QString& path)
{
    return QStringLiteral("无法写入注册表存储文件“%1”。").arg(path);
}

bool operator==(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

struct Version {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    timespec changed {};

    bool operator==(const Version&) const = default;

    static std::optional<Version> of(const struct stat& info)
    {
        return Version {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    }
};

std::optional<Version> versionOfOpen(const QFile& file)
{
    struct stat info { };
    return ::fstat(file.handle(), &info) == 0 ? Version::of(info) : std::nullopt;
}

std::optional<Version> versionAt(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? Version::of(info) : std::nullopt;
}

// The last version read or written by this process. Shared by every handle: the programs make
// a handle per operation, and a read must not go through a large store again.
struct KnownStore {
    std::mutex mutex;
    QString path;
    Version version;
    std::shared_ptr<const StoreIndex> index;
    std::shared_ptr<const Store> store; // built by the first write; reads need only the index

    std::shared_ptr<const StoreIndex> findIndex(const QString& forPath, const std::optional<Version>& now)
    {
        std::lock_guard lock(mutex);
        return now && index && path == forPath && version == *now ? index : nullptr;
    }

    std::shared_ptr<const Store> findStore(const QString& forPath, const std::optional<Version>& now)
    {
        std::lock_guard lock(mutex);
        return now && store && path == forPath && version == *now ? store : nullptr;
    }

    void remember(const QString& forPath, const std::optional<Version>& now,
        std::shared_ptr<const StoreIndex> newIndex, std::shared_ptr<const Store> newStore)
    {
        std::lock_guard lock(mutex);
        path = forPath;
        version = now.value_or(Version {});
        index = now ? std::move(newIndex) : nullptr;
        store = now ? std::move(newStore) : nullptr;
    }
};

KnownStore& knownStore()
{
    static KnownStore known;
    return known;
}

// A store as loaded under the lock, its file's version (none: no file), and the notice for the
// user when a broken one was set aside.
struct LoadedStore {
    std::shared_ptr<const Store> store;
    std::optional<Version> version;
    std::optional<Error> setAsideNotice;
};

QString setAsideName(const QString& path)
{
    const QString base = path + QStringLiteral(".broken-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

QString cannotOpen(const QFile& file)
{
    return withCause(
        QStringLiteral("无法打开注册表存储文件“%1”。请检查这个文件的读取权限。").arg(file.fileName()),
        file.errorString());
}

// Opens the file for reading; false when there is none.
bool openStore(QFile& file)
{
    if (file.open(QIODevice::ReadOnly))
        return true;
    if (!file.exists())
        return false;
    throw Error(cannotOpen(file));
}

// The index of the file unless this version is known already: an empty one when there is no
// file, nullptr when its text is not a store.
std::shared_ptr<const StoreIndex> loadIndex(const QString& path)
{
    QFile file(path);
    if (!openStore(file)) {
        static const auto empty = std::make_shared<const StoreIndex>(*StoreIndex::parse("REGEDIT4", nullptr));
        return empty;
    }
    // The version of the very bytes read: the file may be replaced at any moment.
    const std::optional<Version> version = versionOfOpen(file);
    if (auto known = knownStore().findIndex(path, version))
        return known;
    std::optional<StoreIndex> parsed = StoreIndex::parse(file.readAll(), nullptr);
    if (!parsed)
        return nullptr;
    auto index = std::make_shared<const StoreIndex>(std::move(*parsed));
    knownStore().remember(path, version, index, nullptr);
    return index;
}

// The whole store of the file, for a change; an empty one when there is no file, nullptr when
// its text is not a store (the reason in *reason).
std::shared_ptr<const Store> loadStore(const QString& path, std::optional<Version>& version, QString* reason)
{
    QFile file(path);
    if (!openStore(file)) {
        version.reset();
        return std::make_shared<const Store>();
    }
    version = versionOfOpen(file);
    if (auto known = knownStore().findStore(path, version))
        return known;
    std::optional<Store> parsed = Store::parse(file.readAll(), reason);
    return parsed ? std::make_shared<const Store>(std::move(*parsed)) : nullptr;
}

// Called with the lock held: a store that does not parse is renamed, never overwritten.
LoadedStore loadLocked(const QString& path)
{
    LoadedStore loaded;
    QString reason;
    loaded.store = loadStore(path, loaded.version, &reason);
    if (loaded.store)
        return loaded;
    const QString aside = setAsideName(path);
    QFile broken(path);
    if (!broken.rename(aside))
        throw Error(withCause(QStringLiteral("注册表存储文件“%1”已损坏，无法读取（%2），也无法改名保存。"
                                             "请检查它所在文件夹的写入权限，或把这个文件移走后再试。")
                                  .arg(path, reason),
            broken.errorString()));
    loaded.store = std::make_shared<const Store>();
    loaded.version.reset();
    loaded.setAsideNotice = Error(
        withCause(QStringLiteral(
                      "注册表存储文件“%1”已损坏，无法读取。它已改名为“%2”保存，程序改用一个新的空存储，"
                      "其中的设置（如文件关联和高分榜）恢复为默认值。如需找回原来的设置，可修正改名后的文件，"
                      "再把它改回原名。")
                      .arg(path, aside),
            reason));
    return loaded;
}

// Why the lock could not be taken, in words: who holds it, or what stands in the way.
QString lockFailure(const QLockFile& lock, const QString& lockPath)
{
    qint64 pid = 0;
    QString host;
    QString program;
    if (lock.error() == QLockFile::LockFailedError && lock.getLockInfo(&pid, &host, &program))
        return QStringLiteral(
            "锁文件“%1”已被%3（%5 上的进程 %4）占用了 %2 秒。请等这个程序完成或关闭它后再试。")
            .arg(lockPath)
            .arg(lockTimeoutMs / 1000)
            .arg(program.isEmpty() ? QStringLiteral("另一个程序") : program)
            .arg(pid)
            .arg(host);
    return QStringLiteral("无法创建锁文件“%1”。请检查它所在文件夹的写入权限。").arg(lockPath);
}

class StoreLock {
public:
    explicit StoreLock(const QString& path)
        : lockPath_(path + QStringLiteral(".lock"))
        , lock_(lockPath_)
    {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            throw Error(withCause(unableToWrite(path),
                QStringLiteral("无法创建文件夹“%1”。请检查上一级文件夹的写入权限。").arg(folder)));
        if (!lock_.tryLock(lockTimeoutMs))
            throw Error(withCause(unableToWrite(path), lockFailure(lock_, lockPath_)));
    }

private:
    QString lockPath_;
    QLockFile lock_;
};

// A handle that met two broken stores before its caller asked tells of both.
void addNotice(std::optional<Error>& notice, const std::optional<Error>& more)
{
    if (!more)
        return;
    notice = notice ? Error(withCause(notice->text(), more->text())) : *more;
}

// Later than the version it replaces, even within the file system's clock tick.
timespec laterThan(const std::optional<Version>& replaced)
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (!replaced)
        return now;
    const timespec& before = replaced->modified;
    if (now.tv_sec > before.tv_sec || (now.tv_sec == before.tv_sec && now.tv_nsec > before.tv_nsec))
        return now;
    timespec next = before;
    if (++next.tv_nsec == 1000000000) {
        next.tv_nsec = 0;
        ++next.tv_sec;
    }
    return next;
}

} // namespace

std::shared_ptr<const StoreIndex> readStore(const QString& path, std::optional<Error>& notice)
{
    if (auto index = loadIndex(path))
        return index;
    StoreLock lock(path);
    // Another program may have set it aside or rewritten it meanwhile.
    const LoadedStore loaded = loadLocked(path);
    addNotice(notice, loaded.setAsideNotice);
    if (auto index = loadIndex(path))
        return index;
    // Not a store even now (a file that cannot be renamed aside throws above): read as empty.
    return std::make_shared<const StoreIndex>(*StoreIndex::parse("REGEDIT4", nullptr));
}

void updateStore(const QString& path, std::optional<Error>& notice, const std::function<void(Store&)>& change)
{
    StoreLock lock(path);
    LoadedStore loaded = loadLocked(path);
    addNotice(notice, loaded.setAsideNotice);
    auto changed = std::make_shared<Store>(*loaded.store);
    change(*changed);
    const QByteArray bytes = changed->serialize();
    try {
        writeFileAtomically(path, bytes, laterThan(loaded.version));
    } catch (const Error& e) {
        // The file layer's first line names the file as ours does; its reason lies below it.
        throw Error(withCause(unableToWrite(path),
            withCause(e.text().section(QLatin1Char('\n'), 1),
                QStringLiteral("请检查这个文件和它所在文件夹的写入权限。"))));
    }
    // Nobody else writes while the lock is held: the file now holds exactly this store.
    auto index = std::make_shared<const StoreIndex>(*StoreIndex::parse(bytes, nullptr));
    knownStore().remember(path, versionAt(path), std::move(index), std::move(changed));
}

} // namespace platform::registry
