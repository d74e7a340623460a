#include "platform/sdl/UserData.h"

#include <SDL.h>

#include "platform/app/Page.h"

namespace eng {

std::optional<std::filesystem::path> UserDataFolder() {
  char* path = SDL_GetPrefPath("Newsproof", "Newsproof");
  if (!path) return std::nullopt;
  std::filesystem::path folder(path);
  SDL_free(path);
  page::KeepDataFolder(folder);
  return folder;
}

}  // namespace eng
