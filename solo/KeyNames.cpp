/*
 * Decides which keys may be bound and names them, in one function so that the two cannot disagree.
 * Ranges of keys are tested first, then single keys.
 */
#include "solo/KeyNames.h"

#include "platform/keys/VirtualKeys.h"

namespace solo {

namespace {

namespace vk = platform::vk;

// Codes 106..111: the keypad's operators.
constexpr const char* KeypadOperators[] = {"*", "+", "分隔", "-", ".", "/"};

} // namespace

std::optional<std::string> bindableKeyName(int code)
{
    code &= 0xFFFF;
    const int low = code & 0xFF;
    // These codes equal the ASCII characters, so 65 gives "A键".
    if ((low >= vk::Key0 && low <= vk::Key9) || (low >= vk::KeyA && low <= vk::KeyZ))
        return std::string(1, char(low)) + "键";
    // Keypad 0 (96) stays unbindable: only 97..122 pass the letter-and-digit test.
    if (low >= vk::Numpad1 && low <= vk::Numpad9)
        return "小键盘" + std::to_string(low - vk::Numpad0) + "键";
    // The table is indexed from Multiply: 109 - 106 = 3 gives "-".
    if (low >= vk::Multiply && low <= vk::Divide)
        return std::string("小键盘") + KeypadOperators[low - vk::Multiply] + "键";
    if (low >= vk::F1 && low <= vk::F11)
        return "F" + std::to_string(low - vk::F1 + 1) + "键";
    // The whole 16-bit code is compared from here on: 0x20 is the space key, but 0x120 is refused,
    // whereas 0x170 passed above as F1.
    switch (code) {
    case vk::Shift:
        return "Shift键";
    case vk::Control:
        return "Ctrl键";
    case vk::Space:
        return "空格键";
    case vk::Left:
        return "左方向键";
    case vk::Up:
        return "上方向键";
    case vk::Right:
        return "右方向键";
    case vk::Down:
        return "下方向键";
    default:
        return std::nullopt;
    }
}

} // namespace solo
