/*
 * Pins the mapping from Qt key events to virtual-key codes with one table of key, modifiers and
 * expected number. It covers main keys, shifted and punctuation keys, and the keypad in both Num
 * Lock states, all through fromKeyEvent().
 */
#include "platform/keys/VirtualKeys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace vk = platform::vk;

TEST(VirtualKeys, QtKeyEventsMapToWindowsCodes)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers mods;
        int expected;
    };
    // Expected codes are plain numbers, not the enum's names, so an accidental change to an enum
    // value fails here too. Settings files keep these numbers. Keypad 8 appears twice, as Key_8
    // and as Key_Up, and both rows must give 104; without the keypad flag Key_Up gives 38. The
    // unknown key must give 0.
    const Case cases[] = {
        {Qt::Key_A, {}, 65},
        {Qt::Key_Z, {}, 90},
        {Qt::Key_0, {}, 48},
        {Qt::Key_9, {}, 57},
        {Qt::Key_Shift, Qt::ShiftModifier, 16},
        {Qt::Key_Control, Qt::ControlModifier, 17},
        {Qt::Key_Space, {}, 32},
        {Qt::Key_Left, {}, 37},
        {Qt::Key_Up, {}, 38},
        {Qt::Key_Right, {}, 39},
        {Qt::Key_Down, {}, 40},
        {Qt::Key_F1, {}, 112},
        {Qt::Key_F12, {}, 123},
        {Qt::Key_Return, {}, 13},
        {Qt::Key_Escape, {}, 27},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {Qt::Key_Semicolon, {}, 186},
        // keypad with Num Lock on: digits and operators
        {Qt::Key_0, Qt::KeypadModifier, 96},
        {Qt::Key_8, Qt::KeypadModifier, 104},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
        {Qt::Key_Plus, Qt::KeypadModifier, 107},
        {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Period, Qt::KeypadModifier, 110},
        {Qt::Key_Slash, Qt::KeypadModifier, 111},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        // the same physical keys with Num Lock off
        {Qt::Key_Insert, Qt::KeypadModifier, 96},
        {Qt::Key_End, Qt::KeypadModifier, 97},
        {Qt::Key_Down, Qt::KeypadModifier, 98},
        {Qt::Key_PageDown, Qt::KeypadModifier, 99},
        {Qt::Key_Left, Qt::KeypadModifier, 100},
        {Qt::Key_Clear, Qt::KeypadModifier, 101},
        {Qt::Key_Right, Qt::KeypadModifier, 102},
        {Qt::Key_Home, Qt::KeypadModifier, 103},
        {Qt::Key_Up, Qt::KeypadModifier, 104},
        {Qt::Key_PageUp, Qt::KeypadModifier, 105},
        {Qt::Key_Delete, Qt::KeypadModifier, 110},
        {Qt::Key_unknown, {}, 0},
    };
    for (const auto& c : cases) {
        // A press is enough, since the mapping reads only the key and modifiers and not the event
        // type.
        const QKeyEvent e(QEvent::KeyPress, c.qtKey, c.mods);
        EXPECT_EQ(vk::fromKeyEvent(e), c.expected) << "Qt key 0x" << std::hex << c.qtKey;
    }
}
