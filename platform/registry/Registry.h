#pragma once
// The registry stand-in: a REGEDIT4-style text file shared by all programs of the user.
// Its path is $SUITE_REGISTRY_FILE, or <XDG config home>/tunedeck/registry.reg.
// Writes take a lock file beside it (<store>.lock), re-read it and replace it atomically. Reads
// go through an index of the text that the process keeps while the file is unchanged (see
// StoreFile.h), so a large store is read once, not at every value.
// A store that does not parse is renamed to <store>.broken-<date>-<time> (never emptied) and work
// goes on with a new, empty store. The registry shows nothing itself: the handle that set the
// store aside keeps a notice, and its caller tells the user once its own writes are done.
// Errors are those of the classic wrapper (a key that cannot be created, a missing number, a
// wrong type, a value that cannot be set), in the programs' language and naming the key or value;
// a failing create or set has the reason (the file or lock error) on the lines below. As in the
// registry, a key lies at most 512 levels below its root and a key name has at most 255
// characters: a key beyond that cannot be created, and a store that holds one is set aside.
#include "platform/core/Error.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

enum class RegistryRoot { ClassesRoot, LocalMachine };

// Where the store lives now.
QString registryStorePath();

// A key handle in the style of the classic registry wrapper. Writes go to the file at once,
// re-reading it under a lock so concurrent programs change only the values they write.
class Registry {
public:
    explicit Registry(RegistryRoot root = RegistryRoot::LocalMachine);

    RegistryRoot RootKey() const { return root_; }
    void setRootKey(RegistryRoot root) { root_ = root; }

    // Opens "Software\\Pinewick"-style paths (backslash separated). With canCreate the key is
    // created; a key that cannot be created throws Error naming the key. Returns whether open.
    bool OpenKey(const QString& path, bool canCreate);
    void CloseKey();
    bool KeyExists(const QString& path) const;
    bool ValueExists(const QString& name) const;

    // name "" is the key's default value.
    QString ReadString(const QString& name) const; // missing: ""
    void WriteString(const QString& name, const QString& value);
    std::int32_t ReadInteger(const QString& name) const; // missing or not a number: throws Error
    void WriteInteger(const QString& name, std::int32_t value);

    // What this handle's reads and writes had to do on their own since the last call (a broken
    // store renamed aside), the reason as its cause; none when nothing happened. For the caller
    // to raise once its writes are done, so the user is told once.
    std::optional<Error> takeStoreNotice();

private:
    RegistryRoot root_;
    QString currentKey_; // empty when closed
    mutable std::optional<Error> storeNotice_; // reads are const, yet may set a broken store aside
};

} // namespace platform
