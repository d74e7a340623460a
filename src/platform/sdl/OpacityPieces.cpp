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

Tile Classify(const SDL_Surface* s, int x0, int y0, int x1, int y1) {
  bool anyClear = false, anyShown = false;
  for (int y = y0; y < y1; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = x0; x < x1; ++x) {
      const Uint32 a = row[x] >> 24;
      anyShown |= a != 0;
      anyClear |= a != 0xFF;
      if (anyShown && anyClear) return Tile::Mixed;
    }
  }
  return anyShown ? Tile::Opaque : Tile::Empty;
}

}  // namespace

OpacityPieces SplitByOpacity(SDL_Surface* surface, int tile) {
  OpacityPieces pieces;
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || tile <= 0) return pieces;
  // Below a few tiles the extra copies cost more than the blending they save.
  if (surface->w * surface->h < 16 * tile * tile) return pieces;
  SDL_LockSurface(surface);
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
  SDL_UnlockSurface(surface);
  // Blended parts first, then opaque ones: each change of blend mode makes SDL choose its blitter again.
  std::stable_partition(pieces.begin(), pieces.end(), [](const OpacityPiece& p) { return !p.opaque; });
  return pieces;
}

}  // namespace eng
