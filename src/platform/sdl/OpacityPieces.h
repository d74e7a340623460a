#pragma once
// Blending is by far the software renderer's dearest work: a blended pixel costs several times a
// copied one, and transparent pixels cost as much as any. So a texture is cut once, when it is made,
// into tiles that are fully opaque (copied plainly), mixed (blended) or empty (skipped), and runs of
// alike tiles are merged into a few rectangles.
#include <cstdint>
#include <vector>

#include <SDL_rect.h>

struct SDL_Surface;

namespace eng {

struct OpacityPiece {
  SDL_Rect rect;
  bool opaque = false;  // every pixel fully opaque
};

using OpacityPieces = std::vector<OpacityPiece>;

// The pieces of an ARGB8888 surface, blended ones first; empty tiles are left out. A small surface
// gives no pieces: it is copied whole.
OpacityPieces SplitByOpacity(SDL_Surface* surface, int tile = 16);
// The same for width x height ARGB pixels in one block, rows back to back.
OpacityPieces SplitByOpacity(const uint32_t* pixels, int width, int height, int tile = 16);

}  // namespace eng
