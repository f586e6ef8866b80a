#pragma once
// The play actions of both sides, their fixed key and joystick bindings, and the input states
// that turn sampled inputs into actions: per-press actions act once per press, the others at
// every tick while held. Reading the keyboard and the joystick is ActionsHeld.h.
#include <array>

namespace duel {

// In the order the input tick performs them; 1 is player one (left), 2 player two.
enum DuelAction {
    Turn1,
    Turn2,
    Right2,
    SoftDrop2,
    Left2,
    Left1,
    Right1,
    SoftDrop1,
    HardDrop2,
    HardDrop1,
    ActionCount
};

enum class JoystickInput {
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

struct ActionBinding {
    DuelAction action;
    std::array<int, 2> keys; // virtual-key codes, 0 for none
    JoystickInput joystick;
    bool perPress; // acts once per press, not at every tick while held
};

extern const std::array<ActionBinding, ActionCount> actionBindings;

// Which actions have one of their inputs held in one sample.
using HeldActions = std::array<bool, ActionCount>;

class InputStates {
public:
    // Sets an action's state when one of its inputs went down since the last sample, clears it
    // when none is held any more.
    void sample(const HeldActions& held);
    bool isSet(DuelAction a) const { return state_[a]; }
    void clear(DuelAction a) { state_[a] = false; }

private:
    HeldActions state_ {};
    HeldActions wasHeld_ {};
};

} // namespace duel
