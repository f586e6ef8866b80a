#include "platform/gdi/RatioPicture.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace platform {

QImage imageForRatio(QSize logical, qreal ratio, QImage::Format format)
{
    QImage image(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio)), format);
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage paintedAtRatio(QSize logical, qreal ratio, const std::function<void(QPainter&)>& paint)
{
    QImage image = imageForRatio(logical, ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

QIcon iconAtRatios(QSize logical, const std::function<void(QPainter&)>& paint)
{
    QIcon icon;
    for (qreal ratio : {1, 2})
        icon.addPixmap(QPixmap::fromImage(paintedAtRatio(logical, ratio, paint)));
    return icon;
}

qreal ratioOf(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return device ? device->devicePixelRatio() : 1.0;
}

SharpPicture::SharpPicture(QLabel* label, Draw draw)
    : QObject(label)
    , label_(label)
    , draw_(std::move(draw))
{
    label->installEventFilter(this);
    redraw();
}

void SharpPicture::redraw()
{
    ratio_ = label_->devicePixelRatioF();
    label_->setPixmap(QPixmap::fromImage(draw_(ratio_)));
}

bool SharpPicture::eventFilter(QObject* watched, QEvent* event)
{
    // Before its window exists a widget reports the highest ratio of all screens; the window's
    // own screen is known once it is shown, and a move to another screen tells each widget.
    if (watched == label_ && (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)
        && label_->devicePixelRatioF() != ratio_)
        redraw();
    return false;
}

} // namespace platform
