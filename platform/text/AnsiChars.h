#pragma once
// Character boundaries in GB18030 bytes: one byte below 0x81, four when the second byte is a
// digit, two otherwise. Byte-level layers use this to avoid splitting a character.
#include <QByteArrayView>
#include <algorithm>

namespace platform {

// The length of the character that starts at bytes[pos] (1, 2 or 4), clipped to the bytes left.
inline qsizetype ansiCharLength(QByteArrayView bytes, qsizetype pos)
{
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    qsizetype length = 1;
    if (lead >= 0x81 && lead <= 0xFE && pos + 1 < bytes.size()) {
        const auto second = static_cast<unsigned char>(bytes[pos + 1]);
        length = (second >= 0x30 && second <= 0x39) ? 4 : 2;
    }
    return std::min(length, bytes.size() - pos);
}

// The largest character boundary that is not past limit.
inline qsizetype ansiBoundaryAtOrBefore(QByteArrayView bytes, qsizetype limit)
{
    if (limit >= bytes.size())
        return bytes.size();
    qsizetype pos = 0;
    while (pos < limit) {
        const qsizetype next = pos + ansiCharLength(bytes, pos);
        if (next > limit)
            break;
        pos = next;
    }
    return pos;
}

} // namespace platform
