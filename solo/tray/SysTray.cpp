/*
 * Wraps a tray icon and routes its clicks. Qt's activation signal is turned into a click by
 * trayClickFor, then iconClicked asks trayReactionTo what follows, opens the menu if told to, and
 * calls one of the two handlers. The icon stays hidden until setActive(true).
 */
#include "solo/tray/SysTray.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace solo {

SysTray::SysTray(QWidget* owner)
    : QObject(owner)
    , owner_(owner)
    , trayIcon_(new QSystemTrayIcon(this))
    , available_([] { return QSystemTrayIcon::isSystemTrayAvailable(); })
{
    trayIcon_->setObjectName(QStringLiteral("SysTrayIcon"));
    setHint(QStringLiteral("SysTray Component."));
    // The signal carries no position, so the cursor is read on arrival. Reasons that map to no
    // click are dropped.
    connect(trayIcon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (const auto click = trayClickFor(reason))
            iconClicked(*click, QCursor::pos());
    });
}

SysTray::~SysTray() = default; // the icon leaves the tray with its QSystemTrayIcon

void SysTray::setActive(bool on)
{
    if (on == active_)
        return;
    active_ = on;
    trayIcon_->setVisible(on);
}

void SysTray::setIcon(const QIcon& icon)
{
    icon_ = icon;
    trayIcon_->setIcon(icon);
}

void SysTray::setHint(const QString& hint)
{
    // Counted in UTF-16 units: a 70-unit hint is cut to 63, or to 62 if unit 63 is a high
    // surrogate.
    qsizetype length = std::min<qsizetype>(hint.size(), HintLength);
    // Never half a character: a cut inside a surrogate pair drops the pair.
    if (length < hint.size() && length > 0 && hint.at(length - 1).isHighSurrogate())
        --length;
    hint_ = hint.left(length);
    trayIcon_->setToolTip(hint_);
}

QMenu* SysTray::popupMenu() const
{
    return popupMenu_;
}

void SysTray::setPopupMenu(QMenu* menu)
{
    // Held by QPointer, not owned: a menu destroyed elsewhere reads as null, and its clicks then
    // open nothing.
    popupMenu_ = menu;
}

void SysTray::iconClicked(TrayClick click, QPoint cursor)
{
    // The null test passed here is what makes popupMenu_ usable below.
    const TrayReaction reaction = trayReactionTo(click, popupMode, popupMenu_ != nullptr);
    if (reaction.popup) {
        bringOwnerForward();
        popupMenu_->popup(trayPopupPosition(cursor, popupMenu_->sizeHint(), popupAlign));
    }
    const auto& handler
        = reaction.event == TrayReaction::Event::MouseDown ? onIconMouseDown : onIconDoubleClick;
    // popup() does not wait for a choice, so the handler runs with the menu already open.
    if (handler) {
        bringOwnerForward();
        handler(reaction.button, cursor);
    }
}

void SysTray::bringOwnerForward()
{
    // A window hidden in the tray stays hidden: only a shown one comes to the front.
    if (owner_ && owner_->isVisible()) {
        owner_->raise();
        owner_->activateWindow();
    }
}

} // namespace solo
