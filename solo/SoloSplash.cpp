#include "solo/SoloSplash.h"

#include "solo/Pictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace solo {

SoloSplash::SoloSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    const QImage image = splashPicture();
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("ImageSplash"));
    picture_->setPixmap(QPixmap::fromImage(image));
    picture_->setGeometry(0, 0, image.width(), image.height());
    setFixedSize(image.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        move(desktop.center() - QPoint(width() / 2, height() / 2));
    }
}

} // namespace solo
