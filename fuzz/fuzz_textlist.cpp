// The text-list reader on arbitrary bytes: what it reads, written and read again, is the same list.
#include "fuzz/FuzzCheck.h"
#include "platform/textlist/TextListText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList entries = platform::textlist::parse(bytes);
    const QByteArray written = platform::textlist::format(entries);
    FUZZ_CHECK(platform::textlist::parse(written) == entries);
    FUZZ_CHECK(platform::textlist::format(platform::textlist::parse(written)) == written);
    return 0;
}
