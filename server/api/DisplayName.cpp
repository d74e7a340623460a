/*
 * Rebuilds a name character by character so it can be shown to others. CleanDisplayName decodes
 * the UTF-8, drops or folds code points by the tests here, and encodes what is kept again. It
 * works on code points rather than bytes, so the length limit counts characters and cuts none in
 * half.
 */
#include "api/DisplayName.h"

#include <vector>

namespace server {

namespace {

// Decodes valid UTF-8 into code points.
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // The lead byte keeps its low 5, 4 or 3 bits for lengths 2, 3 and 4. Bytes C3 A9 give 3, then
    // 3 << 6 | 0x29, which is 0xE9.
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (size_t k = 1; k < length && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
    out.push_back(c);
    i += length;
  }
  return out;
}

void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x3000; }

// What would hide, reorder or restyle the text around a name on another player's screen.
bool IsHidden(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) || c == 0x00AD ||
         (c >= 0xE0000 && c <= 0xE007F) || (c >= 0xD800 && c <= 0xDFFF);
}

bool IsMarkup(char32_t c) { return c == '<' || c == '>' || c == '&' || c == '"' || c == '\''; }

}  // namespace

std::string CleanDisplayName(const std::string& name) {
  std::string out;
  size_t characters = 0;
  bool pendingSpace = false;
  for (char32_t c : CodePoints(name)) {
    if (characters == kMaxNameCharacters) break;
    // Must come before IsHidden, which would drop tab and newline as control characters and join
    // the words around them.
    if (IsSpace(c)) {
      // Spacing is only noted here and written once a visible character follows, so leading and
      // trailing spacing vanish. In "a <b" the skipped "<" leaves the note standing, which gives
      // "a b".
      pendingSpace = characters > 0;
      continue;
    }
    if (IsHidden(c) || IsMarkup(c)) continue;
    if (pendingSpace) {
      // A space with no room for the next word after it would only end the name.
      if (characters + 1 >= kMaxNameCharacters) break;
      out += ' ';
      ++characters;
    }
    pendingSpace = false;
    Append(out, c);
    ++characters;
  }
  return out;
}

}  // namespace server
