// The language files' list values on arbitrary text: reading never fails, and what the writer
// makes of any list reads back as that list.
#include "fuzz/FuzzCheck.h"
#include "platform/lang/ListValue.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Whatever a translator wrote.
    const QStringList read = platform::parseListValue(text);
    const QString written = platform::formatListValue(read);
    FUZZ_CHECK(platform::parseListValue(written) == read);
    FUZZ_CHECK(platform::formatListValue(platform::parseListValue(written)) == written);

    // Whatever a window holds: any items (a NUL would end the written text, so none occur).
    QString itemText = text;
    itemText.remove(QChar(0));
    const QStringList items = itemText.split(QChar(1));
    FUZZ_CHECK(platform::parseListValue(platform::formatListValue(items)) == items);
    return 0;
}
