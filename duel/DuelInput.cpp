#include "duel/DuelInput.h"

#include "platform/keys/VirtualKeys.h"

namespace duel {

namespace vk = platform::vk;
using platform::input::JoystickState;

const std::array<TActionBinding, daCount> DuelBindings = {{
    {daTurn1, {'W', 'I'}, TJoyInput::StickUp, true},
    {daTurn2, {vk::Up, vk::Numpad8}, TJoyInput::StickDown, true},
    {daRight2, {vk::Right, vk::Numpad6}, TJoyInput::Button4, false},
    {daSoftDrop2, {vk::Down, vk::Numpad5}, TJoyInput::StickRight, false},
    {daLeft2, {vk::Left, vk::Numpad4}, TJoyInput::Button2, false},
    {daLeft1, {'A', 'J'}, TJoyInput::Button1, false},
    {daRight1, {'D', 'L'}, TJoyInput::Button3, false},
    {daSoftDrop1, {'S', 'K'}, TJoyInput::StickLeft, false},
    {daHardDrop2, {vk::Numpad0, 0}, TJoyInput::Button6, true},
    {daHardDrop1, {vk::Space, 0}, TJoyInput::Button5, true},
}};

namespace {

bool joyHeld(TJoyInput input, const JoystickState& joy)
{
    using namespace platform::input;
    switch (input) {
    case TJoyInput::StickUp:
        return stickUp(joy);
    case TJoyInput::StickDown:
        return stickDown(joy);
    case TJoyInput::StickLeft:
        return stickLeft(joy);
    case TJoyInput::StickRight:
        return stickRight(joy);
    default:
        return buttonHeld(joy, int(input) - int(TJoyInput::Button1) + 1);
    }
}

} // namespace

THeldActions HeldActions(const platform::input::KeySet& keys, const JoystickState& joy)
{
    THeldActions held {};
    for (const TActionBinding& b : DuelBindings) {
        bool any = joyHeld(b.Joy, joy);
        for (int key : b.Keys)
            any = any || (key > 0 && keys.test(std::size_t(key)));
        held[b.Action] = any;
    }
    return held;
}

void TInputStates::Sample(const THeldActions& held)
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
