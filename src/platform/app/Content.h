#pragma once
#include <filesystem>

namespace eng {

// The folder of the game's data (sprites, texts, settings): NEWSPROOF_CONTENT_DIR from the environment,
// else the installed one beside the binary (BIN/../share/newsproof/content, as `cmake --install` and
// the Debian package lay it out), else the folder the build was made from, else ./content.
std::filesystem::path ContentDir();

// Where an installed binary's content lies: binary's folder/../share/newsproof/content.
std::filesystem::path InstalledContentDir(const std::filesystem::path& binary);

}  // namespace eng
