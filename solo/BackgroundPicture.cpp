#include "solo/BackgroundPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace solo {

BackgroundPicture::BackgroundPicture(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BackgroundPicture::setPicture(const QImage& picture)
{
    picture_ = picture;
    stretch();
    update();
}

void BackgroundPicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    stretch();
}

void BackgroundPicture::stretch()
{
    if (picture_.isNull() || width() <= 0 || height() <= 0) {
        stretched_ = QPixmap();
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        return;
    }
    // At the ratio of the screen: a picture stretched to the logical size would be enlarged again.
    const qreal ratio = devicePixelRatioF();
    QImage stretched
        = picture_.scaled(QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))),
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    stretched.setDevicePixelRatio(ratio);
    stretched_ = QPixmap::fromImage(std::move(stretched), Qt::NoOpaqueDetection);
    ++stretchCount_;
    // Covers everything: what lies behind need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void BackgroundPicture::paintEvent(QPaintEvent* event)
{
    // Without a picture the window's own colour shows through.
    if (stretched_.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    if (ratio != stretched_.devicePixelRatio())
        stretch(); // moved to a screen of another ratio
    QPainter painter(this);
    for (const QRect& area : event->region())
        painter.drawPixmap(QRectF(area), stretched_,
            QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
}

} // namespace solo
