// shell_preview [skin.skn] [--popup] [--help <file.chm>] [--tray]: a window laid out like the
// player's, with the shell's menus, banner control and roles, under a skin, to look at the
// components as a user would (tools/headless-shot.sh takes the picture). Not shipped.
#include "player/shell/AdBanner.h"
#include "player/shell/MenuIcons.h"
#include "player/shell/PlayerMenus.h"

#include "platform/animation/WindowAnimator.h"
#include "platform/banner/ScrollingBanner.h"
#include "platform/core/Application.h"
#include "platform/help/HtmlHelp.h"
#include "platform/skin/SkinEngine.h"
#include "platform/tray/TrayIcon.h"

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {

// The rectangle is relative to the parent, so nested panels are placed from their own frame's
// corner. Without a role the skinRole property is left unset rather than set to an empty string.
QFrame* panel(QWidget* parent, QRect at, const char* role = nullptr)
{
    auto* f = new QFrame(parent);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    f->setGeometry(at);
    if (role)
        f->setProperty("skinRole", QString::fromLatin1(role));
    return f;
}

} // namespace

// The window is built in full first; the options then only queue timers, whose work runs once
// app.exec() starts the event loop. Objects the timers capture by reference are locals of this
// function and live until exec() returns.
int main(int argc, char** argv)
{
    platform::Application app(argc, argv, QStringLiteral("tunedeck"));
    const QStringList args = app.arguments();
    // Skins are loaded before any widget exists, and the window title below reads the resulting
    // name. mid(1) leaves out the program name; if several skins are given they load in order.
    platform::skin::SkinEngine skins;
    for (const QString& a : args.mid(1))
        if (a.endsWith(QLatin1String(".skn")))
            skins.loadSkinFile(a);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vesk-orbiplay 8.0 build 0112 — ") + skins.currentSkinName());
    auto* client = new QWidget;
    // The client area has a fixed size because everything inside is placed by absolute
    // coordinates, with no layout to adapt it.
    client->setFixedSize(487, 537);
    window.setCentralWidget(client);
    player::PlayerMenus menus = player::buildPlayerMenus(window.menuBar(), &window);

    QFrame* top = panel(client, {8, 8, 473, 129});
    QFrame* bannerFrame = panel(top, {176, 8, 281, 33});
    // The banner has the same 281 by 33 size as its frame, so it covers the frame completely.
    auto* banner = new platform::ScrollingBanner(bannerFrame);
    banner->setProperty("skinRole", QStringLiteral("banner"));
    banner->setGeometry(0, 0, 281, 33);
    QFont bannerFont;
    bannerFont.setPixelSize(20);
    banner->setFont(bannerFont);
    banner->setText(QStringLiteral("Morning Steps — tunedeck"));
    QFrame* display = panel(top, {16, 8, 145, 65}, "display");
    auto* time = new QLabel(QStringLiteral("01:42"), display);
    time->setProperty("skinRole", QStringLiteral("time"));
    time->setGeometry(4, 0, 101, 25);
    QFont timeFont;
    timeFont.setPixelSize(23);
    time->setFont(timeFont);
    auto* volume = new QLabel(QStringLiteral("音量:50%"), display);
    volume->setGeometry(40, 32, 97, 25);
    auto* volumeBar = new QScrollBar(Qt::Horizontal, top);
    volumeBar->setGeometry(200, 56, 81, 9);
    // 50 fits the scroll bar's default range of 0 to 99. The label above holds fixed text and does
    // not follow the bar.
    volumeBar->setValue(50);
    auto* balanceBar = new QScrollBar(Qt::Horizontal, top);
    balanceBar->setGeometry(296, 56, 73, 9);
    // The value stays at its default of 0, which this range turns from the left end into the
    // middle.
    balanceBar->setRange(-100, 100);
    QFrame* position = panel(top, {8, 80, 433, 12});
    auto* thumb = new QPushButton(position);
    thumb->setGeometry(120, 1, 25, 9);
    const char* captions[] = {"play", "pause", "stop", "next", "pre"};
    // The step of 48 is one less than the width of 49, so neighbours share a pixel column: play
    // covers 0 to 48, pause starts at 48, and the fifth button starts at 192 and ends at 240.
    for (int i = 0; i < 5; ++i)
        (new QPushButton(QString::fromLatin1(captions[i]), top))->setGeometry(i * 48, 96, 49, 25);
    (new QPushButton(QStringLiteral("隐藏"), top))->setGeometry(256, 96, 41, 25);
    (new QPushButton(QStringLiteral("最小化"), top))->setGeometry(304, 96, 41, 25);
    auto* plain = new QPushButton(QStringLiteral("tag 99"), top);
    plain->setProperty("tag", 99);
    plain->setGeometry(360, 96, 60, 25);
    player::createAgentPlaceholder(top);
    auto* list = new QListWidget(client);
    list->setGeometry(8, 141, 473, 329);
    for (const char* song : {"Morning Steps", "Lantern Waltz", "Tide Clock", "晚风", "Harbour Lights"}) {
        // Passing the list to the constructor appends the item and gives the list ownership of it.
        auto* item = new QListWidgetItem(QString::fromUtf8(song), list);
        // Setting a check state, even unchecked, is what makes Qt draw a check box for the item.
        item->setCheckState(Qt::Unchecked);
    }
    list->setCurrentRow(1);
    auto* ad = new player::AdBanner(client);
    ad->openBanner();
    window.move(40, 30);
    window.show();

    // The tray object exists in every run but is shown only on request. Being declared after
    // window, it is destroyed before it.
    platform::tray::TrayIcon tray(player::menuIcon(player::MenuGlyph::Play), menus.trayPopupMenu);
    if (args.contains(QStringLiteral("--tray"))) {
        tray.show();
        QObject::connect(&tray, &platform::tray::TrayIcon::showRequested, &window, [&] { window.show(); });
        QTimer::singleShot(800, &window, [&] {
            qInfo("tray available: %s", tray.isAvailable() ? "yes" : "no");
            // The outcome is logged because hiding to the tray may be refused, for instance when
            // no tray is available.
            const auto outcome = tray.hideWindow(&window);
            qInfo("hidden to tray: %s", outcome == platform::tray::HideOutcome::HiddenToTray ? "yes" : "no");
        });
    }
    if (args.contains(QStringLiteral("--popup")))
        QTimer::singleShot(500, &window, [&] {
            menus.listPopupMenu->popup(window.mapToGlobal(QPoint(200, 260)));
            // The submenu opens 300 ms later, when its parent menu is on screen and has its
            // geometry. The parent menu is the timer's context, so the call is dropped if that
            // menu is destroyed.
            QTimer::singleShot(300, menus.listPopupMenu, [&] {
                menus.listPopupMenu->setActiveAction(menus.playOrderMenu->menuAction());
                // The top right corner of the entry's rectangle is where a submenu normally opens.
                menus.playOrderMenu->popup(menus.listPopupMenu->mapToGlobal(
                    menus.listPopupMenu->actionGeometry(menus.playOrderMenu->menuAction()).topRight()));
            });
        });
    // --animate: every effect once, hiding and showing, then where the window ended up.
    auto* animator = new platform::animation::WindowAnimator(&window);
    if (args.contains(QStringLiteral("--animate"))) {
        // Counts the finished effects. Even rounds hide and odd rounds show, and round / 2 picks
        // the effect, so rounds 0 to 7 run effects 0 to 3 twice each. Being static, it can be read
        // by the chooser lambdas without a capture.
        static int round = 0;
        const QPoint home = window.pos();
        QObject::connect(
            animator, &platform::animation::WindowAnimator::finished, &window, [&, animator, home] {
                // Logged before round is increased, so the words hide and show describe the effect
                // that has just ended.
                qInfo("effect %d %s: visible %d opacity %.2f masked %d at home %d",
                    int(animator->lastEffect()), round % 2 ? "show" : "hide", window.isVisible(),
                    window.windowOpacity(), !window.mask().isEmpty(), window.pos() == home);
                // After round 0 the counter becomes 1 and effect 0 is shown again; at 2 effect 1
                // hides the window. At 8 nothing more is queued and the chain ends.
                if (++round < 8)
                    QTimer::singleShot(200, &window, [&, animator] {
                        animator->setEffectChooser([] { return platform::animation::allEffects[round / 2]; });
                        round % 2 ? animator->showAnimated() : animator->hideAnimated();
                    });
            });
        // This starts the chain; from here on each finished signal queues the next round.
        QTimer::singleShot(600, &window, [animator] {
            animator->setEffectChooser([] { return platform::animation::allEffects[0]; });
            animator->hideAnimated();
        });
    }
    platform::help::HtmlHelp help;
    // Both -1 for an absent option and 0 for the program name fail the first test, and the second
    // needs a file name after the option. The name is copied into the lambda.
    if (const qsizetype at = args.indexOf(QStringLiteral("--help")); at > 0 && at + 1 < args.size())
        QTimer::singleShot(500, &window, [&, file = args[at + 1]] {
            platform::reportErrors([&] { help.showHelp(&window, file)->move(300, 120); });
        });
    return app.exec();
}
