#pragma once
// The small pictures beside the player's menu entries, drawn here in code.
#include <QIcon>

namespace player {

enum class MenuGlyph {
    Add,
    Open,
    Play,
    Pause,
    Stop,
    Next,
    Previous,
    Skin,
    Hide,
    Show,
    Exit,
    Game,
    Help,
    Clear,
    Remove,
    Loop
};

QIcon menuIcon(MenuGlyph glyph);

} // namespace player
