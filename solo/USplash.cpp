/*
 * Shows the splash picture in a window of exactly the picture's size, centred on the primary
 * screen. Without a primary screen the window is not moved.
 */
#include "solo/USplash.h"

#include "solo/Pictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace solo {

TSplashForm::TSplashForm()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    const QImage picture = SplashPicture();
    ImageSplash = new QLabel(this);
    ImageSplash->setPixmap(QPixmap::fromImage(picture));
    ImageSplash->setGeometry(0, 0, picture.width(), picture.height());
    setFixedSize(picture.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        // Needs the fixed size set above, since width() and height() give the offset.
        move(desktop.center() - QPoint(width() / 2, height() / 2));
    }
}

} // namespace solo
