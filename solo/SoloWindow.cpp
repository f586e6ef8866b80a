// The main window: its controls, the first show, colours, size rule and repaint.
#include "solo/SoloWindow.h"

#include "platform/core/AccessibleControl.h"
#include "platform/core/Application.h"
#include "platform/core/Folders.h"
#include "platform/core/MessageBox.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/RatioPicture.h"
#include "platform/keys/VirtualKeys.h"
#include "platform/media/MediaDevice.h"
#include "solo/BufferedPaintBox.h"
#include "solo/GameDrawing.h"
#include "solo/GameTexts.h"
#include "solo/LevelLabel.h"
#include "solo/Pictures.h"
#include "solo/SoloLook.h"
#include "solo/WindowLayout.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <utility>

namespace solo {

namespace {

// XORed with a colour, this inverts the two low bytes and keeps the high one: the default window
// colour 0x000000 gets text in 0x00FFFF.
constexpr TColor InvertRedGreen = 0x00FFFF;
// Flipping the top two bits of each channel moves it by at least 64, so the text differs from any
// background: the default playfield 0x404000 gives 0x8080C0.
constexpr TColor CoverTextXor = 0xC0C0C0;
constexpr int OuterSizeFrameWaitMs = 2000;

QString fromUtf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Sets both pairs of palette roles because labels draw with Window and WindowText, while the text
// edit draws with Base and Text. Without the auto-fill a plain child widget would let its parent
// show through.
void setColors(QWidget* widget, TColor background, TColor text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, platform::toQColor(background));
    palette.setColor(QPalette::Base, platform::toQColor(background));
    palette.setColor(QPalette::WindowText, platform::toQColor(text));
    palette.setColor(QPalette::Text, platform::toQColor(text));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

SoloWindow::SoloWindow(
    SoloGame& game, GameRandom& random, SoloLook& look, const PlayOptions& options, QString programFolder)
    : game_(game)
    , random_(random)
    , look_(look)
    , options_(options)
    , programFolder_(std::move(programFolder))
{
    setObjectName(QStringLiteral("frmGame"));
    gravityTimer_.setObjectName(QStringLiteral("MainTimer"));
    landingTimer_.setObjectName(QStringLiteral("StopTimer"));
    menus_ = buildSoloMenus(*this);
    buildControls();
}

SoloWindow::~SoloWindow() = default;

void SoloWindow::buildControls()
{
    auto* client = new QWidget(this);
    // The client area refuses the focus and the window takes it, so key presses arrive at the
    // window's own keyPressEvent.
    client->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(client);
    setFocusPolicy(Qt::StrongFocus);
    buildLookControls(); // first: the background picture lies behind everything

    gamePanel_ = new QWidget(client);
    gamePanel_->setObjectName(QStringLiteral("PanelBack"));
    gamePanel_->setFixedSize(PanelWidth, PanelHeight);

    paintBox_ = new BufferedPaintBox(gamePanel_, 345, 423, frameClock_);
    paintBox_->setObjectName(QStringLiteral("PaintBox"));
    paintBox_->move(0, 1);
    // The box calls back for its content, so whatever invalidates it ends in a full redraw from
    // the game's current state.
    paintBox_->onPaint = [this] { repaintGamePicture(); };

    scoreLabel_ = new QLabel(gamePanel_);
    scoreLabel_->setObjectName(QStringLiteral("LabelScore"));
    scoreLabel_->move(246, 16);
    // This text is set without touching shownScore_, which stays empty, so the first showScore
    // still writes the label.
    scoreLabel_->setText(fromUtf8(texts::ScorePrefix) + QLatin1Char('0'));
    scoreLabel_->adjustSize();

    messageLabel_ = new QLabel(fromUtf8(texts::DesignMessage), gamePanel_);
    messageLabel_->setObjectName(QStringLiteral("LabelMess"));
    messageLabel_->setGeometry(246, 137, 99, 89);
    messageLabel_->setWordWrap(true);
    messageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    levelLabel_ = new LevelLabel(gamePanel_, frameClock_);
    levelLabel_->setObjectName(QStringLiteral("LabelLevel"));
    levelLabel_->move(281, 234);

    usageLabel_ = new QLabel(fromUtf8(texts::Usage), gamePanel_);
    usageLabel_->setObjectName(QStringLiteral("LabelUsage"));
    usageLabel_->setGeometry(266, 296, 52, 41);
    usageLabel_->setWordWrap(true);
    usageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    duckPicture_ = new QLabel(gamePanel_);
    duckPicture_->setObjectName(QStringLiteral("DuckImage"));
    duckPicture_->setGeometry(270, 199, 32, 32);
    new platform::SharpPicture(duckPicture_, [](qreal ratio) { return duckPicture(ratio); });

    playfieldCover_ = new QPlainTextEdit(gamePanel_);
    playfieldCover_->setObjectName(QStringLiteral("MemoShow"));
    playfieldCover_->setGeometry(24, 24, 201, 347);
    playfieldCover_->setReadOnly(true);
    playfieldCover_->setFrameShape(QFrame::NoFrame);
    // Together with the disabled text interaction this keeps the cover from taking the keyboard
    // away from the game.
    playfieldCover_->setFocusPolicy(Qt::NoFocus);
    playfieldCover_->setLineWrapMode(QPlainTextEdit::NoWrap);
    playfieldCover_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    playfieldCover_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    playfieldCover_->setTextInteractionFlags(Qt::NoTextInteraction);
    playfieldCover_->setPlainText(fromUtf8(texts::MemoText));

    // To a screen reader: what the self-drawn parts are, and what the changing texts say.
    gamePanel_->setAccessibleName(QStringLiteral("游戏面板"));
    platform::describeAccessibly(paintBox_,
        {QAccessible::Canvas, QStringLiteral("游戏区"),
            QStringLiteral("正在下落的方块、落下的方块和下一个方块")});
    scoreLabel_->setAccessibleDescription(QStringLiteral("得分"));
    messageLabel_->setAccessibleDescription(QStringLiteral("提示信息"));
    duckPicture_->setAccessibleName(QStringLiteral("小鸭子"));
    playfieldCover_->setAccessibleName(QStringLiteral("游戏说明"));

    // Each raise puts a widget on top of its siblings, so the labels end up above the paint box
    // that spans the panel, and the cover, raised last, lies above them all.
    for (QWidget* label : {static_cast<QWidget*>(scoreLabel_), static_cast<QWidget*>(messageLabel_),
             static_cast<QWidget*>(usageLabel_), static_cast<QWidget*>(levelLabel_),
             static_cast<QWidget*>(duckPicture_)})
        label->raise();
    playfieldCover_->raise();

    effectsPlayer_ = new platform::MediaDevice(this);
    effectsPlayer_->setObjectName(QStringLiteral("Sound"));
}

void SoloWindow::placeGamePanel()
{
    gamePanel_->move(0, 0);
    setColors(gamePanel_, 0, 0);
    setWindowTitle(fromUtf8(texts::Caption));
}

void SoloWindow::showWelcome()
{
    setMessage(QString());
    levelLabel_->setLevel(game_.level());
    setMessage(fromUtf8(texts::Welcome));
}

void SoloWindow::setWindowedLayout()
{
    resizeOuter(WindowedWidth, WindowedHeight);
    centreOnScreen();
    // Before the first show the frame may still be unknown, so the size just set can be off by the
    // frame. The look keeps the wanted outer size, and resizeOuterOnceFramed applies it again
    // later.
    if (!isVisible())
        look_.askOuterSizeOnceFramed(QSize(WindowedWidth, WindowedHeight));
}

// Takes the size including the frame and asks fitClient for the client area that remains: an outer
// 500 by 400 with a 16 by 39 frame asks for 484 by 361.
void SoloWindow::resizeOuter(int width, int height)
{
    const QSize frame = knownFrame();
    const ClientFit fit
        = fitClient(width - frame.width(), height - frame.height(), frame.width(), frame.height());
    // The minimum first: one left from a frameless guess could hold the window too large.
    setMinimumSize(fit.minWidth, fit.minHeight);
    resize(fit.width, fit.height);
    // Called directly because a resize to the present size sends no event, and a hidden window
    // gets its event only when shown; the panel must be placed in both cases.
    applySizeRule();
}

// The measured difference is zero while the window has no frame, so the look is given the
// measurement and its answer is used instead of the raw value.
QSize SoloWindow::knownFrame()
{
    return look_.knownFrame(frameGeometry().size() - size());
}

void SoloWindow::centreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        // A move places the frame's corner, not the client area's, so the frame has to be counted
        // in for the window to sit in the middle.
        const QSize outer = size() + knownFrame();
        move(desktop.center() - QPoint(outer.width() / 2, outer.height() / 2));
    }
}

// Keeps the client area within the fitted size and the panel in its place. It runs on every
// resize, and callers that change the frame or size may also call it directly.
void SoloWindow::applySizeRule()
{
    if (look_.fullScreen()) {
        // The screen's size, whatever it is: a resize here would end the full-screen state.
        const QRect screenArea = screen() ? screen()->geometry() : QRect(QPoint(), size());
        const PanelPlace place = fullScreenPanel(screenArea.width(), screenArea.height());
        gamePanel_->move(place.left, place.top);
        return;
    }
    const QSize frame = knownFrame();
    const ClientFit fit = fitClient(this->width(), this->height(), frame.width(), frame.height());
    setMinimumSize(fit.minWidth, fit.minHeight);
    // On a visible window this resize comes back here through resizeEvent, so it is made only when
    // the fitted size differs from the present one.
    if (fit.width != this->width() || fit.height != this->height())
        resize(fit.width, fit.height);
    gamePanel_->move(fit.panelLeft, fit.panelTop);
}

void SoloWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    applySizeRule();
    resizeOuterOnceFramed();
}

void SoloWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    paintBox_->invalidate();
    // A spontaneous show comes from the window system, as when a minimised window is restored;
    // colours and board are applied only when the program itself shows the window.
    if (!event->spontaneous())
        applyLookOnShow();
    if (look_.outerSizeWaiting()) {
        // The window manager frames the window some time after it is shown (the frame comes
        // with a move); without a window manager there is no frame and nothing to correct.
        QMetaObject::invokeMethod(this, &SoloWindow::resizeOuterOnceFramed, Qt::QueuedConnection);
        // A request still waiting after two seconds is taken and dropped, so that a frame
        // appearing much later does not undo a size the player has chosen since.
        QTimer::singleShot(OuterSizeFrameWaitMs, this, [this] { look_.takeOuterSizeOnceFramed(); });
    }
}

void SoloWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    resizeOuterOnceFramed();
}

void SoloWindow::resizeOuterOnceFramed()
{
    // Called from resize, move and show alike, since any of them may be the first to see the
    // frame. Equal sizes mean there is no frame yet, and the request goes on waiting.
    if (!look_.outerSizeWaiting() || frameGeometry().size() == size())
        return;
    // Taken before resizing, because the resize and the move below lead back into this method
    // through their events.
    const QSize outer = look_.takeOuterSizeOnceFramed();
    resizeOuter(outer.width(), outer.height());
    centreOnScreen();
}

void SoloWindow::applyLookOnShow()
{
    applyWindowColor(look_.windowColor());
    showCoverColors();
    redrawBoard();
}

void SoloWindow::showCoverColors()
{
    setColors(playfieldCover_, look_.playfieldColor(), look_.playfieldColor() ^ CoverTextXor);
}

void SoloWindow::redrawBoard()
{
    drawBoard(paintBox_->canvas(), look_.blocks(), game_.board());
    // A QRect made from two points includes both corners, while the frame's right and bottom lie
    // just outside it, hence the minus one: 0 to 10 becomes columns 0 to 9.
    paintBox_->showDrawn(QRect(QPoint(PlayfieldFrame.left, PlayfieldFrame.top),
        QPoint(PlayfieldFrame.right - 1, PlayfieldFrame.bottom - 1)));
}

// Labels and panel get the colour through their palettes; the paint box and the level label keep
// it in a background field of their own and need a repaint request afterwards.
void SoloWindow::applyWindowColor(TColor color)
{
    setColors(centralWidget(), color, color ^ InvertRedGreen);
    for (QWidget* label : {messageLabel_, usageLabel_, scoreLabel_})
        setColors(label, color, color ^ InvertRedGreen);
    setColors(gamePanel_, color, color ^ InvertRedGreen);
    paintBox_->background = platform::toQColor(color);
    levelLabel_->background = platform::toQColor(color);
    // The box's pixels outside the playfield and the preview show the window colour too.
    paintBox_->invalidate();
    levelLabel_->update();
}

void SoloWindow::repaintGamePicture()
{
    drawGame(paintBox_->canvas(), look_.blocks(), game_);
}

void SoloWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = platform::vk::fromKeyEvent(*event);
    // Zero means the key has no virtual-key code; the base class then gets the event and can pass
    // it on. Other keys count as handled, auto-repeated presses included.
    if (key == 0) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    handleGameKey(key);
}

void SoloWindow::setMessage(const QString& text)
{
    messageLabel_->setText(text);
}

void SoloWindow::showScore()
{
    // Rebuilt only when it changed: the gravity tick refreshes it a hundred times a second.
    if (shownScore_ == game_.score())
        return;
    shownScore_ = game_.score();
    scoreLabel_->setText(fromUtf8(texts::ScorePrefix) + QString::number(*shownScore_));
    // No layout manages the label, so it must be resized by hand or a longer number, such as 100
    // after 90, would be cut off.
    scoreLabel_->adjustSize();
}

} // namespace solo
