#pragma once
// The advertising-banner control at the bottom of the player's window, made our own: no
// network, it shows short rotating tips on using the player. The window uses three things of
// it: the opening call, the closing call and the 16-bit property 21 (0 stops the rotation,
// 1 runs it), which the window sets when its owner is minimised or restored.
#include <QBasicTimer>
#include <QStringList>
#include <QWidget>

namespace player {

class AdBanner : public QWidget {
    Q_OBJECT
public:
    // At its design place on the window: 8, 472, 471 x 63.
    explicit AdBanner(QWidget* parent = nullptr);

    static constexpr int kRotationProperty = 21;
    static constexpr int kTipMilliseconds = 6000;

    void openBanner(); // the opening call, made first while the window is created
    void closeBanner(); // the closing call, made in the close steps
    bool isOpen() const { return open_; }

    // Property 21: 0 stops the rotation, anything else runs it.
    void setRotationProperty(qint16 value);
    qint16 rotationProperty() const { return rotation_; }
    bool isRotating() const { return timer_.isActive(); }

    const QStringList& tips() const { return tips_; }
    int currentTip() const { return current_; }
    // Moves to the next tip, as the rotation does.
    void showNextTip();

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateRotation();
    void describeTip();

    QStringList tips_;
    int current_ = 0;
    bool open_ = false;
    qint16 rotation_ = 1;
    QBasicTimer timer_;
};

// `Agent1`: an empty 32 x 32 control at 80, 96 of its parent; nothing uses it.
QWidget* createAgentPlaceholder(QWidget* parent);

} // namespace player
