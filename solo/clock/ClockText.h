#pragma once
// Which digit each of the clock's six slots shows for a time text in the system's long time
// format ("9:05:07", "21:05:07", "09:05:07 PM"): read by the place of the first ":", the hour
// padded with a 0 when it has one digit. A slot left empty keeps the digit it showed.
#include <QStringView>
#include <array>
#include <optional>

namespace solo {

// Hour tens, hour units, minute tens, minute units, second tens, second units.
using ClockSlots = std::array<std::optional<int>, 6>;

// Formats whose hour is not one or two digits followed by ":" give no digits; neither does a
// place that holds no digit. Anything after the seconds (an AM/PM mark) is not read.
ClockSlots clockSlotsFor(QStringView timeText);

} // namespace solo
