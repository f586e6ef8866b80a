#pragma once
// Brings the screen up to date at most once per frame. At the fastest levels the game draws a
// hundred times a second (the piece into the paint box's picture, a new colour into the level
// label); the screen shows about sixty pictures a second, so every change made during a frame is
// gathered here and the window is repainted, and its picture sent to the display, once per frame:
// the same pictures at a fraction of the cost.
#include <QBasicTimer>
#include <QObject>
#include <QRect>
#include <array>

class QWidget;

namespace solo {

class FrameClock : public QObject {
    Q_OBJECT
public:
    // About one refresh of a 60 Hz display.
    static constexpr int FrameMs = 16;

    explicit FrameClock(QObject* parent = nullptr);

    // Shows `area` of `widget` at the next frame. Areas of one frame that touch are joined;
    // apart ones (the falling piece, the new piece at the top, the preview) stay apart, so the
    // frame repaints and sends only them, not the box that holds them all.
    void showLater(QWidget* widget, const QRect& area);
    void showLater(QWidget* widget);
    // Asks for everything gathered so far to be repainted now.
    void flushNow();
    bool pending() const { return count_ > 0; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Request {
        QWidget* widget = nullptr;
        std::array<QRect, 4> areas {};
        int count = 0;
        void add(const QRect& area);
    };
    // The window has only a few widgets that change at gravity speed.
    std::array<Request, 4> requests_ {};
    int count_ = 0;
    QBasicTimer frame_;
};

} // namespace solo
