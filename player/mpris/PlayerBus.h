#pragma once
// The player's parts behind the bus service: hooks that run the window's own handlers, and the
// points at which clients are told what changed. Compiled into player_lib, which links
// player_mpris, so the composition can use it.
#include "player/mpris/MprisService.h"

namespace player {
class MediaControl;
class PlaybackTimers;
class PlayerWindow;
class Transport;
} // namespace player

namespace player::mpris {

// Raise brings the window to the front (from the tray too); Quit closes it, which runs the close
// steps; the transport methods are the buttons' and menu entries' handlers, but Stop closes the
// track and a Play after it starts that track again.
MprisHooks playerHooks(PlayerWindow& window, MediaControl& media, Transport& transport);

// Refreshes after every command of the window (connected after the commands, so it runs after
// them), at the one-second play-time tick (which sees a track end) and when the volume moves.
// Never from the 10 ms poll.
void refreshOnPlayerChanges(PlayerWindow& window, PlaybackTimers& timers, MprisService& service);

} // namespace player::mpris
