/*
 * Copies SDL's list of preferred locales into strings, joining language and country with an
 * underscore; when SDL gives no list the result is empty.
 */
#include "platform/sdl/SystemLanguages.h"

#include <SDL.h>

namespace eng {

std::vector<std::string> SystemLanguages() {
  std::vector<std::string> codes;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return codes;
  for (const SDL_Locale* l = locales; l->language; ++l) {
    std::string code = l->language;
    if (l->country) code += std::string("_") + l->country;
    codes.push_back(std::move(code));
  }
  SDL_free(locales);
  return codes;
}

}  // namespace eng
