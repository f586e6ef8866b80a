#pragma once
// The tray icon of the hidden game: a small system monitor with a trace, drawn here, so that the
// icon tells nothing of a game (it is not the program's icon).
#include <QImage>

namespace solo {

QImage analyserTrayPicture(); // 32 x 32

} // namespace solo
