#pragma once
// The small digital clock: borderless, above all windows, 160 x 30 at (5, 530). Its one-second
// timer runs from creation on, also while the clock is hidden. It is dragged by any point, and a
// key pressed on it is handed on (to the game window's key handler).
#include "platform/timer/Timer.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;

namespace solo {

class ClockWindow : public QWidget {
    Q_OBJECT
public:
    explicit ClockWindow(QWidget* parent = nullptr);

    // The time as text; by default the local time in the system's long time format.
    std::function<QString()> timeText;
    // Read instead when that format gives no digit (one that puts the zone or a mark first, as
    // Chinese and Japanese ones do, or has no ":"): the local time as "H:mm:ss".
    std::function<QString()> plainTimeText;
    // A key pressed while the clock has the focus, as a virtual-key code.
    std::function<void(int)> onKey;

    // One tick of "TimerClock": reads the time and shows its digits.
    void showTime();
    // The digits shown, as "hh:mm:ss"; a blank for a slot not yet shown.
    QString shownTime() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The pictures at the ratio of the clock's screen, drawn again when that changes.
    void drawPictures();

    std::array<QPixmap, 10> digitPictures_;
    qreal picturesRatio_ = 0;
    std::array<QLabel*, 10> digitLabels_ {};
    std::array<QLabel*, 2> colons_ {};
    std::array<QLabel*, 6> slots_ {};
    std::array<int, 6> shownDigits_; // -1 while a slot is still empty
    platform::Timer timer_ {this, 1000, true};
    bool dragging_ = false;
    QPoint dragOffset_;
};

} // namespace solo
