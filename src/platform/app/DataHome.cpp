/*
 * Picks the per-user data folder from two environment values and creates folder chains; the
 * two-argument DataHome takes the values as parameters, so it never touches the environment
 * itself.
 */
#include "platform/app/DataHome.h"

#include <cstdlib>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> AbsoluteFolder(const char* text) {
  if (!text || !*text) return std::nullopt;
  fs::path path(text);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

std::optional<fs::path> DataHome(const char* xdgDataHome, const char* home) {
  if (auto xdg = AbsoluteFolder(xdgDataHome)) return xdg;
  if (auto folder = AbsoluteFolder(home)) return *folder / ".local" / "share";
  return std::nullopt;
}

std::optional<fs::path> DataHome() { return DataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

void CreatePrivateFolders(const fs::path& path) {
  fs::path made;
  for (const fs::path& part : path) {
    made /= part;
    std::error_code error;
    // True only for a folder made just now; an existing one gives false without an error, so its
    // permissions stay untouched and the walk goes on.
    if (fs::create_directory(made, error)) {
      fs::permissions(made, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    if (error) return;  // the caller's own check says why
  }
}

}  // namespace eng
