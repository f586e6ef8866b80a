#include "platform/gdi/RatioPicture.h"

#include <QEvent>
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
