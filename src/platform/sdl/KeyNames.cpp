/*
 * Translates between SDL scancodes and the game's key names in both directions, without any state.
 * Letters and digits are computed from SDL's consecutive codes; the rest come from one table
 * searched in order. Several codes can share a name, so going there and back may change the code:
 * AC_BACK gives "escape", which gives ESCAPE.
 */
#include "platform/sdl/KeyNames.h"

#include <SDL_scancode.h>

#include <array>
#include <utility>

namespace eng {
namespace {

// Named keys beyond letters and digits. AC_BACK comes after ESCAPE, KP_ENTER after RETURN and
// RSHIFT after LSHIFT, so a name finds the first.
constexpr std::array<std::pair<SDL_Scancode, std::string_view>, 13> kNamedKeys = {{
    {SDL_SCANCODE_UP, "up"},
    {SDL_SCANCODE_DOWN, "down"},
    {SDL_SCANCODE_LEFT, "left"},
    {SDL_SCANCODE_RIGHT, "right"},
    {SDL_SCANCODE_ESCAPE, "escape"},
    {SDL_SCANCODE_AC_BACK, "escape"},
    {SDL_SCANCODE_SPACE, "space"},
    {SDL_SCANCODE_RETURN, "return"},
    {SDL_SCANCODE_KP_ENTER, "return"},
    {SDL_SCANCODE_TAB, "tab"},
    {SDL_SCANCODE_LSHIFT, "shift"},
    {SDL_SCANCODE_RSHIFT, "shift"},
    {SDL_SCANCODE_BACKSPACE, "backspace"},
}};

}  // namespace

std::optional<std::string> KeyNameForScancode(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    // Scancodes name a key's place, not its label: the key marked A on a French keyboard gives
    // "q".
    return std::string(1, static_cast<char>('a' + (scancode - SDL_SCANCODE_A)));
  }
  // SDL orders the digit row 1..9 then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return std::string(1, static_cast<char>('1' + (scancode - SDL_SCANCODE_1)));
  }
  if (scancode == SDL_SCANCODE_0) return "0";
  for (const auto& [code, name] : kNamedKeys) {
    if (code == scancode) return std::string(name);
  }
  return std::nullopt;
}

std::optional<int> ScancodeForKeyName(std::string_view name) {
  // Other single characters, such as "A", reach the table, match none of its longer names and give
  // nullopt.
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return SDL_SCANCODE_A + (c - 'a');
    if (c >= '1' && c <= '9') return SDL_SCANCODE_1 + (c - '1');
    if (c == '0') return SDL_SCANCODE_0;
  }
  for (const auto& [code, keyName] : kNamedKeys) {
    if (keyName == name) return code;
  }
  return std::nullopt;
}

}  // namespace eng
