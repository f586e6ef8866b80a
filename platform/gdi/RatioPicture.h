#pragma once
// Pictures drawn at the device pixel ratio of the screen they are shown on, so that a screen of
// ratio 2 shows them with twice the pixels instead of enlarged. A picture is drawn in its own
// logical pixels either way; at ratio 1 it is exactly the picture of old.
#include <QImage>
#include <QObject>
#include <QSize>
#include <functional>

class QIcon;
class QLabel;
class QPainter;

namespace platform {

// An image for `logical` pixels at `ratio`: ceil(logical * ratio) device pixels carrying that
// ratio, so that a painter on it draws in logical pixels.
QImage imageForRatio(QSize logical, qreal ratio, QImage::Format format);

// A picture of `logical` pixels at `ratio` on a clear ground, painted by `paint` in logical pixels.
QImage paintedAtRatio(QSize logical, qreal ratio, const std::function<void(QPainter&)>& paint);
// An icon holding that picture at ratios 1 and 2.
QIcon iconAtRatios(QSize logical, const std::function<void(QPainter&)>& paint);

// The ratio a painter's device has (1 for devices without one).
qreal ratioOf(const QPainter& painter);

// Keeps a label's picture drawn at the ratio of the screen it is on: drawn at once, and again when
// it is shown or its window moves to a screen of another ratio. Owned by the label.
class SharpPicture : public QObject {
    Q_OBJECT
public:
    using Draw = std::function<QImage(qreal ratio)>;
    SharpPicture(QLabel* label, Draw draw);

    // The picture changed: draws it again at the ratio it has now.
    void redraw();
    qreal ratio() const { return ratio_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* label_;
    Draw draw_;
    qreal ratio_ = 0;
};

} // namespace platform
