#pragma once
// Solid colour straight into the off-screen frame (ARGB8888), as DirectBlend.h does for pictures.
// SDL's software renderer fills a triangle at a high cost per call, so a crowd's hundreds of lines
// spent most of a frame there; these fills cost about as much as the pixels they touch. The caller
// locks the target (DirectBatch does, once around all its threads' rows).
#include <cstdint>

#include <SDL_rect.h>

struct SDL_Surface;

namespace eng {

// A colour as the frame holds it: ARGB with the colour channels multiplied by alpha (0..255 each).
uint32_t PremultipliedColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// A parallelogram in output pixels: corner at x, y and sides along (ux, uy) and (vx, vy). A thick
// line is one, its corners a + n, b + n, b - n, a - n.
struct FillQuad {
  float x = 0, y = 0;
  float ux = 0, uy = 0;
  float vx = 0, vy = 0;
};

// The quad in color (premultiplied) over target, inside clip. Edge pixels get the part of them the
// quad covers (the part of the pixel's square between each pair of sides, exact along the sides,
// the pairs' parts multiplied at a corner), so a slanted line is smooth and a line thinner than a
// pixel is faint rather than broken, and the pixels' weights add up to the quad's area. A quad with
// no area draws nothing.
void FillQuadDirect(SDL_Surface* target, const SDL_Rect& clip, const FillQuad& quad, uint32_t color);

// The whole pixels SDL's software renderer fills for a rectangle, so a fill drawn here lands where
// SDL_RenderFillRectF would have put it.
SDL_Rect SoftwareFillPixels(const SDL_FRect& rect);

// Whole pixels of rect in color (premultiplied) over target, inside clip; an opaque colour replaces
// what is there.
void FillRectDirect(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, uint32_t color);

}  // namespace eng
