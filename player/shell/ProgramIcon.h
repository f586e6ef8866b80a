#pragma once
// The player window's icon (also its tray icon): a lime note in a dark ring, drawn here.
#include <QIcon>
#include <QImage>

class QPainter;

namespace player {

// 32 x 32; at a device pixel ratio above 1, that many more pixels each way, carrying the ratio.
QImage programIconPicture(qreal ratio = 1);
// The picture drawn with `painter` in its own 32 x 32 pixels.
void paintProgramIcon(QPainter& painter);
// The icon: the picture at 32 x 32 and at twice that for screens of ratio 2.
QIcon programIcon();

} // namespace player
