/*
 * Cuts one horizontal band out of a sized SVG by editing text, with no XML parser. SvgBand finds
 * the root tag, has FindValue locate the viewBox and then the height inside it, swaps both values
 * and puts the tag back between the untouched rest of the document. Whatever can't be found or
 * read gives nullopt.
 */
#include "platform/sdl/SvgBand.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

// The value's place in tag for ` name="..."` (either quote), or npos.
struct Value {
  size_t begin = std::string::npos, end = 0;
};

Value FindValue(const std::string& tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    // Whitespace must come before the name, so "height" does not match the end of "line-height".
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const size_t close = tag.find(tag[i], i + 1);
    if (close == std::string::npos) return {};
    return {i + 1, close};
  }
  return {};
}

}  // namespace

std::optional<std::string> SvgBand(std::string_view sizedSvg, int height, int top, int rows) {
  if (height <= 0 || rows <= 0 || top < 0 || top + rows > height) return std::nullopt;
  const std::string text(sizedSvg);
  size_t start = text.find("<svg");
  while (start != std::string::npos && start + 4 < text.size() &&
         !std::isspace(static_cast<unsigned char>(text[start + 4]))) {
    start = text.find("<svg", start + 4);
  }
  if (start == std::string::npos) return std::nullopt;
  const size_t end = text.find('>', start);
  if (end == std::string::npos) return std::nullopt;
  std::string tag = text.substr(start, end - start);

  const Value box = FindValue(tag, "viewBox");
  if (box.begin == std::string::npos) return std::nullopt;
  std::array<double, 4> v{};
  const std::string numbers = tag.substr(box.begin, box.end - box.begin);
  const char* at = numbers.c_str();
  for (double& n : v) {
    while (*at == ',' || std::isspace(static_cast<unsigned char>(*at))) ++at;
    char* after = nullptr;
    n = std::strtod(at, &after);
    if (after == at) return std::nullopt;
    at = after;
  }
  // Written as a negation so that a NaN height is refused along with zero and negative ones.
  if (!(v[3] > 0)) return std::nullopt;
  // With viewBox "0 0 200 100", height 400, top 100 and rows 50, a row is 0.25 units and the new
  // box is "0 25 200 12.5".
  const double unitsPerRow = v[3] / height;
  char cut[160];
  std::snprintf(cut, sizeof cut, "%.9g %.9g %.9g %.9g", v[0], v[1] + top * unitsPerRow, v[2], rows * unitsPerRow);
  tag.replace(box.begin, box.end - box.begin, cut);

  // Searched only now, because the new viewBox may differ in length and shift every offset after
  // it.
  const Value high = FindValue(tag, "height");
  if (high.begin == std::string::npos) return std::nullopt;
  tag.replace(high.begin, high.end - high.begin, std::to_string(rows));
  return text.substr(0, start) + tag + text.substr(end);
}

}  // namespace eng
