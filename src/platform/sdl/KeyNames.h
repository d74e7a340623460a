#pragma once
// The game names keys by short lower-case words ("up", "escape", "a", "7"). The same table serves
// real key presses and the script's `key NAME`, so both take one path.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The game's name for an SDL scancode, or nullopt for keys the game does not use. The phone's back
// key (AC_BACK) is "escape", as the game treats them alike.
std::optional<std::string> KeyNameForScancode(int scancode);

// The scancode a script presses for a key name, or nullopt for a name the game does not know.
std::optional<int> ScancodeForKeyName(std::string_view name);

}  // namespace eng
