#pragma once
// Colour values as the drawing calls take them, and their QColor forms.
#include "platform/color/WinColor.h"

#include <QColor>

namespace platform {

inline QColor toQColor(TColor c)
{
    return QColor(redOf(c), greenOf(c), blueOf(c));
}
inline TColor fromQColor(const QColor& c)
{
    return colorFromRgb(c.red(), c.green(), c.blue());
}

namespace colors {
constexpr TColor Black = 0x000000, White = 0xFFFFFF, Gray = 0x808080, Silver = 0xC0C0C0, Red = 0x0000FF,
                 Lime = 0x00FF00, Blue = 0xFF0000, Purple = 0x800080, Navy = 0x800000, Maroon = 0x000080,
                 Green = 0x008000, Yellow = 0x00FFFF;
}

} // namespace platform
