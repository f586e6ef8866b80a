// DuelWindow: creation and layout.
#include "duel/DuelWindow.h"

#include "duel/Cues.h"
#include "duel/KeyHelpWindow.h"
#include "platform/core/AccessibleControl.h"
#include "platform/media/SoundCue.h"

#include <QFont>
#include <QLabel>
#include <QLayout>

namespace {

constexpr int ClientWidth = 509;
constexpr int ClientHeight = 455;

// A plain child widget does not paint its own background, so the black needs both the palette
// entry and the auto fill. The parent owns the panel.
QWidget* makePanel(QWidget* parent, const char* name, int left, int top)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(left, top, 225, 82);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::black);
    panel->setPalette(pal);
    panel->setAutoFillBackground(true);
    return panel;
}

// The label fills its whole rectangle with black, even with an empty text, so it covers whatever
// lies beneath it for as long as it is visible. The size is in pixels, to fit the fixed layout.
QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
    const QString& text, int fontPixels, const QColor& color)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(left, top, width, height);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font(QStringLiteral("幼圆"));
    font.setBold(true);
    font.setPixelSize(fontPixels);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setAutoFillBackground(true);
    return label;
}

duel::DuelPaintBox* makePaintBox(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* box = new duel::DuelPaintBox(parent, left, top, width, height);
    box->setObjectName(QLatin1String(name));
    return box;
}

void makeBevel(
    QWidget* parent, const char* name, int left, int top, int width, int height, duel::DuelBevel::Shape shape)
{
    auto* bevel = new duel::DuelBevel(parent, left, top, width, height, shape);
    bevel->setObjectName(QLatin1String(name));
}

} // namespace

DuelWindow::DuelWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    // The tally and outcome font is not installed here; the CJK font the set-up installs stands in.
    QFont::insertSubstitution(QStringLiteral("幼圆"), QStringLiteral("WenQuanYi Micro Hei"));
    duel::initDuelResources();
    // The cues are listed by hand: a new DuelCue is not preloaded until it is added here.
    for (duel::DuelCue cue : {duel::DuelCue::Landing, duel::DuelCue::RowRemoved, duel::DuelCue::GarbageSent,
             duel::DuelCue::FourRowsSent, duel::DuelCue::Outcome})
        platform::preloadCue(duel::cueResource(cue));
    // The default sink plays the sound. It can be replaced from outside without touching the sound
    // switch, which playCue() checks first.
    cueSink = [](const QString& path) { platform::playCue(path); };

    setWindowTitle(QStringLiteral("双人对战Stackora"));
    // With CustomizeWindowHint the title bar gets only the buttons listed, so there is no maximise
    // button for this fixed-size window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The controls come first: the calls at the end of this constructor use the pointers in
    // sideControls, which are null until buildControls() has run.
    buildControls();
    buildMenus();
    // The window takes its size from its contents, the fixed client area and the menu bar, and the
    // user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    gameInput = new platform::input::GameInput(this);
    keyHelp = new KeyHelpWindow(this);
    connectTimers();
    followApplicationState();

    // No outcome is shown yet, so this hides the four outcome labels. Left visible, their black
    // rectangles would cover parts of the boards.
    showOutcomeWords();
    showTallies(); // the texts as made, and their names
    // Before the first match both boards show empty playfields and the previews the panels' black.
    paintBoard(0);
    paintBoard(1);
}

DuelWindow::~DuelWindow() = default;

// Siblings stack in the order they are made, later ones on top, so the order here matters: frames,
// boards, header panels, then the outcome labels. Positions are fixed pixels relative to the
// direct parent, which for the previews and tallies is the header panel.
void DuelWindow::buildControls()
{
    auto* client = new QWidget(this);
    client->setFixedSize(ClientWidth, ClientHeight);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, QColor(128, 0, 128));
    client->setPalette(pal);
    client->setAutoFillBackground(true);
    // The client area holds the keyboard focus, so the menu bar has somewhere to return it to.
    client->setFocusPolicy(Qt::ClickFocus);
    setCentralWidget(client);
    client->setFocus();

    makeBevel(client, "Bevel1", 7, 4, 232, 439, duel::DuelBevel::Box);
    makeBevel(client, "Bevel2", 268, 4, 232, 439, duel::DuelBevel::Box);
    SideControls& one = sideControls[0];
    SideControls& two = sideControls[1];
    // 225 by 360 pixels hold 15 columns and 24 rows of 15-pixel cells, so a change of CellPixels
    // needs new sizes here too.
    one.board = makePaintBox(client, "PaintBox1", 10, 80, 225, 360);
    two.board = makePaintBox(client, "PaintBox2", 272, 80, 225, 360);

    // The header panels lie over the top of the boards.
    const QColor lime(0, 255, 0);
    // The panel covers 6 to 88 from the top and the board starts at 80, so the board's first 8
    // pixels are hidden.
    one.header = makePanel(client, "Panel1", 10, 6);
    // Five cells of 15 pixels take 75 of the 82 by 76. The box ends at 143 + 82 = 225, the panel's
    // right edge.
    one.preview = makePaintBox(one.header, "PaintBox3", 143, 2, 82, 76);
    one.wonLabel = makeLabel(one.header, "Label1", 2, 8, 126, 25, QStringLiteral("won  0"), 24, lime);
    one.lostLabel = makeLabel(one.header, "Label2", 2, 42, 126, 25, QStringLiteral("lost  0"), 24, lime);
    // Two pixels wide because a line bevel paints a dark and a light column side by side.
    makeBevel(one.header, "Bevel3", 136, 0, 2, 82, duel::DuelBevel::LeftLine);
    makeBevel(one.header, "Bevel5", 2, 36, 126, 2, duel::DuelBevel::TopLine);

    // The second header has its parts the other way round: preview on the left, tallies on the
    // right.
    two.header = makePanel(client, "Panel2", 272, 6);
    two.preview = makePaintBox(two.header, "PaintBox4", 8, 1, 82, 76);
    two.wonLabel = makeLabel(two.header, "Label3", 98, 8, 125, 25, QStringLiteral("won  0"), 24, lime);
    two.lostLabel = makeLabel(two.header, "Label4", 98, 42, 125, 25, QStringLiteral("lost  0"), 24, lime);
    makeBevel(two.header, "Bevel4", 93, 0, 2, 82, duel::DuelBevel::LeftLine);
    makeBevel(two.header, "Bevel6", 98, 36, 125, 2, duel::DuelBevel::TopLine);

    const QColor red(255, 0, 0);
    // These belong to the client area and are made after the boards, so they appear over them. The
    // first of the pair takes the side's first outcome word, the second the next.
    one.outcomeLabels = {makeLabel(client, "Label5", 21, 210, 202, 62, QString(), 59, red),
        makeLabel(client, "Label6", 22, 288, 202, 62, QString(), 59, red)};
    two.outcomeLabels = {makeLabel(client, "Label7", 284, 208, 202, 62, QString(), 59, red),
        makeLabel(client, "Label8", 285, 288, 202, 62, QString(), 59, red)};

    // To a screen reader each side's parts say whose they are; the bevels only draw lines.
    const QString players[] = {QStringLiteral("玩家一"), QStringLiteral("玩家二")};
    for (std::size_t side = 0; side < 2; ++side) {
        const SideControls& controls = sideControls[side];
        controls.header->setAccessibleName(players[side]);
        // The paint boxes get a role as well as a name, since their content is only pixels to a
        // screen reader.
        platform::describeAccessibly(
            controls.board, {QAccessible::Canvas, players[side] + QStringLiteral("的游戏区")});
        platform::describeAccessibly(
            controls.preview, {QAccessible::Graphic, players[side] + QStringLiteral("的下一个方块")});
    }
}
