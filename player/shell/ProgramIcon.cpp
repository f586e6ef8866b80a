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
    painter.drawRect(15, 8, 2, 13);
    painter.drawRect(15, 8, 8, 3);
}

QImage programIconPicture(qreal ratio)
{
    QImage picture = platform::imageForRatio(QSize(32, 32), ratio, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintProgramIcon(painter);
    return picture;
}

QIcon programIcon()
{
    QIcon icon;
    for (qreal ratio : {1, 2})
        icon.addPixmap(QPixmap::fromImage(programIconPicture(ratio)));
    return icon;
}

} // namespace player
