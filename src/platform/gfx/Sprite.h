#pragma once
// A picture the renderer can draw: where it lives and how big it is. The pixels themselves are the
// SDL layer's business; this side only reads the native size (SVG width/height or viewBox, PNG
// header), so layout and picking work without a window.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace eng {

class Sprite;
using SpriteRef = std::shared_ptr<const Sprite>;

class Sprite {
 public:
  std::string path;          // relative to the content folder, as given to Load
  std::filesystem::path file;  // the file that was read
  Vec2 size;                 // native size in pixels
  float pixelsPerUnit = 100;

  // relPath is relative to ContentDir(), e.g. "sprites/ui/coin.svg". Cached by path; a missing or
  // unreadable file logs one error (once per path) and gives nullptr.
  static SpriteRef Load(const std::string& relPath);
  // The same for a file anywhere; cached by its full path.
  static SpriteRef LoadFile(const std::filesystem::path& file);
  // Forgets every cached sprite and failure, so a later Load reads the files again.
  static void ClearCache();

  // Native sizes from file contents; nullopt when the data does not say.
  static std::optional<Vec2> SvgSize(std::string_view svgText);
  static std::optional<Vec2> PngSize(std::string_view bytes);
};

}  // namespace eng
