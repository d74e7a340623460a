/*
 * Points the catalog lookup at a folder first, then settles on one wanted language and switches to
 * it. The choice is stored last, once the switch has succeeded.
 */
#include "app/LanguageChoice.h"

#include <cstdlib>
#include <filesystem>

#include "platform/app/ContentFile.h"
#include "platform/core/Log.h"
#include "platform/i18n/Catalog.h"
#include "platform/i18n/LanguageSwitch.h"
#include "platform/sdl/SystemLanguages.h"
#include "profile/PlayerSettings.h"

namespace language_choice {

std::string CatalogFolder() {
  if (const char* env = std::getenv("NEWSPROOF_LOCALE_DIR"); env && *env) return env;
#ifdef NEWSPROOF_LOCALE_DIR
  std::error_code error;
  // With an error code, a missing or unreadable folder counts as false instead of throwing, and
  // the content folder is used.
  if (std::filesystem::is_directory(NEWSPROOF_LOCALE_DIR, error)) return NEWSPROOF_LOCALE_DIR;
#endif
  return eng::content::Resolve("locale").string();
}

void Apply(eng::PrefStore& prefs, const std::optional<std::string>& given) {
  namespace i18n = eng::i18n;
  i18n::SetCatalogFolder(CatalogFolder());
  std::string wanted = given ? *given : player_settings::Language(prefs);
  // The browser's system languages are its navigator.languages; the page fetches the catalog.
  if (wanted.empty()) wanted = i18n::BestMatch(eng::SystemLanguages(), i18n::Offered());
  if (!i18n::Switch(wanted)) {
    eng::Log::Warning("No catalog for the language " + wanted + ": the game plays in English");
    return;
  }
  // Reached only after a successful switch, so a --lang without a catalog leaves the stored choice
  // alone.
  if (given) player_settings::SetLanguage(prefs, i18n::NormaliseCode(wanted));
}

}  // namespace language_choice
