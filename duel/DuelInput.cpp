/*
 * Holds the binding table and turns successive held samples into action states, comparing each
 * sample with the one before to recognise a new press.
 */
#include "duel/DuelInput.h"

#include "platform/keys/VirtualKeys.h"

namespace duel {

namespace vk = platform::vk;

// The match walks these rows in order, so moving a row changes which action acts first within a
// tick.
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

void InputStates::sample(const HeldActions& held)
{
    for (std::size_t a = 0; a < held.size(); ++a) {
        // The match may clear a state while its input is still down; wasHeld_ then keeps it from
        // being set again until a release has been sampled.
        if (held[a] && !wasHeld_[a])
            state_[a] = true;
        else if (!held[a])
            state_[a] = false;
        wasHeld_[a] = held[a];
    }
}

} // namespace duel
