#pragma once
// The player's parts behind the bus service: hooks that run the window's own handlers, and the
// points at which clients are told what changed. Compiled into player_lib, which links
// player_mpris, so the composition can use it.
#include "player/mpris/MprisService.h"

namespace player {
class MediaControl;
class PlaybackTimers;
class PlayerWindow;
class SoundLevels;
class Transport;
} // namespace player

namespace player::mpris {

// Raise brings the window to the front (from the tray too); Quit closes it, which runs the close
// steps; the transport methods are the buttons' and menu entries' handlers, but Stop closes the
// track and a Play after it starts that track again.
MprisHooks playerHooks(PlayerWindow& window, MediaControl& media, Transport& transport, SoundLevels& levels);

// Refreshes after every command of the window (connected after the commands, so it runs after
// them) and at the one-second play-time tick (which sees a track end); the composition refreshes
// it when the sound levels change.
// Never from the 10 ms poll.
void refreshOnPlayerChanges(PlayerWindow& window, PlaybackTimers& timers, MprisService& service);
// Refreshes when the device has read new tags of the open file (they come after the open, as the
// stream is read), so clients see the file's own title as soon as it is known.
void refreshOnNewTags(MediaControl& media, MprisService& service);

} // namespace player::mpris
