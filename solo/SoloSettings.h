#pragma once
// The player's options, declared once with their defaults: the fifteen keys of game.ini, in the
// order the file lists them. The window reads them; nothing else holds a default of its own.
#include "platform/keys/VirtualKeys.h"
#include "solo/SoloGame.h"

#include <optional>
#include <string>

namespace solo {

// Windows virtual-key codes, as the settings file keeps them.
struct KeyBindings {
    int left = platform::vk::Left; // LeftKey
    int right = platform::vk::Right; // RightKey
    int down = platform::vk::Down; // DownKey
    int turn = platform::vk::Up; // ChangeKey
    int drop = platform::vk::Shift; // DirectDownKey
};

// The action bound to a key code, compared on its low 16 bits. A code bound twice acts as the
// first binding in the order left, right, turn, down, drop.
std::optional<SoloAction> actionForKey(const KeyBindings& keys, int key);

struct SoloSettings {
    std::string musicPath = "game.mid"; // DefaultMusic (UTF-8); relative to the current folder
    std::string backgroundPicture; // BackImage (UTF-8); empty for none
    bool fullScreen = false; // FullScreen
    bool soundEffects = true; // SoundOpen
    bool showBackground = true; // ShowBkImage
    TColor playfieldColor = 0x404000; // GameBkColor
    TColor windowColor = 0x000000; // WindowColor
    KeyBindings keys; // LeftKey, RightKey, DownKey, ChangeKey, DirectDownKey
    int width = 0; // Width: outer width; the size rule lifts 0 to the least size
    int height = 0; // Height
    bool useBlockPicture = true; // UseImageBlock
};

} // namespace solo
