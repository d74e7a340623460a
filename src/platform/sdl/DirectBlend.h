#pragma once
// Drawing straight into the off-screen frame. SDL's software blitter blends at a few nanoseconds a
// pixel; a premultiplied copy of each texture blended with SIMD does it several times faster, which
// is what lets a busy scene draw headless at 60 frames a second. Used for copies of kept textures
// onto a surface the renderer draws into directly; everything else goes through SDL.
#include <cstdint>
#include <vector>

#include <SDL_rect.h>

#include "platform/sdl/OpacityPieces.h"

struct SDL_Surface;

namespace eng {

struct TexturePixels {
  int width = 0, height = 0;
  std::vector<uint32_t> premultiplied;  // ARGB, colour channels already multiplied by alpha
  OpacityPieces pieces;

  // From a surface in ARGB8888 or ABGR8888 (SDL's RGBA32 here); empty for any other format.
  static TexturePixels From(SDL_Surface* surface);
  // From pixels already premultiplied, rows back to back.
  static TexturePixels FromPremultiplied(int width, int height, std::vector<uint32_t> premultiplied);
};

// Rows [firstRow, firstRow + rows) of a surface in ARGB8888 or ABGR8888, premultiplied into out
// (rows x the surface's width); false for another format or rows outside the surface.
bool PremultiplyRows(SDL_Surface* surface, int firstRow, int rows, uint32_t* out);

// How a copy is coloured: alpha fades it, tint multiplies its colour (0..255 each).
struct DirectPaint {
  uint8_t alpha = 255;
  uint8_t r = 255, g = 255, b = 255;
  bool tinted() const { return r != 255 || g != 255 || b != 255; }
};

// Puts src's pixels over target (ARGB8888) with their top-left at x, y, inside clip. Pieces tell
// which parts to copy plainly, blend or skip.
void DrawDirect(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& src, int x, int y, DirectPaint paint);

// The same for a copy stretched over dst (output pixels) and turned clockwise by degrees about
// pivot (relative to dst's top-left), sampled bilinearly.
struct DirectPlacement {
  float x = 0, y = 0, width = 0, height = 0;
  float degrees = 0;
  float pivotX = 0, pivotY = 0;
  bool flipX = false, flipY = false;
};
void DrawDirectTransformed(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& src,
                           const DirectPlacement& placement, DirectPaint paint);

// The same two for a target the caller holds locked (DirectBatch locks it once around all its
// threads' rows).
void DrawDirectLocked(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& src, int x, int y,
                      DirectPaint paint);
void DrawDirectTransformedLocked(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& src,
                                 const DirectPlacement& placement, DirectPaint paint);

}  // namespace eng
