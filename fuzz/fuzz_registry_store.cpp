// The registry store parser on arbitrary bytes: a store it accepts writes a text that reads back
// to the same store, byte for byte; and the index that reads use accepts the same texts and finds
// every key and value the store holds, as the store holds them; no key lies beyond the registry's
// limits.
#include "fuzz/FuzzCheck.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/StoreIndex.h"

#include <cstddef>
#include <cstdint>

using platform::registry::Key;
using platform::registry::Store;
using platform::registry::StoreIndex;
using platform::registry::Value;

namespace {

void checkKey(const StoreIndex& index, const Key& key, QStringList& path)
{
    // Within the registry's limits, which also bound this recursion.
    FUZZ_CHECK(path.size() - 1 <= platform::registry::maxKeyDepth);
    FUZZ_CHECK(key.name.size() <= platform::registry::maxKeyNameLength);
    FUZZ_CHECK(index.hasKey(path));
    for (const Value& value : key.values) {
        const std::optional<Value> found = index.value(path, value.name);
        FUZZ_CHECK(found.has_value());
        FUZZ_CHECK(found->name == value.name && found->type == value.type && found->text == value.text
            && found->number == value.number && found->other == value.other);
    }
    for (const Key& sub : key.subkeys) {
        path.append(sub.name);
        checkKey(index, sub, path);
        path.removeLast();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<Store> store = Store::parse(bytes, &error);
    QString indexError;
    const std::optional<StoreIndex> index = StoreIndex::parse(bytes, &indexError);
    FUZZ_CHECK(store.has_value() == index.has_value());
    if (!store) {
        FUZZ_CHECK(!error.isEmpty() && indexError == error);
        return 0;
    }
    for (const Key& root : store->find({})->subkeys) {
        QStringList path {root.name};
        checkKey(*index, root, path);
    }
    const QByteArray written = store->serialize();
    const std::optional<Store> again = Store::parse(written, &error);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->serialize() == written);
    return 0;
}
