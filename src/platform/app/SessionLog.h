#pragma once
// game.log in the data folder holds this start of the game; the start before it is kept as
// game.previous.log. Older starts are dropped, so the folder never holds more than two logs.
#include <filesystem>

namespace eng {

inline constexpr const char* kLogFileName = "game.log";
inline constexpr const char* kPreviousLogFileName = "game.previous.log";

// Keeps the last start's log as the previous one and opens a fresh game.log for this start. False
// (and a line on stderr) when the file cannot be opened; the game then logs to stderr only.
bool OpenSessionLog(const std::filesystem::path& folder);

}  // namespace eng
