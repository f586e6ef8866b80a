/*
 * Paints the icon through one function, paintProgramIcon, which both picture makers pass on as a
 * callback, so a change to the drawing reaches the image and the icon alike.
 */
#include "player/shell/ProgramIcon.h"

#include "platform/gdi/RatioPicture.h"

#include <QPainter>
#include <QPixmap>

namespace player {

namespace {

const QColor kLime(0, 255, 0);

} // namespace

void paintProgramIcon(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(20, 20, 20));
    painter.setPen(QPen(kLime, 2));
    painter.drawEllipse(2, 2, 28, 28);
    painter.setBrush(kLime);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(9, 18, 8, 6);
    // The stem, x 15 to 17, overlaps the head's right edge at 17.
    painter.drawRect(15, 8, 2, 13);
    painter.drawRect(15, 8, 8, 3);
}

QImage programIconPicture(qreal ratio)
{
    return platform::paintedAtRatio(QSize(32, 32), ratio, paintProgramIcon);
}

QIcon programIcon()
{
    return platform::iconAtRatios(QSize(32, 32), paintProgramIcon);
}

} // namespace player
