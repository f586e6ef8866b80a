/*
 * Turns a skin text compiled into the program into the look of the application: the text is
 * parsed, prepared and handed to a new skin engine, which the caller then owns.
 */
#include "solo/SoloStyle.h"

#include "platform/skin/SkinEngine.h"

namespace solo {

QByteArray gameSkinText()
{
    // Night blue panels with amber highlights, the colours of the splash picture.
    return QByteArrayLiteral(R"(; bricksolo's own look, built into the game.
[skin]
format = 1
name = Stackora
author = bricksolo
about = Night blue with amber highlights.

[window]
background = #1e2947
text = #f2f4fa
selection.background = #f0b429
selection.text = #14182a
disabled.text = #8c96b0

[menu]
background = #141c33
text = #f2f4fa
selection.background = #f0b429
selection.text = #14182a
disabled.text = #7f89a3

[button]
background = #30467a
text = #ffffff
disabled.text = #b8c1d8
border = #0b1122
accent = #f0b429

[edit]
background = #101830
text = #f2f4fa
border = #0b1122

[list]
background = #101830
text = #f2f4fa
selection.background = #f0b429
selection.text = #14182a

[panel]
background = #243258
text = #f2f4fa
border = #0b1122

[bar]
background = #101830
handle = #6a86c4
accent = #f0b429
border = #0b1122
)");
}

platform::skin::Skin gameSkin()
{
    // The text is parsed and prepared afresh on every call, as no result is kept here.
    return platform::skin::prepareSkin(platform::skin::parseSkinText(gameSkinText()));
}

// A caller that ignores the returned pointer destroys the engine at once, and the look goes with
// it.
std::unique_ptr<platform::skin::SkinEngine> applyGameSkin()
{
    auto engine = std::make_unique<platform::skin::SkinEngine>();
    engine->applySkin(gameSkin());
    return engine;
}

} // namespace solo
