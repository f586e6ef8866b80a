/*
 * Builds a frameless window of fixed size, filled by one picture label, and centres it on the
 * primary screen.
 */
#include "solo/SoloSplash.h"

#include "platform/core/AccessibleControl.h"
#include "platform/gdi/RatioPicture.h"
#include "solo/Pictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace solo {

namespace {

constexpr QSize SplashSize(357, 239);

} // namespace

SoloSplash::SoloSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("ImageSplash"));
    platform::describeAccessibly(this, {QAccessible::Window, QStringLiteral("Stackora 正在启动")});
    picture_->setAccessibleName(QStringLiteral("启动画面"));
    new platform::SharpPicture(picture_, [](qreal ratio) { return splashPicture(ratio); });
    picture_->setGeometry(QRect(QPoint(0, 0), SplashSize));
    setFixedSize(SplashSize);
    // With no primary screen the window is simply left unmoved.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        // The size is fixed by now: on a 1920 by 1080 screen at the origin, (959, 539) less (178,
        // 119) gives (781, 420).
        move(desktop.center() - QPoint(width() / 2, height() / 2));
    }
}

} // namespace solo
