/*
 * Translates Qt key codes into Windows virtual-key codes. A key event is reduced to its Qt code
 * and keypad flag; keypad keys try their own table first and fall back to the main one, and 0
 * means that neither knows the key. The tables are stateless, so a press and a release map alike
 * only if Qt reports the same code and flag, or codes that share an entry.
 */
#include "platform/keys/VirtualKeys.h"

#include <QKeyEvent>

namespace platform::vk {

namespace {

// Keypad keys without Num Lock send navigation keys; the physical key is what settings mean.
int keypadKey(int qtKey)
{
    // Both Num Lock states must end at the same code: with it on, keypad 8 sends Key_8 and gives
    // 96 + 8 = 104; with it off, it sends Key_Up and gives Numpad8, also 104.
    switch (qtKey) {
    case Qt::Key_Insert:
        return Numpad0;
    case Qt::Key_End:
        return Numpad1;
    case Qt::Key_Down:
        return Numpad2;
    case Qt::Key_PageDown:
        return Numpad3;
    case Qt::Key_Left:
        return Numpad4;
    case Qt::Key_Clear:
        return Numpad5;
    case Qt::Key_Right:
        return Numpad6;
    case Qt::Key_Home:
        return Numpad7;
    case Qt::Key_Up:
        return Numpad8;
    case Qt::Key_PageUp:
        return Numpad9;
    case Qt::Key_Asterisk:
        return Multiply;
    case Qt::Key_Plus:
        return Add;
    case Qt::Key_Minus:
        return Subtract;
    // The decimal key sends a period or a comma depending on the layout, and Delete without Num
    // Lock.
    case Qt::Key_Period:
    case Qt::Key_Comma:
    case Qt::Key_Delete:
        return Decimal;
    case Qt::Key_Slash:
        return Divide;
    // Windows has no separate virtual key for the keypad's Enter, so it shares Return.
    case Qt::Key_Enter:
    case Qt::Key_Return:
        return Return;
    default:
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return Numpad0 + (qtKey - Qt::Key_0);
        // Not a final answer: fromQtKey() goes on to mainKey(), so a Num Lock key flagged as
        // keypad still gives NumLock.
        return 0;
    }
}

int mainKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey; // Qt's letter codes are the ASCII upper case, as the virtual keys are
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    // Both ranges are contiguous, so the offset carries over: F12 is 112 + 11 = 123. F13 to F24
    // give 124 to 135, although the enum has no names for them.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return Back;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; it is the same physical key.
    case Qt::Key_Backtab:
        return Tab;
    case Qt::Key_Clear:
        return Clear;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Return;
    case Qt::Key_Shift:
        return Shift;
    case Qt::Key_Control:
        return Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return Menu;
    case Qt::Key_Pause:
        return Pause;
    case Qt::Key_CapsLock:
        return Capital;
    case Qt::Key_Escape:
        return Escape;
    case Qt::Key_Space:
        return Space;
    case Qt::Key_PageUp:
        return Prior;
    case Qt::Key_PageDown:
        return Next;
    case Qt::Key_End:
        return End;
    case Qt::Key_Home:
        return Home;
    case Qt::Key_Left:
        return Left;
    case Qt::Key_Up:
        return Up;
    case Qt::Key_Right:
        return Right;
    case Qt::Key_Down:
        return Down;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return Insert;
    case Qt::Key_Delete:
        return Delete;
    case Qt::Key_Meta:
        return 91;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return NumLock;
    case Qt::Key_ScrollLock:
        return Scroll;
    // Shifted digits: the virtual key is the digit key.
    case Qt::Key_ParenRight:
        return Key0;
    // Shift+1 arrives as an exclamation mark and gives 48 + 1 = 49, the code of plain 1. The pairs
    // follow the US layout, so another layout's shifted digits may land on a different key.
    case Qt::Key_Exclam:
        return Key0 + 1;
    case Qt::Key_At:
        return Key0 + 2;
    case Qt::Key_NumberSign:
        return Key0 + 3;
    case Qt::Key_Dollar:
        return Key0 + 4;
    case Qt::Key_Percent:
        return Key0 + 5;
    case Qt::Key_AsciiCircum:
        return Key0 + 6;
    case Qt::Key_Ampersand:
        return Key0 + 7;
    // Only the asterisk above the 8 gets here, giving 56; the keypad's was already taken as
    // Multiply. Plus and minus below are split in the same way.
    case Qt::Key_Asterisk:
        return Key0 + 8;
    case Qt::Key_ParenLeft:
        return Key0 + 9;
    // The US layout's punctuation keys (VK_OEM_*).
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return 0;
    }
}

} // namespace

int fromQtKey(int qtKey, bool keypad)
{
    // The flag has to be looked at first because both blocks send the same Qt codes: Key_Left is
    // 100 (Numpad4) with it and 37 (Left) without.
    if (keypad) {
        if (const int k = keypadKey(qtKey))
            return k;
    }
    return mainKey(qtKey);
}

int fromKeyEvent(const QKeyEvent& event)
{
    return fromQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

} // namespace platform::vk
