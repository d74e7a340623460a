/*
 * Builds the store keys that end in a number or start with a scene name, so Skin(3) gives
 * "skin_3", and checks a player id's form.
 */
#include "profile/PrefKeys.h"

#include <algorithm>

namespace keys {

std::string Level(std::string_view sceneName) { return std::string(sceneName) + std::string(LevelSuffix); }

std::string Skin(int skinId) { return std::string(SkinPrefix) + std::to_string(skinId); }
std::string Check(int number) { return "check_" + std::to_string(number); }

bool IsPlayerId(std::string_view text) {
  return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace keys
