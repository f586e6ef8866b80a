// The INI rules on arbitrary bytes: reading never fails, and a write changes only its own key.
#include "fuzz/FuzzCheck.h"
#include "platform/ini/ProfileText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace platform::profile;

namespace {

struct Lookup {
    const char* section;
    const char* key;
};
constexpr Lookup lookups[]
    = {{"Setting", "LeftKey"}, {"S", "k"}, {"A", "b"}, {"INFO", "Language"}, {"s", "K"}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const Lookup& l : lookups) {
        if (auto value = findValue(file, l.section, l.key))
            FUZZ_CHECK(value->size() <= maxValueBytes && !value->contains('\0'));
    }
    // Names taken from the input itself reach the odd corners (brackets, blanks, trail bytes).
    const qsizetype split = file.indexOf('\n');
    if (split > 0) {
        const QByteArray head = file.first(std::min<qsizetype>(split, 64));
        const qsizetype eq = head.indexOf('=');
        const QByteArray section = eq < 0 ? head : head.first(eq);
        const QByteArray key = eq < 0 ? QByteArray("k") : head.sliced(eq + 1);
        findValue(file, section, key);
        withValue(file, section, key, "v");
    }

    // Writing S/k: it reads back, every other key reads as before, and nothing else moves.
    const QByteArray written = withValue(file, "S", "k", "written");
    FUZZ_CHECK(findValue(written, "S", "k") == QByteArray("written"));
    FUZZ_CHECK(findValue(written, "A", "b") == findValue(file, "A", "b"));
    FUZZ_CHECK(findValue(written, "Setting", "LeftKey") == findValue(file, "Setting", "LeftKey"));
    FUZZ_CHECK(findValue(written, "S", "k2") == findValue(file, "S", "k2"));
    // Outside the common head and tail, the old file differs by at most the edited line's value
    // and its line end.
    qsizetype head = 0;
    while (head < file.size() && head < written.size() && file[head] == written[head])
        ++head;
    qsizetype tail = 0;
    while (tail < file.size() - head && tail < written.size() - head
        && file[file.size() - 1 - tail] == written[written.size() - 1 - tail])
        ++tail;
    QByteArrayView replaced = QByteArrayView(file).sliced(head, file.size() - head - tail);
    if (replaced.endsWith("\r\n"))
        replaced.chop(2);
    else if (replaced.endsWith('\r') || replaced.endsWith('\n'))
        replaced.chop(1);
    FUZZ_CHECK(!replaced.contains('\r') && !replaced.contains('\n'));
    // Writing the same value again is a no-op.
    FUZZ_CHECK(withValue(written, "S", "k", "written") == written);
    return 0;
}
