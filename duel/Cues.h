#pragma once
// The game's cues: wave resources built into the program.
#include "duel/DuelMatch.h"

#include <QString>

namespace duel {

// ":/cues/STOP.wav" and so on.
QString cueResource(DuelCue cue);
// Registers the compiled-in cues; the program and its tests call it before the first cue.
void initDuelResources();

} // namespace duel
