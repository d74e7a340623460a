#pragma once
// Picks the language at start: --lang (kept as the player's choice), else the stored choice, else
// the system's language when a catalog has it, else English.
#include <optional>
#include <string>

namespace eng {
class PrefStore;
}

namespace language_choice {

// Where the compiled catalogs are: NEWSPROOF_LOCALE_DIR in the environment, the build's folder, or
// the content folder's locale/.
std::string CatalogFolder();
void Apply(eng::PrefStore& prefs, const std::optional<std::string>& given);

}  // namespace language_choice
