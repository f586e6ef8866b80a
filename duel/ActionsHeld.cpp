/*
 * Turns one keyboard and joystick sample into a held flag per play action: the loop over the
 * bindings asks joyHeld first, then tests the action's keys.
 */
#include "duel/ActionsHeld.h"

namespace duel {

using platform::input::JoystickState;

namespace {

bool joyHeld(JoystickInput input, const JoystickState& joy)
{
    using namespace platform::input;
    switch (input) {
    case JoystickInput::StickUp:
        return stickUp(joy);
    case JoystickInput::StickDown:
        return stickDown(joy);
    case JoystickInput::StickLeft:
        return stickLeft(joy);
    case JoystickInput::StickRight:
        return stickRight(joy);
    default:
        // Relies on the button enumerators being consecutive and last: Button4 gives button number
        // 4.
        return buttonHeld(joy, int(input) - int(JoystickInput::Button1) + 1);
    }
}

} // namespace

HeldActions actionsHeld(const platform::input::KeySet& keys, const JoystickState& joy)
{
    HeldActions held {};
    for (const ActionBinding& b : actionBindings) {
        bool any = joyHeld(b.joystick, joy);
        // Key 0 marks an unused slot and must not reach the key set.
        for (int key : b.keys)
            any = any || (key > 0 && keys.test(std::size_t(key)));
        held[b.action] = any;
    }
    return held;
}

} // namespace duel
