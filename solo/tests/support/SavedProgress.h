#pragma once
// Saved games as the tests write and compare them.
#include "solo/SoloGame.h"

#include <QByteArray>

namespace solo::testing {

// A slot file's bytes holding this progress.
QByteArray saveFileBytes(const SoloProgress& progress);
// The game holds these saved-game fields (next shape, level, scores, grid).
void expectProgress(const SoloGame& game, const SoloProgress& expected);

} // namespace solo::testing
