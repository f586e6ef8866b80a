/*
 * Pure decisions behind a tray click: which click an activation means, what it sets off, and where
 * the menu goes. They keep no state, so the results depend on the arguments alone.
 */
#include "solo/tray/TrayClicks.h"

namespace solo {

std::optional<TrayClick> trayClickFor(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return TrayClick::LeftClick;
    case QSystemTrayIcon::DoubleClick:
        return TrayClick::LeftDoubleClick;
    case QSystemTrayIcon::Context:
        return TrayClick::RightClick;
    case QSystemTrayIcon::Unknown:
    case QSystemTrayIcon::MiddleClick:
        break;
    }
    return std::nullopt;
}

TrayReaction trayReactionTo(TrayClick click, unsigned popupModes, bool hasMenu)
{
    using Event = TrayReaction::Event;
    struct Row {
        TrayPopupMode mode;
        Event event;
        TrayButton button;
    };
    // Indexed by the click's value, so the rows must keep the order of TrayClick.
    static constexpr Row rows[] = {
        {PopupOnLeftClick, Event::MouseDown, TrayButton::Left}, // LeftClick
        {PopupOnLeftDoubleClick, Event::DoubleClick, TrayButton::Left}, // LeftDoubleClick
        {PopupOnRightClick, Event::MouseDown, TrayButton::Right}, // RightClick
        {PopupOnRightDoubleClick, Event::DoubleClick, TrayButton::Right}, // RightDoubleClick
    };
    const Row& row = rows[int(click)];
    // With modes 2, a RightClick gives 2 & 2 and opens the menu; a LeftClick gives 2 & 1 = 0, yet
    // its MouseDown is still reported.
    return {hasMenu && (popupModes & row.mode) != 0, row.event, row.button};
}

QPoint trayPopupPosition(QPoint cursor, QSize menuSize, TrayPopupAlign align)
{
    // For a cursor at x 500 and a menu 120 wide, the left corner is at 500 for Left, 380 for Right
    // and 440 for Centre.
    switch (align) {
    case TrayPopupAlign::Left:
        break;
    case TrayPopupAlign::Right:
        return {cursor.x() - menuSize.width(), cursor.y()};
    case TrayPopupAlign::Centre:
        return {cursor.x() - menuSize.width() / 2, cursor.y()};
    }
    return cursor;
}

} // namespace solo
