#pragma once
// A one-line text panel whose text scrolls horizontally and cycles for ever (a marquee).
// Cheap by design: the text is rendered once per change; where it stands is a function of the
// clock (BannerScroll), and a frame moves what is already on screen and draws only the strip that
// comes in. On X the server holds the text and draws each frame itself (ServerSideText): a frame
// then costs the program no repaint; with the real clock a thread of its own gives the orders
// (FrameThread), so the GUI thread does not wake for frames at all. Nothing is drawn, and no timer wakes the
// thread, while nobody can see the banner (hidden, minimised, or its window fully covered: WindowVisibility);
// seen again, it stands where the clock says. Each wake-up of the thread costs more than the frame itself: a
// caller that wakes often anyway can carry the frames (frameDue), and the banner's own timer then stays
// quiet.
#include "platform/banner/BannerScroll.h"

#include <QBasicTimer>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace platform {

class FrameThread;
class ServerSideText;
class WindowVisibility;

class ScrollingBanner : public QWidget {
    Q_OBJECT
public:
    explicit ScrollingBanner(QWidget* parent = nullptr);
    ~ScrollingBanner() override;

    QString text() const { return text_; }
    // A new text starts again from the right edge.
    void setText(const QString& text);

    // 0 leaves every frame to the caller (advance, frameDue); otherwise the banner's own timer
    // draws each frame as it falls due. The pace is the clock's: 20 pixels a second.
    void setFrameInterval(int ms);
    int frameInterval() const { return frameInterval_; }

    // Monotonic milliseconds; tests set their own.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock);

    // Whether anyone can see the banner now.
    bool isSeen() const { return seen_; }
    // Seen and drawing frames of its own or carried ones.
    bool isScrolling() const { return seen_ && frameInterval_ > 0; }
    // The text's left edge in widget coordinates, as last drawn.
    int offset() const;
    // Frames drawn by the display server on a thread's orders (on X, with the real clock), so far.
    qint64 framesDrawnByThread() const;
    // Draws the frame the clock asks for now, if seen.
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
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 now() const { return clock_(); }
    void render();
    void showFrame(qint64 travel);
    void followServer();
    void uploadText();
    bool serverCanDraw();
    QRect areaInWindow() const;
    bool drawOnServer();
    bool handToThread();
    void stopThread();
    bool threadDraws() const;
    void scheduleFrame(int aheadMs = 0, int graceMs = 0);
    void updateSeen();

    QString text_;
    QPixmap rendered_;
    Clock clock_;
    BannerScroll scroll_;
    qint64 shownTravel_ = 0; // the travel of what is on screen
    int frameInterval_ = 50;
    bool seen_ = false;
    QBasicTimer frames_;
    QPointer<WindowVisibility> visibility_;
    std::unique_ptr<ServerSideText> server_;
    bool serverHoldsText_ = false;
    WId serverAskedFor_ = 0; // the window a server text was last asked for
    bool realClock_ = true;
    std::unique_ptr<FrameThread> thread_; // after server_: stops before the text goes
};

} // namespace platform
