#pragma once
// The tray icon of the hidden game: a small system monitor with a trace, drawn here, so that the
// icon tells nothing of a game (it is not the program's icon).
#include <QIcon>
#include <QImage>

class QPainter;

namespace solo {

// 32 x 32; at a device pixel ratio above 1, that many more pixels each way, carrying the ratio.
QImage analyserTrayPicture(qreal ratio = 1);
// The picture drawn with `painter` in its own 32 x 32 pixels.
void paintAnalyserTray(QPainter& painter);
// The icon: the picture at 32 x 32 and at twice that for screens of ratio 2.
QIcon analyserTrayIcon();

} // namespace solo
