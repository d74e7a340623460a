/*
 * Turns a label's UTF-8 text into parallel per-character arrays: code points with their byte
 * ranges, line-break flags and direction levels. Analyse decodes first, because the break and
 * level passes index by character and map back to bytes through each character's range. Those
 * passes have two builds, one on the text libraries and one with simple built-in rules, and both
 * fill the same Analysis. VisualOrder works apart from this, on the levels of a line's stretches
 * once the line is known.
 */
#include "platform/sdl/TextAnalysis.h"

#include <algorithm>
#include <mutex>

#include "platform/core/Utf8.h"

// The desktop build links fribidi, libunibreak and HarfBuzz (NEWSPROOF_TEXT_LIBS); a build without
// them (the browser's, until it has them) breaks lines at spaces only and reads every text left to right.
#if NEWSPROOF_TEXT_LIBS
#include <fribidi.h>
#include <hb.h>
#include <linebreak.h>
#endif

namespace eng::text {
namespace {

// Relies on valid UTF-8, since the bytes of a sequence are read without a bounds check. The first
// byte's length bits are masked off and each later byte adds six bits: C3 A9 has n = 2, so C3 & 1F
// = 3, and (3 << 6) | 29 = E9.
std::vector<Character> Decode(std::string_view text) {
  std::vector<Character> out;
  for (size_t i = 0; i < text.size();) {
    const size_t n = std::max<size_t>(1, Utf8SequenceLength(text, i));
    const auto byte = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[i + k])); };
    char32_t c = n == 1 ? byte(0) : byte(0) & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (byte(k) & 0x3F);
    out.push_back({c, i, n});
    i += n;
  }
  return out;
}

#if NEWSPROOF_TEXT_LIBS
void FindBreaks(std::string_view text, const std::string& language, Analysis& a) {
  static std::once_flag started;
  std::call_once(started, init_linebreak);
  std::vector<char> breaks(text.size());
  // libunibreak is given the bare language, so "zh_CN" becomes "zh"; a code without an underscore
  // is kept whole.
  const std::string lang = language.substr(0, language.find('_'));
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), lang.c_str(), breaks.data());
  for (size_t i = 0; i < a.characters.size(); ++i) {
    const Character& c = a.characters[i];
    // libunibreak writes one result per byte, and the one that counts for a character is at its
    // last byte.
    const char after = breaks[c.byte + c.bytes - 1];
    // The text's end is a break by the rules, but a label's last line needs none.
    const bool last = i + 1 == a.characters.size();
    a.mustBreak[i] = !last && after == LINEBREAK_MUSTBREAK;
    a.breakAfter[i] = !last && (after == LINEBREAK_MUSTBREAK || after == LINEBREAK_ALLOWBREAK);
  }
}

void FindLevels(bool rightToLeft, Analysis& a) {
  const auto count = static_cast<FriBidiStrIndex>(a.characters.size());
  std::vector<FriBidiChar> chars(a.characters.size());
  for (size_t i = 0; i < chars.size(); ++i) chars[i] = a.characters[i].value;
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  fribidi_get_bidi_types(chars.data(), count, types.data());
  fribidi_get_bracket_types(chars.data(), count, types.data(), brackets.data());
  // The weak directions are only a default: the first strong letter overrides them, and fribidi
  // writes the direction it settled on back into this variable, which paragraphLevel is read from
  // below.
  FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_WLTR;
  // Zero means fribidi failed; the whole text then takes the language's own direction at one
  // level.
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction, levels.data())) {
    direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    std::fill(levels.begin(), levels.end(), FRIBIDI_DIR_TO_LEVEL(direction));
  }
  a.paragraphLevel = FRIBIDI_DIR_TO_LEVEL(direction);
  a.levels.assign(levels.begin(), levels.end());
}
#else
void FindBreaks(std::string_view, const std::string&, Analysis& a) {
  // Only the last space of a row allows a break, so "a  b" breaks just before b. The bound i + 1
  // leaves the final character unmarked.
  for (size_t i = 0; i + 1 < a.characters.size(); ++i) {
    a.mustBreak[i] = a.characters[i].value == '\n';
    a.breakAfter[i] = a.mustBreak[i] || (IsSpace(a.characters[i].value) && !IsSpace(a.characters[i + 1].value));
  }
}

void FindLevels(bool, Analysis& a) { a.levels.assign(a.characters.size(), 0); }
#endif

}  // namespace

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

Analysis Analyse(std::string_view text, const std::string& language, bool rightToLeft) {
  Analysis a;
  a.characters = Decode(text);
  a.breakAfter.assign(a.characters.size(), false);
  a.mustBreak.assign(a.characters.size(), false);
  // Empty text returns with no levels and paragraph level 0, even for a right-to-left language.
  if (a.characters.empty()) return a;
  FindBreaks(text, language, a);
  FindLevels(rightToLeft, a);
  return a;
}

// Levels {1, 2, 2} show the steps: level 2 reverses the last two, giving {0, 2, 1}, then level 1
// reverses all three, giving {1, 2, 0}. The two level-2 stretches end up in reading order, to the
// left of the first.
std::vector<size_t> VisualOrder(const std::vector<uint8_t>& levels) {
  std::vector<size_t> order(levels.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (levels.empty()) return order;
  const uint8_t highest = *std::max_element(levels.begin(), levels.end());
  uint8_t lowestOdd = 255;
  for (uint8_t l : levels) {
    if (l % 2 == 1) lowestOdd = std::min(lowestOdd, l);
  }
  if (lowestOdd == 255) return order;  // all left to right
  for (int level = highest; level >= lowestOdd; --level) {
    for (size_t i = 0; i < order.size();) {
      // Levels are looked up through order, so each pass finds its runs in the arrangement the
      // higher levels left behind.
      if (levels[order[i]] < level) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < order.size() && levels[order[end]] >= level) ++end;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(end));
      i = end;
    }
  }
  return order;
}

#if NEWSPROOF_TEXT_LIBS
std::string ScriptOf(char32_t c) {
  const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), c);
  if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN) return {};
  const hb_tag_t tag = hb_script_to_iso15924_tag(script);
  // The tag packs its four letters into 32 bits, first letter in the highest byte.
  return {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16), static_cast<char>(tag >> 8), static_cast<char>(tag)};
}
#else
std::string ScriptOf(char32_t c) {
  if (c >= 0x0600 && c <= 0x06FF) return "Arab";
  if (c >= 0x0900 && c <= 0x097F) return "Deva";
  if (c >= 0x4E00 && c <= 0x9FFF) return "Hani";
  return {};
}
#endif

}  // namespace eng::text
