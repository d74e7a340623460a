/*
 * Hands an address to SDL_OpenURL and logs a warning with SDL's error when that fails.
 */
#include "platform/sdl/SdlAppHost.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace eng {

bool SdlAppHost::Launch(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning(std::string("The browser did not start: ") + SDL_GetError());
  return false;
}

}  // namespace eng
