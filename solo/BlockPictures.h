#pragma once
// The eight built-in block pictures the block-style dialog offers, drawn by code.
#include <QImage>

class QPainter;

namespace solo {

inline constexpr int BlockStyleCount = 8;
inline constexpr int BlockPictureSide = 15;

// Style 1..8, 15 x 15, 24-bit: 1 light blue-violet shaded (the default block), 2 light grey
// shaded, 3 pale blue-grey shaded, 4 bright blue bevelled, 5 a football, 6 white with a red
// folded corner, 7 pale green-grey texture, 8 a star on blue. Any other number gives style 1.
// At a device pixel ratio above 1 the picture has that many more pixels each way and carries the
// ratio: the shapes are drawn at the finer pixels, the pixel patterns (shading, bevel, grain) keep
// their squares.
QImage blockPicture(int style, qreal ratio = 1);
// The style drawn with `painter` in the picture's own 15 x 15 pixels.
void paintBlockPicture(QPainter& painter, int style);
// The picture to show at `ratio`: a built-in style drawn again at that ratio, any other picture
// (the player's own) as it is.
QImage blockPictureAt(const QImage& picture, qreal ratio);

} // namespace solo
