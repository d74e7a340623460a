/*
 * Turns an image path into a shared sprite record holding its path, file and pixel size; no pixels
 * are decoded here. Load and LoadFile differ only in the cache key and paths they hand to Read,
 * which answers from the cache or reads the whole file and measures it. The PNG header is tried
 * first, then the root tag of an SVG. Success and failure both stay in the one process-wide cache
 * until ClearCache, so a file changed on disk is not noticed before then.
 */
#include "platform/gfx/Sprite.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "platform/app/Content.h"
#include "platform/app/ContentFile.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

// Failures are cached too (as nullptr), so a missing sprite asked for every frame logs once.
std::map<std::string, SpriteRef>& Cache() {
  static std::map<std::string, SpriteRef> cache;
  return cache;
}

constexpr float kMaxSvgSide = 16384;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Accepts a positive number with optional surrounding space, a leading plus and a px suffix: "
// +24px " gives 24. Other units, such as "100%", leave characters unread and give nullopt, as do
// zero and negatives.
std::optional<float> ParseNumber(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  if (s.ends_with("px")) s.remove_suffix(2);
  // from_chars does not accept a leading plus.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Written as !(value > 0) so that NaN, which from_chars can parse, is refused too. Infinity
  // passes here and is caught by the size check in Read.
  if (ec != std::errc() || end != s.data() + s.size() || !(value > 0)) return std::nullopt;
  return value;
}

// The attributes of the root <svg ...> tag, by name.
std::map<std::string, std::string, std::less<>> RootAttributes(std::string_view text) {
  std::map<std::string, std::string, std::less<>> attributes;
  size_t at = 0;
  while ((at = text.find("<svg", at)) != std::string_view::npos) {
    const size_t after = at + 4;
    // The name must end right after "<svg", so a longer tag name that merely starts with it is
    // passed over.
    if (after < text.size() && (IsSpace(text[after]) || text[after] == '>' || text[after] == '/')) break;
    at = after;
  }
  if (at == std::string_view::npos) return attributes;
  size_t i = at + 4;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i >= text.size() || text[i] == '>' || text[i] == '/') break;
    const size_t nameStart = i;
    while (i < text.size() && !IsSpace(text[i]) && text[i] != '=' && text[i] != '>') ++i;
    std::string name(text.substr(nameStart, i - nameStart));
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i >= text.size() || text[i] != '=') continue;  // a bare attribute
    ++i;
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) break;
    const char quote = text[i++];
    const size_t valueEnd = text.find(quote, i);
    if (valueEnd == std::string_view::npos) break;
    // emplace keeps the first value when an attribute is repeated.
    attributes.emplace(std::move(name), std::string(text.substr(i, valueEnd - i)));
    i = valueEnd + 1;
  }
  return attributes;
}

// Takes the last two of exactly four numbers split by spaces or commas: "0 0 24 12" gives 24 x 12.
// The first two are not parsed.
std::optional<Vec2> ViewBoxSize(std::string_view box) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < box.size()) {
    while (i < box.size() && (IsSpace(box[i]) || box[i] == ',')) ++i;
    const size_t start = i;
    while (i < box.size() && !IsSpace(box[i]) && box[i] != ',') ++i;
    if (i > start) parts.push_back(box.substr(start, i - start));
  }
  if (parts.size() != 4) return std::nullopt;
  const auto w = ParseNumber(parts[2]), h = ParseNumber(parts[3]);
  if (!w || !h) return std::nullopt;
  return Vec2{*w, *h};
}

SpriteRef Read(const std::string& key, const std::string& shownPath, const std::filesystem::path& file) {
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // The entry starts out as nullptr, so each early return below leaves a cached failure. Map
  // references stay valid when other keys are inserted.
  SpriteRef& slot = cache[key];

  auto read = content::ReadWholeFile(file);
  if (!read) {
    if (read.error().kind == content::ReadFailure::Kind::CannotOpen) {
      Log::Error("Sprite not found: " + shownPath + " (" + file.string() + ")");
    } else {
      Log::Error("Sprite " + shownPath + ": " + file.string() + " " + read.error().text);
    }
    return slot;
  }
  const std::string bytes = std::move(*read);

  std::optional<Vec2> size = Sprite::PngSize(bytes);
  if (!size) {
    size = Sprite::SvgSize(bytes);
    // The reader draws an SVG at the size it asks for: an endless or enormous one would be drawn
    // through an undefined conversion, or ask for gigabytes.
    const auto drawable = [](float side) { return std::isfinite(side) && side <= kMaxSvgSide; };
    if (size && !(drawable(size->x) && drawable(size->y))) {
      Log::Error("Sprite " + shownPath + " has a size that cannot be drawn (" + std::to_string(size->x) + " x " +
                 std::to_string(size->y) + "); an SVG may be at most " + std::to_string(static_cast<int>(kMaxSvgSide)) +
                 " pixels a side");
      return slot;
    }
  }
  if (!size) {
    Log::Error("Sprite " + shownPath + " is neither an SVG with a size nor a PNG");
    return slot;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->path = shownPath;
  sprite->file = file;
  sprite->size = *size;
  slot = std::move(sprite);
  return slot;
}

}  // namespace

SpriteRef Sprite::Load(const std::string& relPath) {
  if (relPath.empty()) {
    Log::Error("Sprite path is empty");
    return nullptr;
  }
  // The key prefixes keep a content path and a plain file path with the same text in separate
  // entries.
  return Read("content:" + relPath, relPath, ContentDir() / relPath);
}

SpriteRef Sprite::LoadFile(const std::filesystem::path& file) {
  return Read("file:" + file.string(), file.string(), file);
}

// Also forgets failures, so the next request for a missing sprite tries the disk and logs again.
void Sprite::ClearCache() { Cache().clear(); }

// Usable width and height win over the viewBox. With viewBox "0 0 24 12", a width of 48 alone
// gives 48 * 12 / 24 = 24 for the height.
std::optional<Vec2> Sprite::SvgSize(std::string_view svgText) {
  const auto attributes = RootAttributes(svgText);
  std::optional<float> width, height;
  if (auto it = attributes.find("width"); it != attributes.end()) width = ParseNumber(it->second);
  if (auto it = attributes.find("height"); it != attributes.end()) height = ParseNumber(it->second);
  if (width && height) return Vec2{*width, *height};

  std::optional<Vec2> box;
  if (auto it = attributes.find("viewBox"); it != attributes.end()) box = ViewBoxSize(it->second);
  if (!box) return std::nullopt;
  // One side given: the other follows the viewBox's shape.
  if (width) return Vec2{*width, *width * box->y / box->x};
  if (height) return Vec2{*height * box->x / box->y, *height};
  return box;
}

std::optional<Vec2> Sprite::PngSize(std::string_view bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signature takes 8 bytes, the first chunk's length and type 4 each, and width and height 4
  // each: 24 in all.
  if (bytes.size() < 24) return std::nullopt;
  for (size_t i = 0; i < 8; ++i) {
    if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return std::nullopt;
  }
  if (bytes.substr(12, 4) != "IHDR") return std::nullopt;
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    // Most significant byte first: 0, 0, 1, 2 gives 258. Without the cast, a byte above 127 could
    // be sign-extended and overwrite the higher bits.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  const uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0) return std::nullopt;
  return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace eng
