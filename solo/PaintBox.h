#pragma once
// The game's paint box, double-buffered: the game draws into a picture of the box's size and
// asks for only the changed squares to be shown. Until the picture has been drawn whole (first
// paint, or after invalidate()), a paint runs the full repaint handler into it first; any other
// paint, such as one a label above the box causes, only copies the picture.
// At the fastest levels the game draws a thousand times a second; the screen is brought up to
// date at most once per frame, which shows the same pictures at a fraction of the cost.
#include <QBasicTimer>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <functional>

namespace solo {

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    TPaintBox(QWidget* parent, int width, int height);

    QImage& buffer() { return buffer_; }
    // A painter kept open on the buffer: a gravity tick at 1 ms should not pay for starting one.
    QPainter& painter();
    // Shows a region the game has drawn into the buffer, without the full repaint.
    void showDrawn(const QRect& area);
    // The next paint runs the full repaint handler (the window was shown or restored).
    void invalidate();

    // The full repaint (OnPaint): draws the whole picture into the buffer.
    std::function<void()> onPaint;
    // Colour of the pixels nothing draws on (the panel behind the box).
    QColor background = Qt::black;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QImage buffer_;
    QPainter painter_;
    QRect drawnPending_;
    QBasicTimer frame_;
    bool pictureValid_ = false;
};

// The big level number: a label whose font colour changes at every gravity tick, so its
// colour is kept outside the palette (no palette copy per tick).
class TLevelLabel : public QWidget {
    Q_OBJECT
public:
    explicit TLevelLabel(QWidget* parent);
    void setLevel(int level);
    int level() const { return level_; }
    void setTextColor(QColor color);
    QColor textColor() const { return color_; }
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer frame_;
    int level_ = -1;
    QString text_;
    QColor color_ = Qt::white;
};

} // namespace solo
