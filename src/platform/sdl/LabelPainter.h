#pragma once
// Lays out a label's coloured runs into lines (wrapping at spaces, breaking at newlines) and paints
// them into one ARGB surface, so a label costs one texture however many colours it has.
//
// Whatever the text, the surface stays at most kMaxSurfaceSide on each side, and holds no more lines
// than fit in maxHeight (one that half fits counts) when one is given: lines past that are left out
// and the last one shown ends in "...", and a word too wide for the surface is cut. A megabyte of
// text costs a bounded picture, never gigabytes.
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
  bool operator==(const LabelStyle&) const = default;
};

class LabelPainter {
 public:
  static constexpr int kMaxSurfaceSide = 4096;

  explicit LabelPainter(FontLibrary& fonts) : fonts_(&fonts) {}

  // A new surface the caller frees, or nullptr for an empty label or a missing font.
  SDL_Surface* Paint(const std::vector<LabelRun>& runs, const LabelStyle& style);

 private:
  FontLibrary* fonts_;
};

}  // namespace eng
