#pragma once
#include <filesystem>
#include <optional>

namespace eng {

// The per-user data folder of the platform (created if missing), or nullopt when it has none. In the
// browser the page is told it, and fills it with the files the browser kept.
std::optional<std::filesystem::path> UserDataFolder();

}  // namespace eng
