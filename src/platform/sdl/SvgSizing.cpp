#include "platform/sdl/SvgSizing.h"

#include <cctype>
#include <regex>

namespace eng {
namespace {

// The value of attribute name in tag, or "" when absent.
std::string Attribute(const std::string& tag, const char* name) {
  const std::regex pattern(std::string("\\s") + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
  std::smatch match;
  return std::regex_search(tag, match, pattern) ? match[1].str() : std::string();
}

std::string WithoutAttribute(const std::string& tag, const char* name) {
  return std::regex_replace(tag, std::regex(std::string("\\s") + name + "\\s*=\\s*[\"'][^\"']*[\"']"), "");
}

// A length such as "400", "400px" or "400.5" as a number; "" for anything else (percentages too).
std::string PlainLength(std::string value) {
  if (value.ends_with("px")) value.resize(value.size() - 2);
  return std::regex_match(value, std::regex("\\s*[0-9]*\\.?[0-9]+\\s*")) ? value : std::string();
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
  if (Attribute(tag, "viewBox").empty() && !oldWidth.empty() && !oldHeight.empty()) {
    extra += " viewBox=\"0 0 " + oldWidth + " " + oldHeight + "\"";
  }
  for (const char* name : {"width", "height", "preserveAspectRatio"}) tag = WithoutAttribute(tag, name);
  tag.insert(4, extra);
  return text.substr(0, start) + tag + text.substr(end);
}

}  // namespace eng
