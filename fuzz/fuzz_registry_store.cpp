// The registry store parser on arbitrary bytes: a store it accepts writes a text that reads back
// to the same store, byte for byte.
#include "fuzz/FuzzCheck.h"
#include "platform/registry/RegistryStore.h"

#include <cstddef>
#include <cstdint>

using platform::registry::Store;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<Store> store = Store::parse(bytes, &error);
    if (!store) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    const QByteArray written = store->serialize();
    const std::optional<Store> again = Store::parse(written, &error);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->serialize() == written);
    return 0;
}
