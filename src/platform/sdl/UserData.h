#pragma once
#include <filesystem>
#include <optional>

namespace eng {

// The per-user data folder of the platform (created if missing), or nullopt when it has none.
std::optional<std::filesystem::path> UserDataFolder();

}  // namespace eng
