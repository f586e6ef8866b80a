#include "platform/registry/Registry.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/registry/RegistryStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <utility>

namespace platform {

using registry::Store;
using registry::Value;

namespace {

constexpr int lockTimeoutMs = 10000;

QString rootName(RegistryRoot root)
{
    return root == RegistryRoot::ClassesRoot ? QStringLiteral("HKEY_CLASSES_ROOT")
                                             : QStringLiteral("HKEY_LOCAL_MACHINE");
}

QStringList keyNames(const QString& path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// The texts of the classic registry wrapper.
QString createFailed(const QString& key)
{
    return QStringLiteral("Failed to create key %1").arg(key);
}
QString getDataFailed(const QString& name)
{
    return QStringLiteral("Failed to get data for '%1'").arg(name);
}
QString setDataFailed(const QString& name)
{
    return QStringLiteral("Failed to set data for '%1'").arg(name);
}
QString invalidType(const QString& name)
{
    return QStringLiteral("Invalid data type for '%1'").arg(name);
}
QString unableToWrite(const QString& path)
{
    return QStringLiteral("Unable to write to %1").arg(path);
}

// A store as loaded from disk, and the notice for the user when a broken one was set aside.
struct LoadedStore {
    Store store;
    QString setAsideNotice;
};

// The file's bytes; a missing file is an empty store.
std::optional<QByteArray> readStoreBytes(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    return file.readAll();
}

QString setAsideName(const QString& path)
{
    const QString base = path + QStringLiteral(".broken-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

// Called with the lock held: a store that does not parse is renamed, never overwritten.
LoadedStore loadLocked(const QString& path)
{
    LoadedStore loaded;
    const std::optional<QByteArray> bytes = readStoreBytes(path);
    if (!bytes)
        return loaded;
    QString reason;
    if (std::optional<Store> store = Store::parse(*bytes, &reason)) {
        loaded.store = std::move(*store);
        return loaded;
    }
    const QString aside = setAsideName(path);
    QFile broken(path);
    if (!broken.rename(aside))
        throw Error(
            withCause(QStringLiteral("The registry store \"%1\" cannot be read (%2) and cannot be set aside.")
                          .arg(path, reason),
                broken.errorString()));
    loaded.setAsideNotice
        = QStringLiteral("The registry store \"%1\" could not be read (%2). It has been renamed to "
                         "\"%3\" and a new store has been started.")
              .arg(path, reason, aside);
    return loaded;
}

// Why the lock could not be taken, in words: who holds it, or what stands in the way.
QString lockFailure(const QLockFile& lock, const QString& lockPath)
{
    qint64 pid = 0;
    QString host;
    QString program;
    if (lock.error() == QLockFile::LockFailedError && lock.getLockInfo(&pid, &host, &program))
        return QStringLiteral("The lock file %1 has been held for %2 seconds by %3 (process %4 on %5).")
            .arg(lockPath)
            .arg(lockTimeoutMs / 1000)
            .arg(program.isEmpty() ? QStringLiteral("another program") : program)
            .arg(pid)
            .arg(host);
    return QStringLiteral("The lock file %1 cannot be created.").arg(lockPath);
}

class StoreLock {
public:
    explicit StoreLock(const QString& path)
        : lockPath_(path + QStringLiteral(".lock"))
        , lock_(lockPath_)
    {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            throw Error(withCause(
                unableToWrite(path), QStringLiteral("The folder %1 cannot be created.").arg(folder)));
        if (!lock_.tryLock(lockTimeoutMs))
            throw Error(withCause(unableToWrite(path), lockFailure(lock_, lockPath_)));
    }

private:
    QString lockPath_;
    QLockFile lock_;
};

void addNotice(QString& notices, const QString& notice)
{
    if (notice.isEmpty())
        return;
    if (!notices.isEmpty())
        notices += QLatin1Char('\n');
    notices += notice;
}

// The store for reading; files written by others are taken as they are now (no cache).
Store readStore(QString& notices)
{
    const QString path = registryStorePath();
    const std::optional<QByteArray> bytes = readStoreBytes(path);
    if (!bytes)
        return {};
    if (std::optional<Store> store = Store::parse(*bytes, nullptr))
        return std::move(*store);
    StoreLock lock(path);
    LoadedStore loaded = loadLocked(path); // another program may have set it aside or rewritten it meanwhile
    addNotice(notices, loaded.setAsideNotice);
    return std::move(loaded.store);
}

// Re-reads the store under the lock, applies change and writes it back, so that only what
// change touches differs from what other programs wrote. A store set aside on the way is noted
// before anything can fail, so the caller hears of it either way.
template<class Change> void updateStore(QString& notices, Change&& change)
{
    const QString path = registryStorePath();
    StoreLock lock(path);
    LoadedStore loaded = loadLocked(path);
    addNotice(notices, loaded.setAsideNotice);
    change(loaded.store);
    writeFileAtomically(path, loaded.store.serialize());
}

} // namespace

QString registryStorePath()
{
    const QString overridden = qEnvironmentVariable("SUITE_REGISTRY_FILE");
    if (!overridden.isEmpty())
        return overridden;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/tunedeck/registry.reg");
}

Registry::Registry(RegistryRoot root)
    : root_(root)
{
}

namespace {

// currentKey_ holds the open key's path below the root with a leading backslash ("\\" for the
// root itself); it is empty while no key is open.
QStringList fullPath(RegistryRoot root, const QString& currentKey, const QString& path)
{
    QStringList names {rootName(root)};
    if (!path.startsWith(QLatin1Char('\\')))
        names += keyNames(currentKey);
    names += keyNames(path);
    return names;
}

QString keyPath(const QStringList& fullNames)
{
    return QLatin1Char('\\') + fullNames.mid(1).join(QLatin1Char('\\'));
}

} // namespace

bool Registry::OpenKey(const QString& path, bool canCreate)
{
    const QStringList names = fullPath(root_, currentKey_, path);
    if (!canCreate) {
        if (!readStore(storeNotices_).find(names))
            return false;
    } else {
        // Names with line breaks cannot be stored in the text.
        if (std::any_of(names.begin(), names.end(), [](const QString& name) {
                return name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n'))
                    || name.size() > 255;
            }))
            throw Error(createFailed(path));
        try {
            if (!readStore(storeNotices_).find(names))
                updateStore(storeNotices_, [&](Store& store) { store.create(names); });
        } catch (const Error& e) {
            throw Error(withCause(createFailed(path), e.text()));
        }
    }
    currentKey_ = keyPath(names);
    return true;
}

QString Registry::takeStoreNotices()
{
    return std::exchange(storeNotices_, QString());
}

void Registry::CloseKey()
{
    currentKey_.clear();
}

bool Registry::KeyExists(const QString& path) const
{
    return readStore(storeNotices_).find(fullPath(root_, currentKey_, path)) != nullptr;
}

bool Registry::ValueExists(const QString& name) const
{
    if (currentKey_.isEmpty())
        return false;
    const Store store = readStore(storeNotices_);
    const registry::Key* key = store.find(fullPath(root_, currentKey_, QString()));
    return key && key->value(name);
}

QString Registry::ReadString(const QString& name) const
{
    if (currentKey_.isEmpty())
        return QString();
    const Store store = readStore(storeNotices_);
    const registry::Key* key = store.find(fullPath(root_, currentKey_, QString()));
    const Value* value = key ? key->value(name) : nullptr;
    if (!value)
        return QString();
    if (value->type != Value::Type::String)
        throw Error(invalidType(name));
    return value->text;
}

std::int32_t Registry::ReadInteger(const QString& name) const
{
    if (currentKey_.isEmpty())
        throw Error(getDataFailed(name));
    const Store store = readStore(storeNotices_);
    const registry::Key* key = store.find(fullPath(root_, currentKey_, QString()));
    const Value* value = key ? key->value(name) : nullptr;
    if (!value)
        throw Error(getDataFailed(name));
    if (value->type != Value::Type::Dword)
        throw Error(invalidType(name));
    return static_cast<std::int32_t>(value->number);
}

namespace {

void writeValue(RegistryRoot root, const QString& currentKey, QString& notices, Value value)
{
    const QString name = value.name;
    if (currentKey.isEmpty())
        throw Error(setDataFailed(name));
    const QStringList names = fullPath(root, currentKey, QString());
    try {
        // The key may have been removed by another program since it was opened: it comes back.
        updateStore(notices, [&](Store& store) { store.create(names).setValue(std::move(value)); });
    } catch (const Error& e) {
        throw Error(withCause(setDataFailed(name), e.text()));
    }
}

} // namespace

void Registry::WriteString(const QString& name, const QString& value)
{
    writeValue(root_, currentKey_, storeNotices_, Value {name, Value::Type::String, value, 0, {}});
}

void Registry::WriteInteger(const QString& name, std::int32_t value)
{
    writeValue(root_, currentKey_, storeNotices_,
        Value {name, Value::Type::Dword, {}, static_cast<std::uint32_t>(value), {}});
}

} // namespace platform
