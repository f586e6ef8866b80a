#pragma once
// The clock's pictures, drawn here: ten seven-segment digits and a colon, 20 x 30 each.
#include <QImage>

class QPainter;

namespace solo {

inline constexpr int ClockPictureWidth = 20;
inline constexpr int ClockPictureHeight = 30;

// At a device pixel ratio above 1 a picture has that many more pixels each way and carries the
// ratio: the segments are drawn at the finer pixels.
QImage clockDigitPicture(int digit, qreal ratio = 1); // 0..9
QImage clockColonPicture(qreal ratio = 1);
// The same drawn with `painter` in the picture's own 20 x 30 pixels, ground included.
void paintClockDigit(QPainter& painter, int digit);
void paintClockColon(QPainter& painter);

} // namespace solo
