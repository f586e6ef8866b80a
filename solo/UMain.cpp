// The main window: its controls, start-up, colours, size rule and repaint.
#include "solo/UMain.h"

#include "platform/core/Application.h"
#include "platform/core/Folders.h"
#include "platform/keys/VirtualKeys.h"
#include "platform/media/MediaDevice.h"
#include "platform/menus/MenuCommands.h"
#include "solo/Delay.h"
#include "solo/GameTexts.h"
#include "solo/PaintBox.h"
#include "solo/Pictures.h"
#include "solo/UBoxDraw.h"
#include "solo/USplash.h"
#include "solo/WindowLayout.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <utility>

namespace solo {

namespace {

// XORed with a background to get a contrasting text colour: 0 gives 0x00FFFF.
constexpr TColor InvertRedGreen = 0x00FFFF;
// On the start-up BkColor 0x404000 this gives the memo text 0x8080C0.
constexpr TColor MemoFontXor = 0xC0C0C0;
// How long a requested outer size waits for a window frame before it is dropped.
constexpr int OuterSizeFrameWaitMs = 2000;

QString fromUtf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Sets both role pairs, Window with WindowText and Base with Text, so the same call serves plain
// panels, labels and the text memo.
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

// The order matters: FormCreate disables menu items, moves the panel and shows the window, so
// menus, controls and timer handlers must exist by then. Without a generator in the options, a
// clock-seeded one is made.
TfrmGame::TfrmGame(GameWindowOptions options)
    : random_(options.random ? std::move(options.random) : makeClockSeededRandom())
    , showSplash_(options.showSplash)
{
    BuildMenus();
    BuildControls();
    MainTimer.onTimer = [this] { MainTimerTimer(); };
    StopTimer.onTimer = [this] { StopTimerTimer(); };
    FormCreate();
}

TfrmGame::~TfrmGame() = default;

// The enabled states of these items double as the game's state: gameRunning() reads MenuPause, and
// MenuContinueClick acts only while MenuContinue is enabled. Actions start enabled, so FormCreate
// turns off those that need a game.
void TfrmGame::BuildMenus()
{
    MenuGame = menuBar()->addMenu(QStringLiteral("游戏(&G)"));
    MenuStart = MenuGame->addAction(QStringLiteral("开始游戏(&S)    "));
    MenuStart->setShortcut(QKeySequence(Qt::Key_F3));
    MenuPause = MenuGame->addAction(QStringLiteral("暂停游戏(&P)"));
    MenuPause->setShortcut(QKeySequence(Qt::Key_F1));
    MenuContinue = MenuGame->addAction(QStringLiteral("继续游戏(&C)"));
    MenuContinue->setShortcut(QKeySequence(Qt::Key_F2));
    MenuReplay = MenuGame->addAction(QStringLiteral("重新开始(&R)"));
    MenuGame->addSeparator();
    MenuHighScore = MenuGame->addAction(QStringLiteral("高分(&H)..."));
    MenuGame->addSeparator();
    MenuExit = MenuGame->addAction(QStringLiteral("退出(&X)"));

    connect(MenuStart, &QAction::triggered, this, [this] { MenuStartClick(); });
    connect(MenuPause, &QAction::triggered, this, [this] { MenuPauseClick(); });
    connect(MenuContinue, &QAction::triggered, this, [this] { MenuContinueClick(); });
    connect(MenuReplay, &QAction::triggered, this, [this] { MenuReplayClick(); });
    connect(MenuExit, &QAction::triggered, this, [this] { MenuExitClick(); });
    platform::installMenuShortcuts(this, {MenuGame});
}

// Everything visible sits at fixed pixel positions inside PanelBack, which has a fixed size; when
// the window is resized only the panel moves.
void TfrmGame::BuildControls()
{
    auto* client = new QWidget(this);
    // The client area and the memo refuse focus so that key presses reach the window's own
    // keyPressEvent.
    client->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(client);
    setFocusPolicy(Qt::StrongFocus);

    PanelBack = new QWidget(client);
    PanelBack->setFixedSize(PanelWidth, PanelHeight);

    PaintBox = new TPaintBox(PanelBack, 345, 423, frameClock_);
    PaintBox->move(0, 1);
    // Called for a full repaint; the game's own moves draw on the canvas directly and then show
    // the touched rectangles.
    PaintBox->onPaint = [this] { PaintBoxPaint(); };

    LabelScore = new QLabel(PanelBack);
    LabelScore->move(246, 16);
    // Matches a score of 0, yet shownScore_ starts at -1, so the first ShowScore still writes the
    // label.
    LabelScore->setText(fromUtf8(texts::ScorePrefix) + QLatin1Char('0'));
    LabelScore->adjustSize();

    LabelMess = new QLabel(fromUtf8(texts::DesignMessage), PanelBack);
    LabelMess->setGeometry(246, 137, 99, 89);
    LabelMess->setWordWrap(true);
    LabelMess->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    LabelLevel = new TLevelLabel(PanelBack, frameClock_);
    LabelLevel->move(281, 234);

    LabelUsage = new QLabel(fromUtf8(texts::Usage), PanelBack);
    LabelUsage->setGeometry(266, 296, 52, 41);
    LabelUsage->setWordWrap(true);
    LabelUsage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    DuckImage = new QLabel(PanelBack);
    DuckImage->setGeometry(270, 199, 32, 32);
    DuckImage->setPixmap(QPixmap::fromImage(DuckPicture()));

    // Lies over the playfield: shown at start-up and while paused, hidden when play starts or
    // resumes.
    MemoShow = new QPlainTextEdit(PanelBack);
    MemoShow->setGeometry(24, 24, 201, 347);
    MemoShow->setReadOnly(true);
    MemoShow->setFrameShape(QFrame::NoFrame);
    MemoShow->setFocusPolicy(Qt::NoFocus);
    MemoShow->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoShow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoShow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoShow->setTextInteractionFlags(Qt::NoTextInteraction);
    MemoShow->setPlainText(fromUtf8(texts::MemoText));

    // The casts give the list a single element type, which mixed label classes would not.
    for (QWidget* label : {static_cast<QWidget*>(LabelScore), static_cast<QWidget*>(LabelMess),
             static_cast<QWidget*>(LabelUsage), static_cast<QWidget*>(LabelLevel),
             static_cast<QWidget*>(DuckImage)})
        label->raise();
    // Raised last, so that it covers the paint box and everything else it overlaps.
    MemoShow->raise();

    Sound = new platform::MediaDevice(this);

    // The block picture: style 1 at every start, in picture mode.
    Look.ImgBlock = BlockPictureStyle1();
    Look.UseImageBlock = true;
}

// Prepares the window while it is hidden and shows it in the last step. That show() leads through
// showEvent to FormShow, which uses BkColor and WindowColor, so both must be set in an earlier
// step. The splash is a local shared by the first and last steps.
void TfrmGame::FormCreate()
{
    std::unique_ptr<TSplashForm> splash;
    platform::runSteps({
        [&] {
            hide();
            if (showSplash_) {
                splash = std::make_unique<TSplashForm>();
                splash->show();
                Delay(400);
            }
        },
        [&] {
            // The settings file is not read yet: its defaults hold.
            BkColor = 0x404000;
            WindowColor = 0;
            // Runs while the window is hidden, so the size is also remembered for a second try
            // once there is a frame.
            SetWindowedLayout();
        },
        [&] {
            // No game exists yet; StartGame enables replay and pause.
            MenuReplay->setEnabled(false);
            MenuPause->setEnabled(false);
            MenuContinue->setEnabled(false);
        },
        [&] {
            PanelBack->move(0, 0);
            // Black on black holds only until ApplyWindowColor recolours the panel on show.
            setColors(PanelBack, 0, 0);
            setWindowTitle(fromUtf8(texts::Caption));
        },
        [&] {
            // Closing needs no question until StartGame clears this.
            NoExitConfirm = true;
            Level = 1;
            // The preview is painted before the first game, so it needs a shape already; StartGame
            // draws a new one.
            NextShape = RandomShape(*random_);
        },
        [&] {
            SetMessage(QString());
            LabelLevel->setLevel(Level);
            SetMessage(fromUtf8(texts::Welcome));
        },
        [&] { ProgramDir = platform::programFolder(); },
        [&] {
            if (splash)
                splash->hide();
            splash.reset();
            show();
        },
    });
}

// Centring follows resizing because it uses the final outer size. A window not yet visible may
// have no frame, so the size is kept for ResizeOuterOnceFramed.
void TfrmGame::SetWindowedLayout()
{
    ResizeOuter(WindowedWidth, WindowedHeight);
    CentreOnScreen();
    if (!isVisible())
        outerSizeAfterShow_ = QSize(WindowedWidth, WindowedHeight);
}

void TfrmGame::ResizeOuter(int width, int height)
{
    // Outer size less client size, zero before the window is framed. A frame 16 pixels wide leaves
    // a client 16 narrower than the width asked for.
    const QSize frame = frameGeometry().size() - size();
    const ClientFit fit
        = FitClient(width - frame.width(), height - frame.height(), frame.width(), frame.height());
    // The minimum first: one left from a frameless guess could hold the window too large.
    setMinimumSize(fit.minWidth, fit.minHeight);
    resize(fit.width, fit.height);
    // Called directly because Qt sends no resize event when the size is unchanged, and puts it off
    // while the window is hidden.
    FormResize();
}

void TfrmGame::CentreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        // move() places the frame's corner, hence the frame size. A 1920 x 1080 desktop at the
        // origin has its centre at (959, 539), so a 400 x 500 window goes to (759, 289).
        move(desktop.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

void TfrmGame::FormResize()
{
    const QSize frame = frameGeometry().size() - size();
    const ClientFit fit = FitClient(this->width(), this->height(), frame.width(), frame.height());
    setMinimumSize(fit.minWidth, fit.minHeight);
    // resize() leads back here through resizeEvent. Resizing only on a difference ends that loop
    // once FitClient accepts the size.
    if (fit.width != this->width() || fit.height != this->height())
        resize(fit.width, fit.height);
    PanelBack->move(fit.panelLeft, fit.panelTop);
}

void TfrmGame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
    ResizeOuterOnceFramed();
}

void TfrmGame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    PaintBox->invalidate();
    // Spontaneous show events come from the window system, such as a restore from minimised, and
    // skip the set-up.
    if (!event->spontaneous())
        FormShow();
    if (outerSizeAfterShow_.isValid()) {
        // The window manager frames the window some time after it is shown (the frame comes
        // with a move); without a window manager there is no frame and nothing to correct.
        QMetaObject::invokeMethod(this, &TfrmGame::ResizeOuterOnceFramed, Qt::QueuedConnection);
        // Drops the request if no frame came in time, so that a much later move or resize by the
        // player does not snap the window back.
        QTimer::singleShot(OuterSizeFrameWaitMs, this, [this] { outerSizeAfterShow_ = QSize(); });
    }
}

void TfrmGame::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    ResizeOuterOnceFramed();
}

void TfrmGame::ResizeOuterOnceFramed()
{
    if (!outerSizeAfterShow_.isValid() || frameGeometry().size() == size())
        return;
    // Cleared before resizing, because the resize and move below raise events that call this
    // method again; a second pass must find nothing pending.
    const QSize outer = std::exchange(outerSizeAfterShow_, QSize());
    ResizeOuter(outer.width(), outer.height());
    CentreOnScreen();
}

void TfrmGame::FormShow()
{
    ApplyWindowColor(WindowColor);
    setColors(MemoShow, BkColor, BkColor ^ MemoFontXor);
    DrawBoard(PaintBox->canvas());
    // QRect built from two points includes both, while PlayfieldFrame excludes its right and
    // bottom, hence the -1: right 226 becomes 225.
    PaintBox->showDrawn(QRect(QPoint(PlayfieldFrame.left, PlayfieldFrame.top),
        QPoint(PlayfieldFrame.right - 1, PlayfieldFrame.bottom - 1)));
}

// The colour is kept in several places that must agree: the window's field, Look for the preview
// box, the palettes, and the backgrounds of the two custom-painted controls.
void TfrmGame::ApplyWindowColor(TColor color)
{
    WindowColor = color;
    Look.WindowColor = color;
    setColors(centralWidget(), color, color ^ InvertRedGreen);
    for (QWidget* label : {LabelMess, LabelUsage, LabelScore})
        setColors(label, color, color ^ InvertRedGreen);
    setColors(PanelBack, color, color ^ InvertRedGreen);
    PaintBox->background = platform::toQColor(color);
    LabelLevel->background = platform::toQColor(color);
}

void TfrmGame::PaintBoxPaint()
{
    platform::Canvas& canvas = PaintBox->canvas();
    // The board goes first because it fills the whole field; the falling piece is not in Board and
    // has to be painted over it.
    DrawBoard(canvas);
    DrawNextShape(canvas);
    MovePiece(canvas, PieceX, PieceY, Piece);
}

void TfrmGame::keyPressEvent(QKeyEvent* event)
{
    const int key = platform::vk::fromKeyEvent(*event);
    // Zero means the key has no virtual key code, so Qt's default handling gets it.
    if (key == 0) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    FormKeyDown(key);
}

// GameOver reads this label back for its dialog, so the text is more than decoration.
void TfrmGame::SetMessage(const QString& text)
{
    LabelMess->setText(text);
}

void TfrmGame::ShowScore()
{
    // Rebuilt only when it changed: the gravity tick refreshes it a thousand times a second.
    if (Score == shownScore_)
        return;
    shownScore_ = Score;
    LabelScore->setText(fromUtf8(texts::ScorePrefix) + QString::number(Score));
    // The label is positioned by hand, so it has to be widened as the score gains digits.
    LabelScore->adjustSize();
}

} // namespace solo
