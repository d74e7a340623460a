#include "platform/i18n/LanguageSwitch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "platform/app/Announcer.h"
#include "platform/app/PlatformCaps.h"
#include "platform/core/Log.h"
#include "platform/i18n/Catalog.h"

#if NEWSPROOF_BROWSER
#include <emscripten.h>

// web/pre.js knows the languages of this build and fetches a language's files into the catalog
// folder and /fonts; done(1) once they are written, done(0) when they could not be had.
EM_JS(int, newsproof_page_languages, (char* out, int size), {
  var codes = Module.newsproofLanguages ? Module.newsproofLanguages().join(',') : '';
  stringToUTF8(codes, out, size);
  return lengthBytesUTF8(codes);
})
// done is the address of a void(int) function, called back through the function table.
EM_JS(void, newsproof_fetch_language, (const char* code, int done), {
  if (!Module.newsproofFetchLanguage) { dynCall('vi', done, [0]); return; }
  Module.newsproofFetchLanguage(UTF8ToString(code), function (ok) { dynCall('vi', done, [ok ? 1 : 0]); });
})
#endif

namespace eng::i18n {
namespace {

// The language chosen whose catalog is not here yet.
std::string& Pending() {
  static std::string code;
  return code;
}

bool Here(const std::string& code) {
  const std::vector<std::string> here = AvailableLanguages();
  return std::find(here.begin(), here.end(), code) != here.end();
}

void Show(const std::string& code) {
  if (SetLanguage(code)) announcer::SetLanguage(CurrentLanguage());
}

#if NEWSPROOF_BROWSER
// The language whose files the page is fetching now.
std::string& Fetching() {
  static std::string code;
  return code;
}

std::vector<std::string> PageLanguages() {
  std::array<char, 512> buffer{};
  newsproof_page_languages(buffer.data(), static_cast<int>(buffer.size()));
  std::vector<std::string> codes;
  std::string_view list(buffer.data());
  while (!list.empty()) {
    const size_t comma = std::min(list.find(','), list.size());
    if (std::string code = NormaliseCode(list.substr(0, comma)); !code.empty()) codes.push_back(std::move(code));
    list.remove_prefix(std::min(comma + 1, list.size()));
  }
  return codes;
}

void Fetch(const std::string& code);

// The player may have chosen another language while one was on its way: that one is fetched next.
void Arrived(int ok) {
  const std::string fetched = std::exchange(Fetching(), std::string());
  const std::string wanted = Pending();
  if (wanted.empty()) return;
  if (Here(wanted)) {
    Pending().clear();
    Show(wanted);
  } else if (wanted != fetched) {
    Fetch(wanted);
  } else {
    Pending().clear();
    Log::Warning("The catalog of " + wanted + (ok ? " arrived unreadable" : " did not arrive") +
                 ": the game stays in " + CurrentLanguage());
  }
}

void Fetch(const std::string& code) {
  Fetching() = code;
  void (*done)(int) = &Arrived;
  newsproof_fetch_language(code.c_str(), static_cast<int>(reinterpret_cast<intptr_t>(done)));
}
#endif

}  // namespace

std::vector<std::string> Offered() {
  std::vector<std::string> codes = AvailableLanguages();
#if NEWSPROOF_BROWSER
  for (std::string& code : PageLanguages()) {
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(std::move(code));
  }
  std::sort(codes.begin() + 1, codes.end());
#endif
  return codes;
}

std::string Chosen() { return Pending().empty() ? CurrentLanguage() : Pending(); }

bool Switch(std::string_view wanted) {
  const std::string code = NormaliseCode(wanted);
  const std::vector<std::string> offered = Offered();
  if (std::find(offered.begin(), offered.end(), code) == offered.end()) return false;
  if (Here(code)) {
    Pending().clear();  // a catalog still on its way would switch back when it lands
    Show(code);
    return true;
  }
#if NEWSPROOF_BROWSER
  Pending() = code;
  if (Fetching().empty()) Fetch(code);
  return true;
#else
  return false;
#endif
}

std::string NativeName(std::string_view code) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"en", "English"},        {"es", "Español"},      {"fr", "Français"}, {"de", "Deutsch"},
      {"pt_BR", "Português (Brasil)"}, {"it", "Italiano"}, {"nl", "Nederlands"}, {"pl", "Polski"},
      {"uk", "Українська"},     {"tr", "Türkçe"},       {"ar", "العربية"},  {"hi", "हिन्दी"},
      {"zh_CN", "简体中文"},
  };
  for (const auto& [c, name] : kNames) {
    if (c == code) return std::string(name);
  }
  return std::string(code);
}

}  // namespace eng::i18n
