#pragma once
// The game's paint box, double-buffered: the game draws into a picture of the box's size and
// asks for only the changed squares to be shown, which the frame clock brings to the screen at
// most once per frame. Until the picture has been drawn whole (first paint, or after
// invalidate()), a paint runs the full repaint handler into it first; any other paint, such as
// one a label above the box causes, only copies the picture. The picture has the device pixel
// ratio of the box's screen (the game draws in the box's own pixels either way); a move to a
// screen of another ratio makes it anew and draws it whole.
#include "platform/gdi/Canvas.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

namespace solo {

class FrameClock;

class BufferedPaintBox : public QWidget {
    Q_OBJECT
public:
    BufferedPaintBox(QWidget* parent, int width, int height, FrameClock& frameClock);

    QImage& buffer() { return buffer_; }
    // A painter and a canvas kept open on the buffer: a tick every 10 ms should not pay for
    // starting them (a canvas of its own allocates a painter).
    QPainter& painter();
    platform::Canvas& canvas();
    // Shows a region the game has drawn into the buffer, without the full repaint.
    void showDrawn(const QRect& area);
    // The next paint runs the full repaint handler (the window was shown or restored).
    void invalidate();

    // The full repaint: draws the whole picture into the buffer.
    std::function<void()> onPaint;
    // Colour of the pixels nothing draws on (the panel behind the box).
    QColor background = Qt::black;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void makeBuffer(qreal ratio);

    FrameClock& frameClock_;
    QImage buffer_;
    QPainter painter_;
    std::optional<platform::Canvas> canvas_;
    bool pictureValid_ = false;
};

} // namespace solo
