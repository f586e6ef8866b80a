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
    bool operator==(const KeyBindings&) const = default;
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
    bool operator==(const SoloSettings&) const = default;
};

// The file's section and its fifteen keys, in the order they are written: the one list the
// reader and the writer share. The visitor has text(key, std::string&), boolean(key, bool&) and
// integer(key, I&) for an integral I, each called with a const member for a const settings.
inline constexpr const char* SettingsSection = "Setting";
template<class Settings, class Visitor> void forEachSetting(Settings& s, Visitor&& visit)
{
    visit.text("DefaultMusic", s.musicPath);
    visit.text("BackImage", s.backgroundPicture);
    visit.boolean("FullScreen", s.fullScreen);
    visit.boolean("SoundOpen", s.soundEffects);
    visit.boolean("ShowBkImage", s.showBackground);
    visit.integer("GameBkColor", s.playfieldColor);
    visit.integer("WindowColor", s.windowColor);
    visit.integer("LeftKey", s.keys.left);
    visit.integer("RightKey", s.keys.right);
    visit.integer("DownKey", s.keys.down);
    visit.integer("ChangeKey", s.keys.turn);
    visit.integer("DirectDownKey", s.keys.drop);
    visit.integer("Width", s.width);
    visit.integer("Height", s.height);
    visit.boolean("UseImageBlock", s.useBlockPicture);
}

} // namespace solo
