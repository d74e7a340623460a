#pragma once
// The player's language and its gettext catalog (GNU gettext's runtime; catalogs are the .mo files
// under the content folder's locale/<code>/LC_MESSAGES/newsproof.mo). English needs no catalog: it
// is the text in the code and in content/.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::i18n {

// The catalog's English text in the current language (the text itself when there is none).
std::string Lookup(std::string_view msgid);
std::string LookupPlural(std::string_view one, std::string_view other, long count);

// Switches to a language ("ar", "pt_BR", "en"); false, and nothing changed, for a code that is
// not a language code or has no catalog. Labels drawn afterwards show the new language.
bool SetLanguage(std::string_view code);
std::string CurrentLanguage();
// Rises with every change of language, so that cached text images know to redraw.
uint64_t LanguageGeneration();
// True when the current language is written right to left.
bool RightToLeft();

// The folder holding locale/<code>/LC_MESSAGES/newsproof.mo; set once at start.
void SetCatalogFolder(std::string folder);
// The codes with a catalog in the folder, "en" first.
std::vector<std::string> AvailableLanguages();
// A code as the game stores it ("pt-BR", "pt_br" -> "pt_BR"), or "" when it is not one.
std::string NormaliseCode(std::string_view code);
// The best available language for a list of system preferences ("zh-Hans-CN", "fr"), else "en".
std::string BestMatch(const std::vector<std::string>& preferred);
// The same among the languages have ("en" first).
std::string BestMatch(const std::vector<std::string>& preferred, const std::vector<std::string>& have);

}  // namespace eng::i18n
