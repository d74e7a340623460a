/*
 * Rewrites the root <svg> tag of a document so that it asks for an exact pixel size. SizedSvg
 * isolates the tag, reads the old width and height through Attribute and PlainLength, strips the
 * attributes it is about to set and inserts the new ones after the element name. The old sizes
 * have to be read before the stripping, since a missing viewBox is built from them.
 */
#include "platform/sdl/SvgSizing.h"

#include <cctype>
#include <cstring>

namespace eng {
namespace {

bool Space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Where one ` name = "value"` (or single-quoted) occurs in tag at or after from: the whole match
// [begin, end) starting at its leading space, and the value. Scanned by hand: a regex per attribute
// cost about a millisecond a sprite.
struct Found {
  size_t begin = std::string::npos, end = 0, valueBegin = 0, valueEnd = 0;
  bool found() const { return begin != std::string::npos; }
};

// Candidates that turn out not to be a quoted attribute are skipped and the scan goes on one
// character later, so a name inside another value does not end the search.
Found FindAttribute(const std::string& tag, const char* name, size_t from = 0) {
  const size_t length = std::strlen(name);
  for (size_t i = from; i + 1 + length <= tag.size(); ++i) {
    if (!Space(tag[i]) || tag.compare(i + 1, length, name) != 0) continue;
    size_t j = i + 1 + length;
    while (j < tag.size() && Space(tag[j])) ++j;
    if (j >= tag.size() || tag[j] != '=') continue;
    ++j;
    while (j < tag.size() && Space(tag[j])) ++j;
    if (j >= tag.size() || (tag[j] != '"' && tag[j] != '\'')) continue;
    const size_t close = tag.find_first_of("\"'", j + 1);
    if (close == std::string::npos) continue;
    return {i, close + 1, j + 1, close};
  }
  return {};
}

// The value of attribute name in tag, or "" when absent.
std::string Attribute(const std::string& tag, const char* name) {
  const Found f = FindAttribute(tag, name);
  return f.found() ? tag.substr(f.valueBegin, f.valueEnd - f.valueBegin) : std::string();
}

// Drops every occurrence, copying the stretches between matches. A match includes its leading
// space but not the one after it, so the neighbouring attributes stay separated.
std::string WithoutAttribute(const std::string& tag, const char* name) {
  std::string out;
  size_t at = 0;
  for (Found f = FindAttribute(tag, name); f.found(); f = FindAttribute(tag, name, at)) {
    out.append(tag, at, f.begin - at);
    at = f.end;
  }
  out.append(tag, at);
  return out;
}

// A length such as "400", "400px" or "400.5" as a number; "" for anything else (percentages too).
std::string PlainLength(std::string value) {
  if (value.ends_with("px")) value.resize(value.size() - 2);
  size_t i = 0, end = value.size();
  while (i < end && Space(value[i])) ++i;
  while (end > i && Space(value[end - 1])) --end;
  const size_t dot = value.find('.', i);
  auto digits = [&](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
      if (!std::isdigit(static_cast<unsigned char>(value[k]))) return false;
    }
    return true;
  };
  // An empty range counts as digits, so ".5" passes, while "5." fails for want of a digit after
  // the dot and "" or "px" for want of any.
  const bool number = dot == std::string::npos || dot >= end
                          ? end > i && digits(i, end)
                          : end > dot + 1 && digits(i, dot) && digits(dot + 1, end);
  return number ? value : std::string();
}

}  // namespace

std::string SizedSvg(std::string_view svg, int width, int height) {
  const std::string text(svg);
  size_t start = text.find("<svg");
  while (start != std::string::npos && start + 4 < text.size() && !std::isspace(static_cast<unsigned char>(text[start + 4])) &&
         text[start + 4] != '>') {
    start = text.find("<svg", start + 4);
  }
  if (start == std::string::npos) return text;
  const size_t end = text.find('>', start);
  if (end == std::string::npos) return text;

  std::string tag = text.substr(start, end - start);
  const std::string oldWidth = PlainLength(Attribute(tag, "width")), oldHeight = PlainLength(Attribute(tag, "height"));
  std::string extra = " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                      "\" preserveAspectRatio=\"none\"";
  // Both lengths must be plain numbers: width="400px" height="300" gives viewBox="0 0 400 300",
  // but width="100%" adds none.
  if (Attribute(tag, "viewBox").empty() && !oldWidth.empty() && !oldHeight.empty()) {
    extra += " viewBox=\"0 0 " + oldWidth + " " + oldHeight + "\"";
  }
  // The old ones must go first, as XML does not allow an attribute twice in one element.
  for (const char* name : {"width", "height", "preserveAspectRatio"}) tag = WithoutAttribute(tag, name);
  // 4 is the length of "<svg". Inserting there also keeps the slash of a self-closing root last in
  // the tag.
  tag.insert(4, extra);
  return text.substr(0, start) + tag + text.substr(end);
}

}  // namespace eng
