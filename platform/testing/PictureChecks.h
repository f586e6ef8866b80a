#pragma once
// Helpers for tests of pictures drawn at a screen's device pixel ratio: a fingerprint that pins a
// rendering, the difference of two renderings, a reference drawn straight at a ratio, and the
// two screens (ratio 1 and 2) the high-density tests run on.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QPainter;
class QScreen;
class QWidget;

namespace testing_support {

// A short fingerprint of the pixels (as 32-bit ARGB) and the size; `leftOut` rectangles are
// blanked first (text, whose glyphs depend on the fonts installed).
QString pixelFingerprint(QImage image, const std::vector<QRect>& leftOut = {});

struct PixelDifference {
    bool sameSize = false;
    int largest = 0; // the largest difference of one channel of one pixel
    double mean = 0; // per channel, over all pixels
};
PixelDifference pixelDifference(const QImage& a, const QImage& b);

// The picture drawn straight onto an image of `logical` * `ratio` pixels, through a painter scaled
// by `ratio`: what a picture drawn at that ratio must look like.
QImage drawnDirectly(QSize logical, qreal ratio, QImage::Format format, const QColor& fill,
    const std::function<void(QPainter&)>& paint);

// Each logical pixel of `picture` as a `factor` x `factor` square: what Qt shows of a picture
// drawn at 1x on a screen of that ratio.
QImage enlarged(const QImage& picture, int factor);

// The screen of that ratio; the high-density tests run on two offscreen screens (see
// platform/testing/two-screens.json), so both are there.
QScreen* screenOfRatio(qreal ratio);
// Moves a window (shown or not) onto the screen; true once its widgets paint at that ratio.
bool moveToScreen(QWidget* window, QScreen* screen);

} // namespace testing_support
