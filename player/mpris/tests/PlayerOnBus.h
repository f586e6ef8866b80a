#pragma once
// The whole player, published on the test's bus and shown, with the timers a test drives itself
// switched off.
#include "player/Tunedeck.h"

#include <memory>

namespace mpris_test {

// Without `playTimeTick` no timer runs: clients hear only of what the test or the device does.
std::unique_ptr<player::Tunedeck> playerOnTheBus(player::PlayerOptions options, bool playTimeTick);

} // namespace mpris_test
