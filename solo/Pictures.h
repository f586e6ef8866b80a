#pragma once
// The game's own pictures, drawn by code at run time. A picture asked for at a device pixel ratio
// above 1 has that many more pixels each way and carries the ratio (the same picture, finer).
#include <QImage>

class QPainter;

namespace solo {

// Block style 1, 15 x 15: a light blue-violet square shaded towards the lower right.
QImage blockPictureStyle1();
// The duck beside the level number, 32 x 32.
QImage duckPicture(qreal ratio = 1);
void paintDuck(QPainter& painter);
// The splash picture, 357 x 239. Its duck is the 32 x 32 duck at twice its size: painted with
// the duck drawn at `duckRatio`.
QImage splashPicture(qreal ratio = 1);
void paintSplash(QPainter& painter, qreal duckRatio);

} // namespace solo
