#include "solo/clock/ClockText.h"

namespace solo {

namespace {

// The digit at a place counted from 1, if there is one.
std::optional<int> digitAt(QStringView text, qsizetype place)
{
    if (place < 1 || place > text.size())
        return std::nullopt;
    const int value = text[place - 1].digitValue();
    if (value < 0 || value > 9)
        return std::nullopt;
    return value;
}

} // namespace

ClockSlots clockSlotsFor(QStringView timeText)
{
    const qsizetype colon = timeText.indexOf(u':') + 1; // 0 when there is none
    if (colon == 2)
        return {0, digitAt(timeText, 1), digitAt(timeText, 3), digitAt(timeText, 4), digitAt(timeText, 6),
            digitAt(timeText, 7)};
    if (colon == 3)
        return {digitAt(timeText, 1), digitAt(timeText, 2), digitAt(timeText, 4), digitAt(timeText, 5),
            digitAt(timeText, 7), digitAt(timeText, 8)};
    return {};
}

} // namespace solo
