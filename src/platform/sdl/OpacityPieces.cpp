#include "platform/sdl/OpacityPieces.h"

#include <SDL.h>

#include <algorithm>

namespace eng {
namespace {

enum class Tile { Empty, Mixed, Opaque };

struct Run {
  int x0, x1;
  Tile kind;
  bool operator==(const Run&) const = default;
};

// Rows of ARGB pixels, pitch bytes apart.
struct Rows {
  const Uint8* pixels;
  int pitch, w, h;
};

Tile Classify(const Rows* s, int x0, int y0, int x1, int y1) {
  bool anyClear = false, anyShown = false;
  for (int y = y0; y < y1; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(s->pixels + y * s->pitch);
    for (int x = x0; x < x1; ++x) {
      const Uint32 a = row[x] >> 24;
      anyShown |= a != 0;
      anyClear |= a != 0xFF;
      if (anyShown && anyClear) return Tile::Mixed;
    }
  }
  return anyShown ? Tile::Opaque : Tile::Empty;
}

OpacityPieces Split(const Rows* surface, int tile) {
  OpacityPieces pieces;
  if (tile <= 0) return pieces;
  // Below a few tiles the extra copies cost more than the blending they save.
  if (surface->w * surface->h < 16 * tile * tile) return pieces;
  std::vector<Run> band;  // the runs of the band being grown
  int bandTop = 0;
  auto flush = [&](int bottom) {
    for (const Run& run : band) {
      if (run.kind != Tile::Empty) {
        pieces.push_back({{run.x0, bandTop, run.x1 - run.x0, bottom - bandTop}, run.kind == Tile::Opaque});
      }
    }
  };
  for (int y = 0; y < surface->h; y += tile) {
    const int y1 = std::min(y + tile, surface->h);
    std::vector<Run> runs;
    for (int x = 0; x < surface->w; x += tile) {
      const int x1 = std::min(x + tile, surface->w);
      const Tile kind = Classify(surface, x, y, x1, y1);
      if (!runs.empty() && runs.back().kind == kind) {
        runs.back().x1 = x1;
      } else {
        runs.push_back({x, x1, kind});
      }
    }
    // Rows of tiles that cut the same way grow one taller band.
    if (y == 0 || runs != band) {
      flush(y);
      band = std::move(runs);
      bandTop = y;
    }
  }
  flush(surface->h);
  // Blended parts first, then opaque ones: each change of blend mode makes SDL choose its blitter again.
  std::stable_partition(pieces.begin(), pieces.end(), [](const OpacityPiece& p) { return !p.opaque; });
  return pieces;
}

}  // namespace

OpacityPieces SplitByOpacity(SDL_Surface* surface, int tile) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return {};
  SDL_LockSurface(surface);
  const Rows rows{static_cast<const Uint8*>(surface->pixels), surface->pitch, surface->w, surface->h};
  OpacityPieces pieces = Split(&rows, tile);
  SDL_UnlockSurface(surface);
  return pieces;
}

OpacityPieces SplitByOpacity(const uint32_t* pixels, int width, int height, int tile) {
  if (!pixels) return {};
  const Rows rows{reinterpret_cast<const Uint8*>(pixels), width * 4, width, height};
  return Split(&rows, tile);
}

}  // namespace eng
