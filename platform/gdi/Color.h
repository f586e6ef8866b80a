#pragma once
#include <QColor>
#include <cstdint>

namespace platform {

// A Windows colour value, 0x00BBGGRR, as stored in settings and save files.
using TColor = std::uint32_t;

constexpr TColor rgbColor(int r, int g, int b)
{
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
inline QColor toQColor(TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
inline TColor fromQColor(const QColor& c)
{
    return rgbColor(c.red(), c.green(), c.blue());
}

namespace colors {
constexpr TColor Black = 0x000000, White = 0xFFFFFF, Gray = 0x808080, Silver = 0xC0C0C0, Red = 0x0000FF,
                 Lime = 0x00FF00, Blue = 0xFF0000, Purple = 0x800080, Navy = 0x800000, Maroon = 0x000080,
                 Green = 0x008000, Yellow = 0x00FFFF;
}

} // namespace platform
