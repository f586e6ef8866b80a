#pragma once
// Whether anyone can see a top-level window: it is shown, not minimised, and not fully covered by
// other windows. X tells a window when it becomes fully obscured and when it is exposed again
// (VisibilityNotify, once the window asks for it); elsewhere only shown and minimised count.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

class WindowVisibility : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit WindowVisibility(QWidget* window, QObject* parent = nullptr);
    ~WindowVisibility() override;

    QWidget* window() const { return window_; }
    bool seen() const { return seen_; }
    bool obscured() const { return obscured_; }
    // What the X event reports; public so that a platform without it can be driven the same way.
    void setObscured(bool obscured);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void seenChanged(bool seen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchX11();
    void update();

    QPointer<QWidget> window_;
    quint32 xWindow_ = 0; // 0 while X is not in use or the window has no X window yet
    bool unmapped_ = true;
    bool obscured_ = false;
    bool seen_ = false;
};

} // namespace platform
