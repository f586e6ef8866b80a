#pragma once
// Which play actions the sampled keyboard and joystick hold, by the fixed bindings.
#include "duel/DuelInput.h"
#include "platform/input/GameInput.h"

namespace duel {

HeldActions actionsHeld(const platform::input::KeySet& keys, const platform::input::JoystickState& joy);

} // namespace duel
