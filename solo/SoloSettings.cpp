/*
 * Finds a play action by testing a code against five bindings in turn.
 */
#include "solo/SoloSettings.h"

namespace solo {

std::optional<SoloAction> actionForKey(const KeyBindings& keys, int key)
{
    // The bindings are not masked, so one above 0xFFFF never matches.
    key &= 0xFFFF;
    if (key == keys.left)
        return SoloAction::Left;
    if (key == keys.right)
        return SoloAction::Right;
    if (key == keys.turn)
        return SoloAction::Turn;
    if (key == keys.down)
        return SoloAction::Down;
    if (key == keys.drop)
        return SoloAction::Drop;
    return std::nullopt;
}

} // namespace solo
