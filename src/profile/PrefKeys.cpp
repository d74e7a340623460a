#include "profile/PrefKeys.h"

namespace keys {

std::string Level(std::string_view sceneName) { return std::string(sceneName) + std::string(LevelSuffix); }

std::string Skin(int skinId) { return std::string(SkinPrefix) + std::to_string(skinId); }

}  // namespace keys
