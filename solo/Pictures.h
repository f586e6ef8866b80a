#pragma once
// The game's own pictures, drawn by code at run time.
#include <QImage>

namespace solo {

// Block style 1, 15 x 15: a light blue-violet square shaded towards the lower right.
QImage blockPictureStyle1();
// The duck beside the level number, 32 x 32.
QImage duckPicture();
// The splash picture, 357 x 239.
QImage splashPicture();

} // namespace solo
