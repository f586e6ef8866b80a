#pragma once
// Small controls of the main window with classic behaviour.
#include <QFrame>
#include <QPushButton>
#include <functional>

namespace player {

// A panel with a one-pixel single border; its children sit in client(), whose coordinates start
// inside the border, and presses on the client area (not on the border) are reported.
class BorderPanel : public QFrame {
    Q_OBJECT
public:
    explicit BorderPanel(QWidget* parent = nullptr);
    QWidget* client() const { return client_; }

    std::function<void(Qt::MouseButton button, QPoint clientPos)> onMouseDown;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* client_;
};

// A button that takes every mouse button, so no press on it reaches the control below.
class SolidButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace player
