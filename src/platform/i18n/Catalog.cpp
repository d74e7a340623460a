/*
 * Lookups share one process-wide state: the catalog folder, the current language and a change
 * counter. SetLanguage checks that a catalog exists, points gettext at it and only then records
 * the language, so the folder must be set before a language other than English can be chosen.
 * English texts are returned as given, without asking gettext. BestMatch turns system preferences
 * into one of the codes at hand.
 */
#include "platform/i18n/Catalog.h"

#include <libintl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace eng::i18n {
namespace {

constexpr const char* kDomain = "newsproof";
constexpr std::string_view kEnglish = "en";

struct State {
  std::mutex mutex;
  std::string folder;
  std::string language{kEnglish};
  std::atomic<uint64_t> generation{0};
};

State& state() {
  static State s;
  return s;
}

// The error_code overload makes a missing or unreadable path count as no catalog instead of
// throwing.
bool HasCatalog(const std::string& folder, const std::string& code) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(
      std::filesystem::path(folder) / code / "LC_MESSAGES" / (std::string(kDomain) + ".mo"), ignored);
}

// glibc ignores LANGUAGE under the "C" locale and needs no installed locale for "C.UTF-8", so the
// catalog is chosen by LANGUAGE there. The browser build reads catalogs with GNU gettext's own
// runtime, which takes the language from the environment (musl keeps any name for LC_MESSAGES).
void Activate(const std::string& folder, const std::string& code) {
  bindtextdomain(kDomain, folder.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
#ifdef __EMSCRIPTEN__
  setenv("LC_ALL", code.c_str(), 1);
  setenv("LANGUAGE", code.c_str(), 1);
  setlocale(LC_MESSAGES, code == kEnglish ? "C" : code.c_str());
#else
  setlocale(LC_MESSAGES, "C.UTF-8");
  setenv("LANGUAGE", code.c_str(), 1);
#endif
  textdomain(kDomain);  // also tells gettext to forget the lookups it cached for the old language
}

}  // namespace

std::string Lookup(std::string_view msgid) {
  // gettext answers an empty id with the catalog's header entry, so an empty text must stop here.
  if (msgid.empty()) return {};
  State& s = state();
  if (s.language == kEnglish) return std::string(msgid);
  // gettext needs a terminated string, which a view does not promise. With no translation it
  // returns this very pointer, so the result is copied while key still lives.
  const std::string key(msgid);
  return dgettext(kDomain, key.c_str());
}

std::string LookupPlural(std::string_view one, std::string_view other, long count) {
  State& s = state();
  const std::string a(one), b(other);
  if (s.language == kEnglish) return count == 1 ? a : b;
  // gettext takes an unsigned count, so a negative one goes in by its size: -3 picks the form for
  // 3.
  return dngettext(kDomain, a.c_str(), b.c_str(), static_cast<unsigned long>(count < 0 ? -count : count));
}

std::string NormaliseCode(std::string_view code) {
  std::string lang, region;
  size_t i = 0;
  for (; i < code.size() && std::isalpha(static_cast<unsigned char>(code[i])); ++i)
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
  if (lang.size() < 2 || lang.size() > 3) return {};
  if (i == code.size()) return lang;
  if (code[i] != '_' && code[i] != '-') return {};
  for (++i; i < code.size() && std::isalnum(static_cast<unsigned char>(code[i])); ++i)
    region += static_cast<char>(std::toupper(static_cast<unsigned char>(code[i])));
  // Leftover characters, or a region that is not two characters starting with a letter, reject the
  // whole code: "pt-br" gives "pt_BR", while "en_" and "es-419" give an empty string.
  if (i != code.size() || region.size() != 2 || !std::isalpha(static_cast<unsigned char>(region[0]))) return {};
  return lang + "_" + region;
}

bool SetLanguage(std::string_view code) {
  const std::string normal = NormaliseCode(code);
  if (normal.empty()) return false;
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (normal != kEnglish && !HasCatalog(s.folder, normal)) return false;
  if (normal == s.language) return true;
  Activate(s.folder, normal);
  s.language = normal;
  ++s.generation;
  return true;
}

std::string CurrentLanguage() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.language;
}

uint64_t LanguageGeneration() { return state().generation.load(); }

bool RightToLeft() {
  const std::string code = CurrentLanguage();
  const std::string lang = code.substr(0, code.find('_'));
  return lang == "ar" || lang == "he" || lang == "fa" || lang == "ur";
}

void SetCatalogFolder(std::string folder) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.folder = std::move(folder);
}

std::vector<std::string> AvailableLanguages() {
  State& s = state();
  std::string folder;
  {
    // The folder is copied so that the lock is not held while the disk is read.
    std::lock_guard lock(s.mutex);
    folder = s.folder;
  }
  std::vector<std::string> codes;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = item.path().filename().string();
    // A folder counts only when spelt as SetLanguage would spell it: "pt-BR" is skipped, since a
    // switch would look for "pt_BR".
    if (NormaliseCode(name) == name && HasCatalog(folder, name)) codes.push_back(name);
  }
  std::sort(codes.begin(), codes.end());
  codes.insert(codes.begin(), std::string(kEnglish));
  return codes;
}

std::string BestMatch(const std::vector<std::string>& preferred) { return BestMatch(preferred, AvailableLanguages()); }

std::string BestMatch(const std::vector<std::string>& preferred, const std::vector<std::string>& have) {
  auto has = [&](const std::string& c) { return std::find(have.begin(), have.end(), c) != have.end(); };
  for (const std::string& wanted : preferred) {
    // "zh-Hans-CN" names a script between language and region; the game's codes have none.
    std::string code = wanted;
    if (size_t a = code.find_first_of("-_"); a != std::string::npos) {
      size_t b = code.find_first_of("-_", a + 1);
      // Only a four-character script is cut: in "zh-Hans-CN" a is 2 and b is 7, so five characters
      // go and "zh-CN" is left.
      if (b != std::string::npos && b - a == 5) code.erase(a, b - a);
    }
    const std::string full = NormaliseCode(code);
    if (full.empty()) continue;
    // Each preference is tried in full, then by language alone, then in another region, before the
    // next one gets a turn.
    if (has(full)) return full;
    const std::string lang = full.substr(0, full.find('_'));
    if (has(lang)) return lang;
    // A region we lack still gets the language's only catalog ("pt_PT" plays in "pt_BR").
    for (const std::string& c : have)
      if (c.rfind(lang + "_", 0) == 0) return c;
  }
  return std::string(kEnglish);
}

}  // namespace eng::i18n
