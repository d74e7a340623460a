#pragma once
// What a label's text needs before it is measured: its characters, where a line may break (the
// Unicode line-breaking rules, by libunibreak: between Chinese characters, between Hindi words, never
// before a closing mark), each character's direction level (the Unicode bidi algorithm, by fribidi)
// and script (HarfBuzz's tables), and the order in which a line's stretches of one level are drawn.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::text {

struct Character {
  char32_t value = 0;
  size_t byte = 0;   // where it starts in the text
  size_t bytes = 0;  // its length in the text
};

struct Analysis {
  std::vector<Character> characters;
  // Per character: a line may end after it (breakAfter), or must (mustBreak, after a newline).
  std::vector<bool> breakAfter, mustBreak;
  // Per character: the bidi level; odd is right to left.
  std::vector<uint8_t> levels;
  uint8_t paragraphLevel = 0;
};

// text must be valid UTF-8 (ToValidUtf8). language is the game's code ("zh_CN"), for the breaking
// rules that depend on it. A right-to-left language's paragraphs read right to left unless their first
// strong letter reads left to right (a label that is only a web address stays as it is written).
Analysis Analyse(std::string_view text, const std::string& language, bool rightToLeft);

// The visual order of a line's stretches, from left to right, given each stretch's level in logical
// order: every run at or above each odd-or-higher level is reversed, highest level first.
std::vector<size_t> VisualOrder(const std::vector<uint8_t>& levels);

// The script a character belongs to as an ISO 15924 tag ("Arab", "Deva", "Hani", "Latn"), or ""
// for one shared by every script (spaces, digits, most punctuation) or taking its neighbour's.
std::string ScriptOf(char32_t c);

bool IsSpace(char32_t c);

}  // namespace eng::text
