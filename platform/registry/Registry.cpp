/*
 * Emulates registry access on top of a store file. A key path is turned into a list of names that
 * starts with the root, and that list addresses the key in the store. OpenKey remembers the key in
 * currentKey_, and the value methods work on that key, so it has to be opened before values are
 * read or written. Reads take a store index and writes pass a change callback to updateStore; both
 * can leave a notice in storeNotice_, which takeStoreNotice hands to the caller. Failures are
 * thrown as Error with a message naming the key or value.
 */
#include "platform/registry/Registry.h"

#include "platform/core/Error.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/StoreFile.h"
#include "platform/registry/StoreIndex.h"

#include <QDir>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

using registry::Store;
using registry::Value;

namespace {

QString rootName(RegistryRoot root)
{
    return root == RegistryRoot::ClassesRoot ? QStringLiteral("HKEY_CLASSES_ROOT")
                                             : QStringLiteral("HKEY_LOCAL_MACHINE");
}

QStringList keyNames(const QString& path)
{
    // Skipping empty parts makes leading, trailing and doubled backslashes harmless: "\\A\\\\B\\"
    // in source form gives A and B, and "\\" gives no names.
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// The errors of the classic registry wrapper, each naming its key or value.
QString createFailed(const QString& key)
{
    return QStringLiteral("无法创建注册表项“%1”。").arg(key);
}
QString getDataFailed(const QString& name)
{
    // The two-argument arg() fills both places in one pass, so a value name that itself contains
    // "%2" is shown as it is.
    return QStringLiteral("无法读取注册表值“%1”：注册表存储文件“%2”中没有这个值。")
        .arg(name, registryStorePath());
}
QString setDataFailed(const QString& name)
{
    return QStringLiteral("无法写入注册表值“%1”。").arg(name);
}
QString invalidType(const QString& name)
{
    return QStringLiteral("注册表值“%1”的数据类型不对。请在注册表存储文件“%2”中改正或删除这个值。")
        .arg(name, registryStorePath());
}

// Why a key cannot be made where the registry itself would refuse it; empty when it can.
QString keyRefusal(const QStringList& names)
{
    // The list for HKEY_LOCAL_MACHINE\Software\App has three names and therefore a depth of 2.
    const qsizetype depth = names.size() - 1; // the root is not a level
    if (depth > registry::maxKeyDepth)
        return QStringLiteral("注册表项最多只能有 %1 层，这个项有 %2 层。")
            .arg(registry::maxKeyDepth)
            .arg(depth);
    for (const QString& name : names) {
        if (name.size() > registry::maxKeyNameLength)
            return QStringLiteral("项名称“%1…”长于 %2 个字符。")
                .arg(name.left(40))
                .arg(registry::maxKeyNameLength);
        // A line break would end the key's line in the store's text.
        if (name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')))
            return QStringLiteral("项名称中不能有换行符。");
    }
    return {};
}
} // namespace

// The environment is read on every call, so a changed variable takes effect at the next access.
// SUITE_REGISTRY_FILE wins outright and names the file itself, while XDG_CONFIG_HOME only names
// the folder above it.
QString registryStorePath()
{
    const QString overridden = qEnvironmentVariable("SUITE_REGISTRY_FILE");
    if (!overridden.isEmpty())
        return overridden;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules demand; otherwise the store would
    // move with the working directory.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/tunedeck/registry.reg");
}

Registry::Registry(RegistryRoot root)
    : root_(root)
{
}

namespace {

std::shared_ptr<const registry::StoreIndex> readStore(std::optional<Error>& notice)
{
    return registry::readStore(registryStorePath(), notice);
}

void updateStore(std::optional<Error>& notice, const std::function<void(Store&)>& change)
{
    registry::updateStore(registryStorePath(), notice, change);
}

// currentKey_ holds the open key's path below the root with a leading backslash ("\\" for the
// root itself); it is empty while no key is open.
QStringList fullPath(RegistryRoot root, const QString& currentKey, const QString& path)
{
    // With \Software\App open, "Sub" gives root, Software, App, Sub, while "\Other" gives root,
    // Other. An empty path means the open key itself, and with no key open a relative path starts
    // at the root.
    QStringList names {rootName(root)};
    if (!path.startsWith(QLatin1Char('\\')))
        names += keyNames(currentKey);
    names += keyNames(path);
    return names;
}

QString keyPath(const QStringList& fullNames)
{
    // The leading backslash keeps the result non-empty even for the root, because an empty
    // currentKey_ means that no key is open.
    return QLatin1Char('\\') + fullNames.mid(1).join(QLatin1Char('\\'));
}

} // namespace

bool Registry::OpenKey(const QString& path, bool canCreate)
{
    const QStringList names = fullPath(root_, currentKey_, path);
    if (!canCreate) {
        // Returning here, or throwing further down, leaves currentKey_ as it was, so a key opened
        // earlier stays open.
        if (!readStore(storeNotice_)->hasKey(names))
            return false;
    } else {
        // Checked before the store is touched, and only when creation is allowed; a plain lookup
        // of an impossible key just finds nothing.
        if (const QString refusal = keyRefusal(names); !refusal.isEmpty())
            throw Error(withCause(createFailed(path), refusal));
        try {
            // The look-up first means that opening an existing key does not rewrite the store.
            if (!readStore(storeNotice_)->hasKey(names))
                updateStore(storeNotice_, [&](Store& store) { store.create(names); });
        } catch (const Error& e) {
            throw Error(withCause(createFailed(path), e.text()));
        }
    }
    currentKey_ = keyPath(names);
    return true;
}

std::optional<Error> Registry::takeStoreNotice()
{
    // Empties the field as it returns it, so a notice is delivered once.
    return std::exchange(storeNotice_, std::nullopt);
}

void Registry::CloseKey()
{
    currentKey_.clear();
}

bool Registry::KeyExists(const QString& path) const
{
    // Unlike the value methods this needs no open key; the path is then resolved from the root.
    return readStore(storeNotice_)->hasKey(fullPath(root_, currentKey_, path));
}

bool Registry::ValueExists(const QString& name) const
{
    if (currentKey_.isEmpty())
        return false;
    // The empty path resolves to the open key, whose value is looked up by name.
    return readStore(storeNotice_)->value(fullPath(root_, currentKey_, QString()), name).has_value();
}

QString Registry::ReadString(const QString& name) const
{
    if (currentKey_.isEmpty())
        return QString();
    const std::optional<Value> value
        = readStore(storeNotice_)->value(fullPath(root_, currentKey_, QString()), name);
    // A missing value reads as an empty string, just as with no key open; only a value of another
    // type throws. ReadInteger throws in all three cases, since any number it returned could be a
    // real value.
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
    const std::optional<Value> value
        = readStore(storeNotice_)->value(fullPath(root_, currentKey_, QString()), name);
    if (!value)
        throw Error(getDataFailed(name));
    if (value->type != Value::Type::Dword)
        throw Error(invalidType(name));
    // The store holds the number unsigned: WriteInteger turns -1 into 4294967295, and this cast
    // turns it back into -1.
    return static_cast<std::int32_t>(value->number);
}

namespace {

void writeValue(RegistryRoot root, const QString& currentKey, std::optional<Error>& notice, Value value)
{
    // Copied first, because value is moved into the store below and the error message still needs
    // the name.
    const QString name = value.name;
    if (currentKey.isEmpty())
        throw Error(setDataFailed(name));
    const QStringList names = fullPath(root, currentKey, QString());
    try {
        // The key may have been removed by another program since it was opened: it comes back.
        updateStore(notice, [&](Store& store) { store.create(names).setValue(std::move(value)); });
    } catch (const Error& e) {
        throw Error(withCause(setDataFailed(name), e.text()));
    }
}

} // namespace

void Registry::WriteString(const QString& name, const QString& value)
{
    writeValue(root_, currentKey_, storeNotice_, Value {name, Value::Type::String, value, 0, {}});
}

void Registry::WriteInteger(const QString& name, std::int32_t value)
{
    writeValue(root_, currentKey_, storeNotice_,
        Value {name, Value::Type::Dword, {}, static_cast<std::uint32_t>(value), {}});
}

} // namespace platform
