#pragma once
// The eight built-in block pictures the block-style dialog offers, drawn by code.
#include <QImage>

namespace solo {

inline constexpr int BlockStyleCount = 8;
inline constexpr int BlockPictureSide = 15;

// Style 1..8, 15 x 15, 24-bit: 1 light blue-violet shaded (the default block), 2 light grey
// shaded, 3 pale blue-grey shaded, 4 bright blue bevelled, 5 a football, 6 white with a red
// folded corner, 7 pale green-grey texture, 8 a star on blue. Any other number gives style 1.
QImage blockPicture(int style);

} // namespace solo
