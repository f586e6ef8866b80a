#include "duel/DuelInput.h"

#include "platform/keys/VirtualKeys.h"

namespace duel {

namespace vk = platform::vk;
using platform::input::JoystickState;

const std::array<ActionBinding, ActionCount> actionBindings = {{
    {Turn1, {'W', 'I'}, JoystickInput::StickUp, true},
    {Turn2, {vk::Up, vk::Numpad8}, JoystickInput::StickDown, true},
    {Right2, {vk::Right, vk::Numpad6}, JoystickInput::Button4, false},
    {SoftDrop2, {vk::Down, vk::Numpad5}, JoystickInput::StickRight, false},
    {Left2, {vk::Left, vk::Numpad4}, JoystickInput::Button2, false},
    {Left1, {'A', 'J'}, JoystickInput::Button1, false},
    {Right1, {'D', 'L'}, JoystickInput::Button3, false},
    {SoftDrop1, {'S', 'K'}, JoystickInput::StickLeft, false},
    {HardDrop2, {vk::Numpad0, 0}, JoystickInput::Button6, true},
    {HardDrop1, {vk::Space, 0}, JoystickInput::Button5, true},
}};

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
        return buttonHeld(joy, int(input) - int(JoystickInput::Button1) + 1);
    }
}

} // namespace

HeldActions actionsHeld(const platform::input::KeySet& keys, const JoystickState& joy)
{
    HeldActions held {};
    for (const ActionBinding& b : actionBindings) {
        bool any = joyHeld(b.joystick, joy);
        for (int key : b.keys)
            any = any || (key > 0 && keys.test(std::size_t(key)));
        held[b.action] = any;
    }
    return held;
}

void InputStates::sample(const HeldActions& held)
{
    for (std::size_t a = 0; a < held.size(); ++a) {
        if (held[a] && !wasHeld_[a])
            state_[a] = true;
        else if (!held[a])
            state_[a] = false;
        wasHeld_[a] = held[a];
    }
}

} // namespace duel
