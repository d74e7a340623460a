#include "platform/sdl/UserData.h"

#include <SDL.h>

#include "platform/app/DataHome.h"
#include "platform/app/Page.h"
#include "platform/app/PlatformCaps.h"

namespace eng {

std::optional<std::filesystem::path> UserDataFolder() {
  if constexpr (!platform::kBrowser) {
    // SDL would take an empty or relative XDG_DATA_HOME as a path; the rules say to ignore it.
    auto home = DataHome();
    if (!home) return std::nullopt;
    std::filesystem::path folder = *home / "Newsproof" / "Newsproof";
    CreatePrivateFolders(folder);
    return folder;
  }
  char* path = SDL_GetPrefPath("Newsproof", "Newsproof");
  if (!path) return std::nullopt;
  std::filesystem::path folder(path);
  SDL_free(path);
  page::KeepDataFolder(folder);
  return folder;
}

}  // namespace eng
