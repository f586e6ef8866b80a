#pragma once
// The names the key-binding dialog shows for key codes, and which keys may be bound.
#include <optional>
#include <string>

namespace solo {

// The name of a key code as the key-binding dialog shows it (UTF-8), or nullopt for a key that
// cannot be bound (shown as "无效键"). Key-down codes are 16 bits; digits, letters, the keypad
// keys 1 to 9 and its operators and F1 to F11 are recognised by the low 8 bits.
std::optional<std::string> bindableKeyName(int code);

inline constexpr const char* InvalidKeyName = "无效键";

} // namespace solo
