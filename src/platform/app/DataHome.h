#pragma once
// Where per-user data lives on a desktop, by the XDG base directory rules: $XDG_DATA_HOME when it
// is an absolute path, else $HOME/.local/share. An empty or relative XDG_DATA_HOME is ignored, as
// those rules say, so an unset-but-exported variable never turns into a folder at the root of the
// file system or below the current folder. A relative or empty HOME is no home either.
#include <filesystem>
#include <optional>

namespace eng {

// From the two variables as given (nullptr: not set); nothing when neither names a usable folder.
std::optional<std::filesystem::path> DataHome(const char* xdgDataHome, const char* home);

// The same from this process's environment.
std::optional<std::filesystem::path> DataHome();

// Makes each missing folder of path, owner-only (0700) as those rules ask; folders that exist are
// left as they are. Whether it worked is for the caller to check: it says what went wrong.
void CreatePrivateFolders(const std::filesystem::path& path);

}  // namespace eng
