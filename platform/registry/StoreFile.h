#pragma once
// The registry store's file: reading it, and changing it under its lock. What was read is shared
// by every handle of the process and kept while the file stays the same version (device, inode,
// size and times); every version our programs write has a later modification time than the one
// it replaces, so a version is never mistaken for another. Reads use the store's index (one pass
// over the text); only a change builds the whole store.
#include "platform/registry/RegistryStore.h"
#include "platform/registry/StoreIndex.h"

#include "platform/core/Error.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace platform::registry {

// The store as it is now, for reading (empty when there is no file). A store that does not parse
// is set aside under the lock; the notice for the user, with the reason as its cause, is added
// to `notice`.
std::shared_ptr<const StoreIndex> readStore(const QString& path, std::optional<Error>& notice);

// Re-reads the store under its lock, applies `change` and replaces the file, so that only what
// `change` touches differs from what other programs wrote. A store set aside on the way is noted
// before anything can fail, so the caller hears of it either way.
void updateStore(
    const QString& path, std::optional<Error>& notice, const std::function<void(Store&)>& change);

} // namespace platform::registry
