#pragma once
// The game's one look: a skin of its own for menus, buttons, check boxes, dialogs and every
// other standard control, applied at start-up and never changed.
#include "platform/skin/Skin.h"

#include <QByteArray>
#include <memory>

namespace platform::skin {
class SkinEngine;
}

namespace solo {

// The skin's text in the skin-file format.
QByteArray gameSkinText();
platform::skin::Skin gameSkin();

// Applies the skin to the whole application; it stays while the engine lives, so keep the engine
// for the program's life. Call before the first window is made.
std::unique_ptr<platform::skin::SkinEngine> applyGameSkin();

} // namespace solo
