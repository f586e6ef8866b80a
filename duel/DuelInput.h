#pragma once
// The play actions of both sides, their fixed key and joystick bindings, and the input states
// that turn sampled inputs into actions: per-press actions act once per press, the others at
// every tick while held.
#include "platform/input/GameInput.h"

#include <array>

namespace duel {

// In the order the input tick performs them.
enum TDuelAction {
    daTurn1,
    daTurn2,
    daRight2,
    daSoftDrop2,
    daLeft2,
    daLeft1,
    daRight1,
    daSoftDrop1,
    daHardDrop2,
    daHardDrop1,
    daCount
};

enum class TJoyInput {
    StickUp,
    StickDown,
    StickLeft,
    StickRight,
    Button1,
    Button2,
    Button3,
    Button4,
    Button5,
    Button6
};

struct TActionBinding {
    TDuelAction Action;
    std::array<int, 2> Keys; // virtual-key codes, 0 for none
    TJoyInput Joy;
    bool PerPress;
};

extern const std::array<TActionBinding, daCount> DuelBindings;

using THeldActions = std::array<bool, daCount>;

// Which actions have one of their inputs held in this sample.
THeldActions HeldActions(const platform::input::KeySet& keys, const platform::input::JoystickState& joy);

class TInputStates {
public:
    // Sets an action's state when one of its inputs went down since the last sample, clears it
    // when none is held any more.
    void Sample(const THeldActions& held);
    bool IsSet(TDuelAction a) const { return state_[a]; }
    void Clear(TDuelAction a) { state_[a] = false; }

private:
    THeldActions state_ {};
    THeldActions wasHeld_ {};
};

} // namespace duel
