#pragma once
#include <filesystem>

namespace eng {

// The folder of the game's data (sprites, texts, settings): NEWSPROOF_CONTENT_DIR from the environment,
// else the folder the build was made from, else ./content.
std::filesystem::path ContentDir();

}  // namespace eng
