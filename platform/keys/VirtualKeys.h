#pragma once
// Windows virtual-key codes, the codes settings files keep and key handlers compare.
class QKeyEvent;

namespace platform::vk {

enum : int {
    Back = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Shift = 16,
    Control = 17,
    Menu = 18,
    Pause = 19,
    Capital = 20,
    Escape = 27,
    Space = 32,
    Prior = 33,
    Next = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    Key0 = 48,
    Key9 = 57,
    KeyA = 65,
    KeyZ = 90,
    Numpad0 = 96,
    Numpad1,
    Numpad2,
    Numpad3,
    Numpad4,
    Numpad5,
    Numpad6,
    Numpad7,
    Numpad8,
    Numpad9,
    Multiply = 106,
    Add = 107,
    Separator = 108,
    Subtract = 109,
    Decimal = 110,
    Divide = 111,
    F1 = 112,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    NumLock = 144,
    Scroll = 145,
};

// The virtual-key code of a key event, 0 when it has none. Keypad keys map by their physical
// key whatever the Num Lock state (keypad 8 is Numpad8 even when it sends Up).
int fromKeyEvent(const QKeyEvent& event);

// The same mapping from a Qt key code and whether the key is on the keypad.
int fromQtKey(int qtKey, bool keypad);

} // namespace platform::vk
