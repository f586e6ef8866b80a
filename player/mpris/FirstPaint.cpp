#include "player/mpris/FirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace player::mpris {

namespace {
// Watches the application's events only until the first paint of the window's tree, then leaves.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> work)
        : QObject(window)
        , window_(window)
        , work_(std::move(work))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !receiver->isWidgetType()
            || static_cast<QWidget*>(receiver)->window() != window_)
            return false;
        qApp->removeEventFilter(this);
        // Queued behind the paint, so the frame reaches the screen first.
        QTimer::singleShot(0, window_, std::move(work_));
        deleteLater();
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> work_;
};
} // namespace

void runAfterFirstPaint(QWidget* window, std::function<void()> work)
{
    new FirstPaintWatch(window, std::move(work));
}

} // namespace player::mpris
