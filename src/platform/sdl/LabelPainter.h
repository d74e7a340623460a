#pragma once
// Lays out a label's coloured runs into lines (wrapping at spaces, breaking at newlines) and paints
// them into one ARGB surface, so a label costs one texture however many colours it has.
//
// Whatever the text, the surface stays at most kMaxSurfaceSide on each side, and holds no more lines
// than fit in maxHeight (one that half fits counts) when one is given: lines past that are left out
// and the last one shown ends in "...", and a word too wide for the surface is cut. A megabyte of
// text costs a bounded picture, never gigabytes.
//
// A style with a minPixelSize fits instead: the text is laid out smaller, one pixel size at a time,
// until it fits the box (width and height); at the floor it wraps on past the box's height, so no
// word is ever left out for want of room (the surface's own limit still holds).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Surface;

namespace eng {

class FontLibrary;

struct LabelRun {
  std::string text;
  Color color;
  bool bold = false;
  bool operator==(const LabelRun&) const = default;
};

struct LabelStyle {
  int pixelSize = 48;
  bool wrap = true;
  float maxWidth = 0;  // output pixels; wrapping needs a positive width
  int horizontal = 1;  // 0 left, 1 centre, 2 right: where shorter lines sit
  float maxHeight = 0;  // output pixels; 0 leaves only the surface limit
  int minPixelSize = 0;  // above 0 (and at most pixelSize): shrink to fit down to it, never cut
  bool operator==(const LabelStyle&) const = default;
};

class LabelPainter {
 public:
  static constexpr int kMaxSurfaceSide = 4096;

  explicit LabelPainter(FontLibrary& fonts) : fonts_(&fonts) {}

  // A new surface the caller frees, or nullptr for an empty label or a missing font.
  SDL_Surface* Paint(const std::vector<LabelRun>& runs, const LabelStyle& style);

  // How a text is laid out in its style: the pixel size it is drawn at, the picture's size, and
  // whether it fits the box whole (no word cut, within maxWidth and maxHeight).
  struct Fit {
    int pixelSize = 0;
    int width = 0;
    int height = 0;
    bool fits = false;
  };
  // nullopt for an empty label or a missing font.
  std::optional<Fit> Measure(const std::vector<LabelRun>& runs, const LabelStyle& style);

 private:
  FontLibrary* fonts_;
};

}  // namespace eng
