#pragma once
// A one-line text panel whose text scrolls horizontally and cycles for ever (a marquee).
// Cheap by design: the text is rendered once per change, each frame only blits it, and only
// this widget's own rectangle is repainted, at a modest frame rate, while it is visible. Each
// wake-up of the thread costs more than the frame itself: a caller that wakes often anyway can
// carry the frames (frameDue), and the banner's own timer then stays quiet.
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace platform {

class ScrollingBanner : public QWidget {
    Q_OBJECT
public:
    explicit ScrollingBanner(QWidget* parent = nullptr);

    QString text() const { return text_; }
    // A new text starts again from the right edge.
    void setText(const QString& text);

    // Milliseconds per frame and pixels per frame (defaults 50 and 1: 20 pixels a second, one
    // pixel at a time).
    void setFrameInterval(int ms);
    int frameInterval() const { return frameInterval_; }
    void setStep(int pixels) { step_ = pixels; }

    bool isScrolling() const { return frames_.isActive(); }
    // The text's left edge in widget coordinates now.
    int offset() const { return offset_; }
    // Moves one frame on, as a timer tick does.
    void advance();
    // Called from a wake-up the thread has anyway: draws the next frame when it is due (within
    // `slackMs`), and keeps the banner's own timer from waking the thread meanwhile.
    void frameDue(int slackMs);

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void updateTimer();

    QString text_;
    QPixmap rendered_;
    int textWidth_ = 0;
    int offset_ = 0;
    int frameInterval_ = 50;
    int step_ = 1;
    QBasicTimer frames_;
    QElapsedTimer sinceFrame_;
    bool carried_ = false; // the last frame came from frameDue
};

} // namespace platform
