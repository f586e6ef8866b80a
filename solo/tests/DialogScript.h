#pragma once
// Plays the user's part in the modal dialogs a test opens: each step gets the next dialog once it
// is shown (inside its nested event loop) and should close it; a dialog shown again counts anew. A dialog no
// step is left for, or one a step leaves open for two seconds, is hidden (ending its loop) and counted, so a
// test fails instead of hanging.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>

namespace solo::testing {

class DialogScript {
public:
    using Step = std::function<void(QDialog&)>;

    DialogScript()
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { check(); });
        poll_.start();
    }

    DialogScript& then(Step step)
    {
        steps_.push_back(std::move(step));
        return *this;
    }

    int stepsLeft() const { return int(steps_.size()); }
    // Dialogs shown with no step left for them.
    int unexpected = 0;
    // Dialogs a step left open.
    int leftOpen = 0;
    // The window titles of the dialogs shown, in order.
    QStringList titles;

private:
    void check()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (dialog == handled_) {
            if (open_.elapsed() > 2000) {
                ++leftOpen;
                dialog->hide();
            }
            return;
        }
        handled_ = dialog;
        // A dialog kept for every use and shown again is a new showing.
        dialog->installEventFilter(&hideWatch_);
        open_.start();
        titles.push_back(dialog->windowTitle());
        if (steps_.empty()) {
            ++unexpected;
            dialog->hide();
            return;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(*dialog);
    }

    struct HideWatch : QObject {
        DialogScript& script;
        explicit HideWatch(DialogScript& s)
            : script(s)
        {
        }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Hide && watched == script.handled_) {
                watched->removeEventFilter(this);
                script.handled_ = nullptr;
            }
            return false;
        }
    };

    QTimer poll_;
    HideWatch hideWatch_ {*this};
    std::deque<Step> steps_;
    QPointer<QDialog> handled_;
    QElapsedTimer open_;
};

} // namespace solo::testing
