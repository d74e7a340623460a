/*
 * Presents the offered languages as numbered choices for a settings control. A choice is an index
 * into Offered(), fetched anew in each call, so an index has meaning only while that list stays
 * the same.
 */
#include "menu/LanguageControl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/i18n/LanguageSwitch.h"
#include "profile/PlayerSettings.h"

namespace language_control {

int Count() { return static_cast<int>(eng::i18n::Offered().size()); }

int Current(eng::World&) {
  const std::vector<std::string> offered = eng::i18n::Offered();
  const auto at = std::find(offered.begin(), offered.end(), eng::i18n::Chosen());
  // A chosen language that isn't offered shows as the first choice.
  return at == offered.end() ? 0 : static_cast<int>(at - offered.begin());
}

void Choose(eng::World& world, int choice) {
  const std::vector<std::string> offered = eng::i18n::Offered();
  if (choice < 0 || choice >= static_cast<int>(offered.size())) return;
  const std::string& code = offered[static_cast<size_t>(choice)];
  // The preference is written only when the switch succeeded, so a language that failed to load is
  // not remembered.
  if (eng::i18n::Switch(code)) player_settings::SetLanguage(world.prefs(), code);
}

// Not a catalog entry: a language's own name reads the same to everyone looking for it.
eng::i18n::Entry Words(int choice) {
  const std::vector<std::string> offered = eng::i18n::Offered();
  // An index out of range gives an empty entry.
  if (choice < 0 || choice >= static_cast<int>(offered.size())) return {};
  return eng::i18n::Entry{eng::i18n::NativeName(offered[static_cast<size_t>(choice)]), {}, 0, {}};
}

}  // namespace language_control
