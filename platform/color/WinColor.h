#pragma once
// A Windows colour value, 0x00BBGGRR: what settings files and saved games store and what the
// drawing calls take. No Qt here, so game models can hold colours; platform/gdi/Color.h adds the
// conversions to and from QColor.
#include <cstdint>

namespace platform {

using TColor = std::uint32_t;

constexpr TColor colorFromRgb(int red, int green, int blue)
{
    return TColor(red & 0xFF) | (TColor(green & 0xFF) << 8) | (TColor(blue & 0xFF) << 16);
}
constexpr int redOf(TColor c)
{
    return int(c & 0xFF);
}
constexpr int greenOf(TColor c)
{
    return int((c >> 8) & 0xFF);
}
constexpr int blueOf(TColor c)
{
    return int((c >> 16) & 0xFF);
}

} // namespace platform
