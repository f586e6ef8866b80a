// PlayerWindow: construction and the window's own events.
#include "player/PlayerWindow.h"

#include "player/Panels.h"
#include "player/shell/AdBanner.h"
#include "player/shell/WindowCollapse.h"

#include "platform/core/AccessibleControl.h"
#include "platform/core/Application.h"
#include "platform/menus/MenuCommands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace player {

PlayerWindow::PlayerWindow(ListBox& names, const PositionBar& bar, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    buildControls(names, bar);
    menus = buildPlayerMenus(menuBar(), this);
    connect(positionThumb, &QPushButton::clicked, this, [] { QApplication::beep(); });
    connect(collapseButton, &QPushButton::clicked, this, [this] { toggleCollapsed(); });
    platform::installMenuShortcuts(this, menus.topLevelMenus());
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    move(316, 107);
}

PlayerWindow::~PlayerWindow() = default;

void PlayerWindow::showPlayTime(const QString& text)
{
    if (text != playTimeLabel->text())
        playTimeLabel->setText(text);
}

void PlayerWindow::moveThumb(int left)
{
    if (left == positionThumb->x())
        return;
    const int before = thumbPercent();
    positionThumb->move(left, positionThumb->y());
    // A screen reader hears of a move only when the value it reads changes.
    if (const int after = thumbPercent(); after != before)
        platform::announceValueChange(positionPanel, after);
}

int PlayerWindow::thumbPercent() const
{
    if (thumbTravel_ <= 0)
        return 0;
    return std::clamp(int(std::lround(100.0 * positionThumb->x() / thumbTravel_)), 0, 100);
}

void PlayerWindow::toggleCollapsed()
{
    // The frame and the menu bar keep their heights; the client area takes the difference.
    const int outer = frameGeometry().height();
    QWidget* client = centralWidget();
    client->setFixedHeight(clientHeightFor(nextOuterHeight(outer), outer, client->height()));
    layout()->activate();
}

void PlayerWindow::changeEvent(QEvent* event)
{
    // The banner control's property 21: its tips rest while nobody can see the window.
    if (event->type() == QEvent::WindowStateChange && adBanner)
        adBanner->setRotationProperty(isMinimized() || !isVisible() ? 0 : 1);
    QMainWindow::changeEvent(event);
}

void PlayerWindow::closeEvent(QCloseEvent* event)
{
    // A close step that fails keeps the window open, with the lists as they are.
    bool closed = false;
    platform::reportErrors([&] {
        if (onClose)
            onClose();
        closed = true;
    });
    event->setAccepted(closed);
}

void PlayerWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // The pop-up is the client area's; the menu bar has none.
    if (!centralWidget()->geometry().contains(event->pos())) {
        event->ignore();
        return;
    }
    menus.listPopupMenu->popup(event->globalPos());
}

void PlayerWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void PlayerWindow::dropEvent(QDropEvent* event)
{
    // Taking the drop: an item that names no local file has no path to read and is left out.
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    platform::reportErrors([&] {
        if (onFilesDropped)
            onFilesDropped(paths);
    });
}

} // namespace player
