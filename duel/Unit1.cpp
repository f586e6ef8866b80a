// TForm1: creation and layout.
#include "duel/Unit1.h"

#include "duel/Cues.h"
#include "duel/Unit2.h"
#include "platform/media/SoundCue.h"

#include <QFont>
#include <QLabel>
#include <QLayout>

namespace {

constexpr int ClientWidth = 509;
constexpr int ClientHeight = 455;

// The panel belongs to its parent. Without autoFillBackground the black palette colour would not
// be painted.
QWidget* makePanel(QWidget* parent, int left, int top)
{
    auto* panel = new QWidget(parent);
    panel->setGeometry(left, top, 225, 82);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::black);
    panel->setPalette(pal);
    panel->setAutoFillBackground(true);
    return panel;
}

// Makes a centred, bold label with an opaque black background, so it hides whatever lies beneath
// its rectangle while visible. The font size is in pixels, to suit the fixed pixel layout.
QLabel* makeLabel(QWidget* parent, int left, int top, int width, int height, const QString& text,
    int fontPixels, const QColor& color)
{
    auto* label = new QLabel(text, parent);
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

} // namespace

// The order matters: the font substitution comes before the labels that ask for that font, the
// controls and menus before the handlers that use them, and FormCreate() last, because it draws on
// finished paint boxes.
TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    // The tally and outcome font is not installed here; the CJK font the set-up installs stands in.
    QFont::insertSubstitution(QStringLiteral("幼圆"), QStringLiteral("WenQuanYi Micro Hei"));
    duel::InitDuelResources();
    for (duel::TDuelCue cue : {duel::TDuelCue::Stop, duel::TDuelCue::Succ, duel::TDuelCue::Fail,
             duel::TDuelCue::Up, duel::TDuelCue::Great})
        platform::preloadCue(duel::CueResource(cue));
    // The default sink plays the path it is given. It is a public member, so it can be replaced
    // after construction.
    CueSink = [](const QString& path) { platform::playCue(path); };

    setWindowTitle(QStringLiteral("双人对战Stackora"));
    // CustomizeWindowHint drops the default title bar buttons, so each wanted one is named; there
    // is no maximize button. Setting flags hides a visible window, so this is done before it is
    // shown.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    BuildControls();
    BuildMenus();
    // Ties the window to its layout's size hint: the fixed client area plus the menu bar. The user
    // cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Made before the timers are connected, because SampleInputs() uses it without a null check.
    // Like Form2, it has this window as parent.
    Input = new platform::input::GameInput(this);
    Form2 = new TForm2(this);
    ConnectTimers();
    ConnectApplicationEvents();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::BuildControls()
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

    // Siblings stack in order of creation, so the bevels lie under the boards made next. The first
    // spans x 7 to 239 around a board spanning 10 to 235.
    new duel::TDuelBevel(client, 7, 4, 232, 439, duel::TDuelBevel::Box);
    new duel::TDuelBevel(client, 268, 4, 232, 439, duel::TDuelBevel::Box);
    PaintBox1 = new duel::TDuelPaintBox(client, 10, 80, 225, 360);
    PaintBox2 = new duel::TDuelPaintBox(client, 272, 80, 225, 360);

    // The header panels lie over the top of the boards.
    const QColor lime(0, 255, 0);
    // A panel covers y 6 to 88 while the boards start at y 80, so it hides their top 8 pixels.
    // Made before the boards, it would lie under them.
    Panel1 = makePanel(client, 10, 6);
    PaintBox3 = new duel::TDuelPaintBox(Panel1, 143, 2, 82, 76);
    Label1 = makeLabel(Panel1, 2, 8, 126, 25, QStringLiteral("won  0"), 24, lime);
    Label2 = makeLabel(Panel1, 2, 42, 126, 25, QStringLiteral("lost  0"), 24, lime);
    new duel::TDuelBevel(Panel1, 136, 0, 2, 82, duel::TDuelBevel::LeftLine);
    new duel::TDuelBevel(Panel1, 2, 36, 126, 2, duel::TDuelBevel::TopLine);

    // Mirrors the first panel: here the preview is on the left and the tallies are on the right.
    Panel2 = makePanel(client, 272, 6);
    PaintBox4 = new duel::TDuelPaintBox(Panel2, 8, 1, 82, 76);
    Label3 = makeLabel(Panel2, 98, 8, 125, 25, QStringLiteral("won  0"), 24, lime);
    Label4 = makeLabel(Panel2, 98, 42, 125, 25, QStringLiteral("lost  0"), 24, lime);
    new duel::TDuelBevel(Panel2, 93, 0, 2, 82, duel::TDuelBevel::LeftLine);
    new duel::TDuelBevel(Panel2, 98, 36, 125, 2, duel::TDuelBevel::TopLine);

    const QColor red(255, 0, 0);
    // Created last so that the words appear above the boards. They start empty and get their text
    // in ShowOutcomeWords().
    Label5 = makeLabel(client, 21, 210, 202, 62, QString(), 59, red);
    Label6 = makeLabel(client, 22, 288, 202, 62, QString(), 59, red);
    Label7 = makeLabel(client, 284, 208, 202, 62, QString(), 59, red);
    Label8 = makeLabel(client, 285, 288, 202, 62, QString(), 59, red);
}

void TForm1::FormCreate()
{
    // Hides the four labels before the window is first shown; their opaque backgrounds would
    // otherwise cover parts of the boards.
    ShowOutcomeWords(false);
    // Before the first match both boards show empty playfields and the previews the panels' black.
    PaintBoard(0);
    PaintBoard(1);
}
