#pragma once
// Lays out a label's coloured runs into lines and paints them into one ARGB surface, so a label costs
// one texture however many colours it has. Lines break where the Unicode rules allow (between words,
// between Chinese characters) and at newlines; each line's pieces are shaped by HarfBuzz in their
// own direction and face, then put in visual order (an Arabic sentence holding a web address reads
// right to left around the address, which reads left to right).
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
#include "platform/sdl/LabelRun.h"

struct SDL_Surface;

namespace eng {

class FontLibrary;

struct LabelStyle {
  int pixelSize = 48;
  bool wrap = true;
  float maxWidth = 0;  // output pixels; wrapping needs a positive width
  int horizontal = 1;  // 0 left, 1 centre, 2 right: where shorter lines sit
  float maxHeight = 0;  // output pixels; 0 leaves only the surface limit
  int minPixelSize = 0;  // above 0 (and at most pixelSize): shrink to fit down to it, never cut
  bool operator==(const LabelStyle&) const = default;
};

// Where a label's lines sit (-1 left, 0 centre, 1 right) in the player's language: a right-to-left
// language puts what is written left-aligned on the right; nothing else changes.
int DrawnHorizontal(int horizontal);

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
    int missingGlyphs = 0;  // characters no face has a glyph for (drawn as boxes)
  };
  // nullopt for an empty label or a missing font.
  std::optional<Fit> Measure(const std::vector<LabelRun>& runs, const LabelStyle& style);

 private:
  FontLibrary* fonts_;
};

}  // namespace eng
