/*
 * Builds a complete player for bus tests, switches off its timers before the window is shown, and
 * returns it once its bus service exists.
 */
#include "PlayerOnBus.h"

#include "player/PlaybackTimers.h"
#include "player/PlayerWindow.h"

#include "platform/testing/TestSupport.h"
#include "platform/timer/Timer.h"

#include <gtest/gtest.h>

namespace mpris_test {

std::unique_ptr<player::Tunedeck> playerOnTheBus(player::PlayerOptions options, bool playTimeTick)
{
    options.publishOnBus = true;
    auto deck = std::make_unique<player::Tunedeck>(options);
    player::PlaybackTimers& timers = deck->timers();
    for (platform::Timer* t : {timers.autoAdvanceTimer, timers.positionPollTimer, timers.loopPlayTimer})
        t->setEnabled(false);
    if (!playTimeTick)
        timers.playTimeTimer->setEnabled(false);
    deck->window().show();
    // The service appears only some time after show, so events are processed until then. A
    // function that returns a value cannot use ASSERT_TRUE.
    EXPECT_TRUE(testing_support::waitUntil([&] { return deck->busService() != nullptr; }));
    return deck;
}

} // namespace mpris_test
