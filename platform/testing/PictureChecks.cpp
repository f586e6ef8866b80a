/*
 * Helpers that reduce rendered images to comparable values and put windows on a screen of a wanted
 * ratio. Both comparisons first convert to 32-bit ARGB, so images of different formats are
 * compared by colour and not by memory layout.
 */
#include "platform/testing/PictureChecks.h"

#include "platform/testing/TestSupport.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace testing_support {

QString pixelFingerprint(QImage image, const std::vector<QRect>& leftOut)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    {
        // The painter works in the image's logical coordinates: at ratio 2 a 10 x 10 rectangle
        // blanks 20 x 20 pixels. The block ends it before the pixels are read.
        QPainter painter(&image);
        for (const QRect& r : leftOut)
            painter.fillRect(r, Qt::magenta);
    }
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(
            QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
    return QStringLiteral("%1x%2:").arg(image.width()).arg(image.height())
        + QString::fromLatin1(hash.result().toHex().left(16));
}

PixelDifference pixelDifference(const QImage& a, const QImage& b)
{
    PixelDifference d;
    d.sameSize = a.size() == b.size();
    // For unequal sizes the differences stay 0, so callers must look at sameSize first. Two null
    // images count as equal, and leaving here avoids a division by zero below.
    if (!d.sameSize || a.isNull())
        return d;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    qint64 total = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int channels[]
                = {std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                    std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))};
            for (int c : channels) {
                d.largest = std::max(d.largest, c);
                total += c;
            }
        }
    }
    // In a 2 x 1 image with one channel off by 8, the mean is 8 / (2 * 1 * 4) = 1 and the largest
    // is 8.
    d.mean = double(total) / (double(x.width()) * x.height() * 4);
    return d;
}

QImage drawnDirectly(QSize logical, qreal ratio, QImage::Format format, const QColor& fill,
    const std::function<void(QPainter&)>& paint)
{
    // Rounds up so that no part is cut off: 5 logical pixels at ratio 1.5 give 8.
    QImage image(
        QSize(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio))), format);
    image.fill(fill);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    paint(painter);
    return image;
}

QImage enlarged(const QImage& picture, int factor)
{
    // The fast transformation repeats pixels; a smooth one would blend neighbours.
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QScreen* screenOfRatio(qreal ratio)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (qFuzzyCompare(screen->devicePixelRatio(), ratio))
            return screen;
    return nullptr;
}

bool moveToScreen(QWidget* window, QScreen* screen)
{
    if (!window || !screen)
        return false;
    window = window->window();
    window->winId(); // a window of its own, so that it can change screens
    window->move(screen->geometry().topLeft() + QPoint(10, 10));
    window->windowHandle()->setScreen(screen);
    // The new ratio reaches the window through events, so they are processed until it matches or
    // the wait times out.
    return waitUntil([&] { return qFuzzyCompare(window->devicePixelRatioF(), screen->devicePixelRatio()); });
}

} // namespace testing_support
