// The main window's controls and menus, at their design places.
#include "player/CheckListView.h"
#include "player/Fonts.h"
#include "player/Panels.h"
#include "player/Unit1.h"

#include "platform/banner/ScrollingBanner.h"
#include "platform/gdi/Color.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace player {

namespace {

const QColor kSilver(192, 192, 192);
const QColor kLime(0, 255, 0);
const QColor kLight3D(227, 227, 227); // the classic light 3-D colour
const QColor kScrollBarColour(200, 200, 200); // the classic scroll-bar colour

// Changes one role in a copy of the widget's palette and sets the copy back, so calls add up: a
// second call keeps the role the first one set.
void setColours(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

// The parent owns the button. Left and top are relative to that parent, so a button made on
// Panel1's client area moves with it.
QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(left, top, width, height);
    return b;
}

// The frame is drawn inside the given size, and children are not kept clear of it: a child as
// large as the panel, like the banner, covers the raised edge.
QFrame* plainPanel(QWidget* parent, int left, int top, int width, int height)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(left, top, width, height);
    return panel;
}

// The range must hold 0, the starting value. Both ranges used here do: 0..100 for volume and
// -100..100 for balance.
QScrollBar* horizontalBar(QWidget* parent, int left, int top, int width, int height, int min, int max)
{
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setGeometry(left, top, width, height);
    bar->setRange(min, max);
    bar->setValue(0);
    bar->setContextMenuPolicy(Qt::NoContextMenu); // the window's pop-up menu, as elsewhere
    return bar;
}

// Draws the icon in code, so no image file is needed: a dark disc with a lime ring, then a note
// built from an ellipse and two rectangles. A pixmap needs the application object to exist first.
QIcon programIcon()
{
    QPixmap pixmap(32, 32);
    // A new pixmap's content is undefined, so it is cleared before painting; otherwise the corners
    // outside the disc could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(20, 20, 20));
    painter.setPen(QPen(kLime, 2));
    painter.drawEllipse(2, 2, 28, 28);
    painter.setBrush(kLime);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(9, 18, 8, 6);
    painter.drawRect(15, 8, 2, 13);
    painter.drawRect(15, 8, 8, 3);
    return QIcon(pixmap);
}

} // namespace

// Builds the widgets with fixed coordinates, parents before children. The order of creation
// matters: a later sibling lies above an earlier one, which is what puts BitBtn1 under Panel1 and
// Button1 under the list. Swapping them would bring the buttons into view.
void TForm1::buildControls()
{
    setWindowTitle(QStringLiteral("Vesk-orbiplay 8.0 build 0112"));
    setWindowIcon(programIcon());
    // A fixed single border with only the system menu and the close box, above other windows.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    auto* client = new QWidget(this);
    // The children are placed by hand, with no layout to move them, so the client area is held at
    // one size. Panel1 and the list both end at x = 8 + 473 = 481, which leaves 6 pixels at the
    // right.
    client->setFixedSize(487, 537);
    setCentralWidget(client);

    // Under the top panel and under the list: reachable only by keyboard focus.
    BitBtn1 = button(client, QStringLiteral("BitBtn1"), 16, 16, 75, 25);

    Panel1 = new BorderPanel(client);
    Panel1->setGeometry(8, 8, 473, 129);
    QWidget* top = Panel1->client();

    Panel2 = plainPanel(top, 176, 8, 281, 33);
    SecretPanel1 = new platform::ScrollingBanner(Panel2);
    SecretPanel1->setGeometry(0, 0, 281, 33);
    setColours(SecretPanel1, QPalette::Window, Qt::black);
    setColours(SecretPanel1, QPalette::WindowText, kSilver);
    SecretPanel1->setFont(fontWithCellHeight(displayFaces(), 20));
    SecretPanel1->setText(kBannerInitialText);

    Panel3 = plainPanel(top, 16, 8, 145, 65);
    // Without this the panel would not paint its own Window colour and its parent's background
    // would show through.
    Panel3->setAutoFillBackground(true);
    setColours(Panel3, QPalette::Window, kLight3D);
    Label1 = new QLabel(QStringLiteral("00:00"), Panel3);
    Label1->setGeometry(4, 0, 101, 25);
    QFont timeFont;
    timeFont.setFamilies(displayFaces());
    // This sets the font's pixel size itself, while Label2 and the banner ask for a cell height,
    // so the numbers are not interchangeable.
    timeFont.setPixelSize(23);
    Label1->setFont(timeFont);
    setColours(Label1, QPalette::WindowText, kScrollBarColour);
    Label2 = new QLabel(QStringLiteral("音量:50%"), Panel3);
    Label2->setGeometry(40, 32, 97, 25);
    Label2->setFont(fontWithCellHeight({QStringLiteral("宋体"), QStringLiteral("SimSun")}, 15));
    setColours(Label2, QPalette::WindowText, kSilver);

    // The change handlers use these values directly as percentages. A wider range would break the
    // packing of the volume words, and a balance beyond 100 either way would give a negative
    // level.
    ScrollBarVolume = horizontalBar(top, 200, 56, 81, 9, 0, 100);
    ScrollBarBalance = horizontalBar(top, 296, 56, 73, 9, -100, 100);

    Panel4 = new BorderPanel(top);
    // Panel and thumb take their widths from bar_, the same record that thumbTick and seekAt work
    // with. Changing a width here alone would make the drawn bar disagree with the computed
    // positions.
    Panel4->setGeometry(8, 80, bar_.panelWidth, 12);
    qavr = new SolidButton(Panel4->client());
    qavr->setGeometry(0, 0, bar_.thumbWidth, 9);
    // Keeps keyboard focus where it was when the thumb is clicked.
    qavr->setFocusPolicy(Qt::NoFocus);

    // The buttons are 49 wide but stand 48 apart, so neighbours overlap by one pixel: the first
    // covers x 0..48 and the second starts at 48.
    Button4 = button(top, QStringLiteral("play"), 0, 96, 49, 25);
    Button5 = button(top, QStringLiteral("pause"), 48, 96, 49, 25);
    Button6 = button(top, QStringLiteral("stop"), 96, 96, 49, 25);
    Button7 = button(top, QStringLiteral("next"), 144, 96, 49, 25);
    Button8 = button(top, QStringLiteral("pre"), 192, 96, 49, 25);

    Button1 = button(client, QStringLiteral("Button1"), 16, 200, 75, 25);
    // The view is built on playlist_.checkshow, the same list that addFiles fills, so entries need
    // no second copy here.
    checkshow = new CheckListView(playlist_.checkshow, client);
    checkshow->setGeometry(8, 141, 473, 337);
    QPalette listColours = checkshow->palette();
    listColours.setColor(QPalette::Base, Qt::black);
    listColours.setColor(QPalette::Text, kLime);
    checkshow->setPalette(listColours);
    // The focus chain is BitBtn1, the list, Button1. It is set once all three exist, and it is how
    // the two covered buttons are reached.
    setTabOrder(BitBtn1, checkshow);
    setTabOrder(checkshow, Button1);

    setAcceptDrops(false); // until the creation step that registers the drop target
}

// Creates the actions and keeps them in members so that handlers can be attached elsewhere. The
// menu bar and the pop-up have separate actions for the same commands, so a change such as
// disabling one does not affect its twin.
void TForm1::buildMenus()
{
    N1 = menuBar()->addMenu(QStringLiteral("文件"));
    N2 = N1->addAction(QStringLiteral("载入文件(&O)"));
    N2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    N1->addSeparator(); // N34
    N3 = N1->addAction(QStringLiteral("打开文件"));
    N4 = N1->addMenu(QStringLiteral("控制(&W)"));
    N5 = N4->addAction(QStringLiteral("下一首"));
    N6 = N4->addAction(QStringLiteral("上一首"));
    N4->addSeparator(); // N37
    N7 = N4->addAction(QStringLiteral("播放"));
    N8 = N4->addAction(QStringLiteral("停止"));
    N9 = N4->addAction(QStringLiteral("暂停"));

    // Parented to the window, which deletes it, but not added to the menu bar.
    PopupMenu1 = new QMenu(this);
    N10 = PopupMenu1->addAction(QStringLiteral("添加"));
    N11 = PopupMenu1->addAction(QStringLiteral("清空列表"));
    PopupMenu1->addSeparator(); // N38
    N12 = PopupMenu1->addAction(QStringLiteral("删除"));
    N13 = PopupMenu1->addMenu(QStringLiteral("控制"));
    N14 = N13->addAction(QStringLiteral("播放"));
    N15 = N13->addAction(QStringLiteral("暂停"));
    N16 = N13->addAction(QStringLiteral("停止"));
    N17 = PopupMenu1->addMenu(QStringLiteral("播放顺序"));
    N18 = N17->addAction(QStringLiteral("下一首"));
    N19 = N17->addAction(QStringLiteral("上一首"));
    N33 = PopupMenu1->addAction(QStringLiteral("循环播放"));
    // Starts unchecked. N33Click reads this mark to choose which of Timer1 and Timer6 runs.
    N33->setCheckable(true);
}

} // namespace player
