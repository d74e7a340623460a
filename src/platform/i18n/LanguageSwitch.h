#pragma once
// Choosing the language while the game runs. On the desktop every catalog is in the catalog folder;
// the browser page fetches a language's catalog (and its script's fonts) only when it is chosen, so
// there a switch to a language not yet fetched happens a moment later, when its files arrive. Either
// way the page's lang attribute follows the language shown.
#include <string>
#include <string_view>
#include <vector>

namespace eng::i18n {

// The languages a player may choose, "en" first: those with a catalog here, and in the browser those
// the page can fetch.
std::vector<std::string> Offered();
// The language last chosen: the one shown, or the one whose catalog is on its way.
std::string Chosen();
// Switches to code (at once, or once its catalog has arrived); false, and nothing changed, for a
// code that is not offered.
bool Switch(std::string_view code);
// A language's name in itself ("Español", "العربية"), for the language control; the code itself
// for a language without one here.
std::string NativeName(std::string_view code);

}  // namespace eng::i18n
