#include "solo/BackgroundPicture.h"

#include <QPaintEvent>
#include <QPainter>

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
    stretched_ = QPixmap::fromImage(
        picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), Qt::NoOpaqueDetection);
    ++stretchCount_;
    // Covers everything: what lies behind need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void BackgroundPicture::paintEvent(QPaintEvent* event)
{
    // Without a picture the window's own colour shows through.
    if (stretched_.isNull())
        return;
    QPainter painter(this);
    for (const QRect& area : event->region())
        painter.drawPixmap(area.topLeft(), stretched_, area);
}

} // namespace solo
