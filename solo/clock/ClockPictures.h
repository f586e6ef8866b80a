#pragma once
// The clock's pictures, drawn here: ten seven-segment digits and a colon, 20 x 30 each.
#include <QImage>

namespace solo {

inline constexpr int ClockPictureWidth = 20;
inline constexpr int ClockPictureHeight = 30;

QImage clockDigitPicture(int digit); // 0..9
QImage clockColonPicture();

} // namespace solo
