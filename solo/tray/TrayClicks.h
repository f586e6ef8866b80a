#pragma once
// What a click on the tray icon does, decided without a tray: whether the pop-up menu opens,
// which event the owner hears of, and where the menu goes.
#include <QPoint>
#include <QSize>
#include <QSystemTrayIcon>
#include <optional>

namespace solo {

enum class TrayClick { LeftClick, LeftDoubleClick, RightClick, RightDoubleClick };
enum class TrayButton { Left, Right };

// The clicks that open the pop-up menu: a set of these bits.
enum TrayPopupMode : unsigned {
    PopupOnLeftClick = 1,
    PopupOnRightClick = 2,
    PopupOnLeftDoubleClick = 4,
    PopupOnRightDoubleClick = 8,
};

// Where the menu's edge lies against the cursor: its left edge, its right edge, or its middle.
enum class TrayPopupAlign { Left, Right, Centre };

struct TrayReaction {
    bool popup = false;
    enum class Event { MouseDown, DoubleClick } event = Event::MouseDown;
    TrayButton button = TrayButton::Left;
    bool operator==(const TrayReaction&) const = default;
};

// The tray's activation as a click: a right press arrives as Context, a left click as Trigger.
// Other reasons (the middle button) are no click of ours.
std::optional<TrayClick> trayClickFor(QSystemTrayIcon::ActivationReason reason);

// The menu opens when the click's mode is in the set and there is a menu.
TrayReaction trayReactionTo(TrayClick click, unsigned popupModes, bool hasMenu);

// The menu's top left corner for a menu of that size opened at the cursor.
QPoint trayPopupPosition(QPoint cursor, QSize menuSize, TrayPopupAlign align);

} // namespace solo
