#include "platform/app/Announcer.h"

#include <cctype>

#include "platform/app/PlatformCaps.h"

#if NEWSPROOF_BROWSER
#include <emscripten.h>

// web/pre.js keeps the live regions; it is absent while the page is not up.
EM_JS(void, newsproof_say, (const char* text, int assertive), {
  if (Module.newsproofSay) Module.newsproofSay(UTF8ToString(text), !!assertive);
})
EM_JS(void, newsproof_page_language, (const char* code), {
  if (typeof document !== 'undefined') document.documentElement.lang = UTF8ToString(code);
})
#endif

namespace eng::announcer {

namespace {

Listener& Heard() {
  static Listener listener;
  return listener;
}

// Letters, digits and dashes, the first part two or three letters: what a lang attribute takes.
bool LanguageTag(std::string_view code) {
  if (code.empty() || code.size() > 35) return false;
  size_t letters = 0;
  while (letters < code.size() && std::isalpha(static_cast<unsigned char>(code[letters]))) ++letters;
  if (letters < 2 || letters > 3) return false;
  char last = 'a';
  for (char c : code) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    if ((c == '-' || c == '_') && (last == '-' || last == '_')) return false;
    last = c;
  }
  return last != '-' && last != '_';
}

// The words without the labels' rich-text marks, which a screen reader would spell out.
std::string Plain(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool mark = false;
    for (std::string_view open : {"<b>", "</b>", "</color>", "<color="}) {
      if (text.substr(i, open.size()) != open) continue;
      const size_t end = open.back() == '>' ? i + open.size() : text.find('>', i);
      if (end == std::string_view::npos) break;
      i = open.back() == '>' ? end : end + 1;
      mark = true;
      break;
    }
    if (!mark) out += text[i++];
  }
  return out;
}

}  // namespace

std::string PageLanguage(std::string_view code) {
  if (!LanguageTag(code)) return "en";
  std::string tag(code);
  for (char& c : tag) {
    if (c == '_') c = '-';  // gettext's pt_BR is the page's pt-BR
  }
  return tag;
}

void Say(std::string_view text, Urgency urgency) {
  const std::string words = Plain(text);
  if (words.empty()) return;
  if (Heard()) Heard()(words, urgency);
#if NEWSPROOF_BROWSER
  newsproof_say(words.c_str(), urgency == Urgency::Assertive ? 1 : 0);
#endif
}

void SetLanguage(std::string_view code) {
#if NEWSPROOF_BROWSER
  newsproof_page_language(PageLanguage(code).c_str());
#else
  (void)code;
#endif
}

void Listen(Listener listener) { Heard() = std::move(listener); }

}  // namespace eng::announcer
