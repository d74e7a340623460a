#include "platform/sdl/DirectBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/sdl/PixelMath.h"

namespace eng {
namespace {

using pixel::Div255;
using pixel::Over;
using pixel::Scale;
#if defined(NEWSPROOF_AVX2)
using pixel::HasAvx2;
#endif

// A premultiplied pixel tinted and faded.
inline uint32_t Paint(uint32_t p, const DirectPaint& paint) {
  if (paint.tinted()) {
    p = (p & 0xFF000000) | (Div255(((p >> 16) & 0xFF) * paint.r) << 16) | (Div255(((p >> 8) & 0xFF) * paint.g) << 8) |
        Div255((p & 0xFF) * paint.b);
  }
  return paint.alpha == 255 ? p : Scale(p, paint.alpha);
}

#if defined(NEWSPROOF_AVX2)
// BlendRow's four-pixel steps eight at a time, where the processor has them; the same sums, so the
// same pixels. Unpacking and packing work within each half of a register alike, so every pixel comes
// back to its place.
#define NP_AVX2 [[gnu::target("avx2"), gnu::always_inline]] inline
NP_AVX2 __m256i Scale16(__m256i x8, __m256i f) {
  const __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(x8, f), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}
NP_AVX2 __m256i Over16(__m256i s8, __m256i d8) {
  __m256i a = _mm256_shufflelo_epi16(s8, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  return _mm256_add_epi16(s8, Scale16(d8, _mm256_sub_epi16(_mm256_set1_epi16(255), a)));
}
#undef NP_AVX2

void BlendRow(const uint32_t* src, uint32_t* dst, int count, const DirectPaint& paint);

// Rows of a piece: the constants are set once for all of them, as a crowd's pictures come in many
// short rows. Each row's last few pixels go through BlendRow.
[[gnu::target("avx2")]] void BlendRowsAvx2(const uint32_t* src, size_t srcStride, uint32_t* dst, size_t dstStride, int count,
                                           int rows, const DirectPaint& paint) {
  const __m256i zero = _mm256_setzero_si256(), alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const bool tinted = paint.tinted(), faded = paint.alpha != 255, plain = !tinted && !faded;
  const __m256i tint = _mm256_setr_epi16(paint.b, paint.g, paint.r, 255, paint.b, paint.g, paint.r, 255, paint.b, paint.g,
                                         paint.r, 255, paint.b, paint.g, paint.r, 255);
  const __m256i fade = _mm256_set1_epi16(paint.alpha);
  for (int row = 0; row < rows; ++row, src += srcStride, dst += dstStride) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
      const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
      const __m256i alphas = _mm256_and_si256(s, alphaBits);
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) continue;
      const bool opaque = !faded && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, alphaBits)) == -1;
      if (opaque && plain) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
        continue;
      }
      __m256i sLo = _mm256_unpacklo_epi8(s, zero), sHi = _mm256_unpackhi_epi8(s, zero);
      if (tinted) sLo = Scale16(sLo, tint), sHi = Scale16(sHi, tint);
      if (faded) sLo = Scale16(sLo, fade), sHi = Scale16(sHi, fade);
      if (opaque) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(sLo, sHi));
        continue;
      }
      const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
      const __m256i lo = Over16(sLo, _mm256_unpacklo_epi8(d, zero)), hi = Over16(sHi, _mm256_unpackhi_epi8(d, zero));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    if (i < count) BlendRow(src + i, dst + i, count - i, paint);
  }
}
#endif

void BlendRow(const uint32_t* src, uint32_t* dst, int count, const DirectPaint& paint) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), round = _mm_set1_epi16(128);
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const bool tinted = paint.tinted(), faded = paint.alpha != 255, plain = !tinted && !faded;
  // Per channel (b, g, r, a of two pixels): the tint leaves alpha as it is (x * 255 / 255 == x).
  const __m128i tint = _mm_setr_epi16(paint.b, paint.g, paint.r, 255, paint.b, paint.g, paint.r, 255);
  const __m128i fade = _mm_set1_epi16(paint.alpha);
  // x * f / 255 per 16-bit lane, rounded as Div255 does.
  auto scale = [&](__m128i x8, __m128i f) {
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(x8, f), round);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  auto painted = [&](__m128i s8) {
    if (tinted) s8 = scale(s8, tint);
    if (faded) s8 = scale(s8, fade);
    return s8;
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    // Four pixels all transparent or all opaque are the usual case: skip them, or copy them
    // without reading what is under them.
    const __m128i alphas = _mm_and_si128(s, alphaBits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) continue;
    const bool opaque = !faded && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaBits)) == 0xFFFF;
    if (opaque && plain) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    const __m128i sLo = painted(_mm_unpacklo_epi8(s, zero)), sHi = painted(_mm_unpackhi_epi8(s, zero));
    if (opaque) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(sLo, sHi));
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    auto over = [&](__m128i s8, __m128i d8) {
      // 255 - alpha of each pixel, spread over its four channels.
      __m128i a = _mm_shufflelo_epi16(s8, _MM_SHUFFLE(3, 3, 3, 3));
      a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
      return _mm_add_epi16(s8, scale(d8, _mm_sub_epi16(full, a)));
    };
    const __m128i lo = over(sLo, _mm_unpacklo_epi8(d, zero));
    const __m128i hi = over(sHi, _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < count; ++i) dst[i] = Over(Paint(src[i], paint), dst[i]);
}

// p and q mixed by w/256, all four channels at once (two per multiply).
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w) {
  const uint32_t rb = (((p & 0xFF00FF) * (256 - w) + (q & 0xFF00FF) * w) >> 8) & 0xFF00FF;
  const uint32_t ag = (((p >> 8) & 0xFF00FF) * (256 - w) + ((q >> 8) & 0xFF00FF) * w) & 0xFF00FF00;
  return rb | ag;
}

// Bilinear sample at 16.16 fixed-point texture coordinates (pixel centres at whole numbers);
// outside the image is transparent.
inline uint32_t Sample(const TexturePixels& src, int32_t u, int32_t v) {
  const int x0 = u >> 16, y0 = v >> 16;
  const uint32_t wx = (static_cast<uint32_t>(u) >> 8) & 0xFF, wy = (static_cast<uint32_t>(v) >> 8) & 0xFF;
  const uint32_t* base = src.premultiplied.data();
  auto at = [&](int px, int py) -> uint32_t {
    if (px < 0 || py < 0 || px >= src.width || py >= src.height) return 0;
    return base[static_cast<size_t>(py) * static_cast<size_t>(src.width) + static_cast<size_t>(px)];
  };
  uint32_t p00, p10, p01, p11;
  if (x0 >= 0 && y0 >= 0 && x0 + 1 < src.width && y0 + 1 < src.height) {
    const uint32_t* row = base + static_cast<size_t>(y0) * static_cast<size_t>(src.width) + x0;
    p00 = row[0], p10 = row[1], p01 = row[src.width], p11 = row[src.width + 1];
  } else {
    p00 = at(x0, y0), p10 = at(x0 + 1, y0), p01 = at(x0, y0 + 1), p11 = at(x0 + 1, y0 + 1);
  }
  return Lerp(Lerp(p00, p10, wx), Lerp(p01, p11, wx), wy);
}

// Where on a row t = start + x * step stays inside (low, high): narrows [from, to).
void Narrow(double start, double step, double low, double high, int& from, int& to) {
  if (step == 0) {
    if (start <= low || start >= high) to = from;
    return;
  }
  double a = (low - start) / step, b = (high - start) / step;
  if (a > b) std::swap(a, b);
  // A quarter turn leaves one texture axis all but still along a row (cos 90 degrees is 6e-17, not
  // 0), which puts these bounds far past anything an int holds; only where they fall on the row
  // matters, so clamp them to just beyond it before converting.
  const double lowest = from - 1.0, highest = to + 1.0;
  a = std::clamp(a, lowest, highest);
  b = std::clamp(b, lowest, highest);
  from = std::max(from, static_cast<int>(std::floor(a)));
  to = std::min(to, static_cast<int>(std::ceil(b)) + 1);
}

}  // namespace

bool PremultiplyRows(SDL_Surface* surface, int firstRow, int rows, uint32_t* out) {
  if (!surface) return false;
  const Uint32 format = surface->format->format;
  // SDL_image's SVG reader gives RGBA bytes; swapping red and blue here saves converting the surface.
  const bool swap = format == SDL_PIXELFORMAT_ABGR8888;
  if (format != SDL_PIXELFORMAT_ARGB8888 && !swap) return false;
  if (firstRow < 0 || rows < 0 || firstRow + rows > surface->h) return false;
  SDL_LockSurface(surface);
  for (int y = 0; y < rows; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + (firstRow + y) * surface->pitch);
    uint32_t* to = out + static_cast<size_t>(y) * static_cast<size_t>(surface->w);
    for (int x = 0; x < surface->w; ++x) {
      uint32_t p = row[x];
      if (swap) p = (p & 0xFF00FF00) | ((p & 0xFF) << 16) | ((p >> 16) & 0xFF);
      const uint32_t a = p >> 24;
      to[x] = a == 0xFF ? p : (a << 24) | (Scale(p, a) & 0xFFFFFF);
    }
  }
  SDL_UnlockSurface(surface);
  return true;
}

TexturePixels TexturePixels::From(SDL_Surface* surface) {
  TexturePixels pixels;
  if (!surface) return pixels;
  std::vector<uint32_t> premultiplied(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
  if (!PremultiplyRows(surface, 0, surface->h, premultiplied.data())) return pixels;
  return FromPremultiplied(surface->w, surface->h, std::move(premultiplied));
}

TexturePixels TexturePixels::FromPremultiplied(int width, int height, std::vector<uint32_t> premultiplied) {
  TexturePixels pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.premultiplied = std::move(premultiplied);
  pixels.pieces = SplitByOpacity(pixels.premultiplied.data(), width, height);
  if (pixels.pieces.empty()) pixels.pieces.push_back({{0, 0, width, height}, false});
  return pixels;
}

namespace {

#if defined(__SSE2__)
// Columns [from, to) of a row of DirectScaled, four at a time (to - from a multiple of four), every
// source column inside the picture and both source rows there: the scalar loop's sums, lane by lane.
void ScaledRow(uint32_t* row, const int32_t* columns, const uint32_t* weights, size_t from, size_t to,
               const uint32_t* top, const uint32_t* bottom, uint32_t wy, const DirectPaint& paint) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), round = _mm_set1_epi16(128);
  const __m128i whole = _mm_set1_epi16(256);
  const __m128i down = _mm_set1_epi16(static_cast<int16_t>(wy)), up = _mm_sub_epi16(whole, down);
  const bool tinted = paint.tinted(), faded = paint.alpha != 255;
  const __m128i tint = _mm_setr_epi16(paint.b, paint.g, paint.r, 255, paint.b, paint.g, paint.r, 255);
  const __m128i fade = _mm_set1_epi16(paint.alpha);
  auto scale = [&](__m128i x8, __m128i f) {
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(x8, f), round);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  // (p * (256 - w) + q * w) / 256 per channel, floored as Lerp does; w per pixel in each lane.
  auto lerp = [&](__m128i p, __m128i q, __m128i w) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, _mm_sub_epi16(whole, w)), _mm_mullo_epi16(q, w)), 8);
  };
  auto over = [&](__m128i s8, __m128i d8) {
    __m128i a = _mm_shufflelo_epi16(s8, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_add_epi16(s8, scale(d8, _mm_sub_epi16(full, a)));
  };
  for (size_t i = from; i < to; i += 4) {
    const int32_t* x = columns + i;
    const __m128i p00 = _mm_setr_epi32(static_cast<int>(top[x[0]]), static_cast<int>(top[x[1]]),
                                       static_cast<int>(top[x[2]]), static_cast<int>(top[x[3]]));
    const __m128i p10 = _mm_setr_epi32(static_cast<int>(top[x[0] + 1]), static_cast<int>(top[x[1] + 1]),
                                       static_cast<int>(top[x[2] + 1]), static_cast<int>(top[x[3] + 1]));
    const __m128i p01 = _mm_setr_epi32(static_cast<int>(bottom[x[0]]), static_cast<int>(bottom[x[1]]),
                                       static_cast<int>(bottom[x[2]]), static_cast<int>(bottom[x[3]]));
    const __m128i p11 = _mm_setr_epi32(static_cast<int>(bottom[x[0] + 1]), static_cast<int>(bottom[x[1] + 1]),
                                       static_cast<int>(bottom[x[2] + 1]), static_cast<int>(bottom[x[3] + 1]));
    const __m128i any = _mm_or_si128(_mm_or_si128(p00, p10), _mm_or_si128(p01, p11));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) continue;  // clear source
    // Each column's weight over its pixel's four channels.
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + i));
    const __m128i w16 = _mm_packs_epi32(w, w);
    const __m128i pairs = _mm_unpacklo_epi16(w16, w16);
    const __m128i wLo = _mm_unpacklo_epi32(pairs, pairs), wHi = _mm_unpackhi_epi32(pairs, pairs);
    auto sample = [&](__m128i q00, __m128i q10, __m128i q01, __m128i q11, __m128i wx) {
      const __m128i upper = lerp(q00, q10, wx), lower = lerp(q01, q11, wx);
      __m128i s8 = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(upper, up), _mm_mullo_epi16(lower, down)), 8);
      if (tinted) s8 = scale(s8, tint);
      if (faded) s8 = scale(s8, fade);
      return s8;
    };
    const __m128i sLo = sample(_mm_unpacklo_epi8(p00, zero), _mm_unpacklo_epi8(p10, zero), _mm_unpacklo_epi8(p01, zero),
                               _mm_unpacklo_epi8(p11, zero), wLo);
    const __m128i sHi = sample(_mm_unpackhi_epi8(p00, zero), _mm_unpackhi_epi8(p10, zero), _mm_unpackhi_epi8(p01, zero),
                               _mm_unpackhi_epi8(p11, zero), wHi);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    const __m128i out = _mm_packus_epi16(over(sLo, _mm_unpacklo_epi8(d, zero)), over(sHi, _mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), out);
  }
}
#endif

// The unturned case of DirectTransformed, the shop's scaled entries and every stand-in (see
// SpriteTextures.h): the same sample positions, so the same pixels, but each source row and column
// is worked out once, not per pixel, and runs of clear source are skipped without blending.
void DirectScaled(SDL_Surface* target, const SDL_Rect& area, const TexturePixels& src, double u00, double du, double v00,
                  double dvy, DirectPaint paint) {
  int from = area.x, to = area.x + area.w;
  const double u0 = u00 + 0.5 * du;  // at screen x 0, for every row
  Narrow(u0, du, -1, src.width, from, to);
  if (from >= to) return;
  // Per column: the left source column and the weight of the one right of it.
  thread_local std::vector<int32_t> columns;
  thread_local std::vector<uint32_t> weights;
  columns.resize(static_cast<size_t>(to - from));
  weights.resize(columns.size());
  int32_t u = static_cast<int32_t>(std::lround((u0 + from * du) * 65536));
  const int32_t stepU = static_cast<int32_t>(std::lround(du * 65536));
  for (size_t i = 0; i < columns.size(); ++i, u += stepU) {
    columns[i] = u >> 16;
    weights[i] = (static_cast<uint32_t>(u) >> 8) & 0xFF;
  }
  // The columns whose two source columns both lie inside the picture: one run, as columns only
  // ever step one way.
  size_t insideFrom = 0, insideTo = 0;
  auto inside = [&](size_t i) { return columns[i] >= 0 && columns[i] + 1 < src.width; };
  while (insideFrom < columns.size() && !inside(insideFrom)) ++insideFrom;
  for (insideTo = insideFrom; insideTo < columns.size() && inside(insideTo);) ++insideTo;
  const uint32_t* base = src.premultiplied.data();
  const size_t width = static_cast<size_t>(src.width);
  for (int y = area.y; y < area.y + area.h; ++y) {
    const double v0 = v00 + (y + 0.5) * dvy;
    if (v0 <= -1 || v0 >= src.height) continue;
    const int32_t v = static_cast<int32_t>(std::lround(v0 * 65536));
    const int y0 = v >> 16;
    const uint32_t wy = (static_cast<uint32_t>(v) >> 8) & 0xFF;
    const uint32_t* top = y0 >= 0 && y0 < src.height ? base + static_cast<size_t>(y0) * width : nullptr;
    const uint32_t* bottom = y0 + 1 >= 0 && y0 + 1 < src.height ? base + static_cast<size_t>(y0 + 1) * width : nullptr;
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + from;
    size_t quick = 0, quickTo = 0;  // the columns done four at a time
#if defined(__SSE2__)
    if (top && bottom && insideTo - insideFrom >= 4) {
      quick = insideFrom;
      quickTo = insideFrom + (insideTo - insideFrom) / 4 * 4;
      ScaledRow(row, columns.data(), weights.data(), quick, quickTo, top, bottom, wy, paint);
    }
#endif
    for (size_t i = 0; i < columns.size(); ++i) {
      if (i == quick && quick < quickTo) {
        i = quickTo - 1;
        continue;
      }
      const int x0 = columns[i];
      const bool left = x0 >= 0 && x0 < src.width, right = x0 + 1 >= 0 && x0 + 1 < src.width;
      const uint32_t p00 = top && left ? top[x0] : 0, p10 = top && right ? top[x0 + 1] : 0;
      const uint32_t p01 = bottom && left ? bottom[x0] : 0, p11 = bottom && right ? bottom[x0 + 1] : 0;
      if ((p00 | p10 | p01 | p11) == 0) continue;
      const uint32_t wx = weights[i];
      const uint32_t p = Lerp(Lerp(p00, p10, wx), Lerp(p01, p11, wx), wy);
      uint32_t& out = row[i];
      if (p >> 24) out = Over(Paint(p, paint), out);
    }
  }
}

}  // namespace

void DrawDirectLocked(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& src, int x, int y, DirectPaint paint) {
  SDL_Rect bounds{0, 0, target->w, target->h}, area;
  if (!SDL_IntersectRect(&clip, &bounds, &area)) return;
  for (const OpacityPiece& piece : src.pieces) {
    const SDL_Rect placed{x + piece.rect.x, y + piece.rect.y, piece.rect.w, piece.rect.h};
    SDL_Rect drawn;
    if (!SDL_IntersectRect(&placed, &area, &drawn)) continue;
    const int sx = drawn.x - x, sy = drawn.y - y;
    const uint32_t* from = src.premultiplied.data() + static_cast<size_t>(sy) * static_cast<size_t>(src.width) + sx;
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + drawn.y * target->pitch) + drawn.x;
    const size_t fromStride = static_cast<size_t>(src.width), toStride = static_cast<size_t>(target->pitch) / sizeof(uint32_t);
    if (piece.opaque && paint.alpha == 255 && !paint.tinted()) {
      for (int row = 0; row < drawn.h; ++row, from += fromStride, to += toStride) {
        std::memcpy(to, from, static_cast<size_t>(drawn.w) * sizeof(uint32_t));
      }
      continue;
    }
#if defined(NEWSPROOF_AVX2)
    if (drawn.w >= 8 && HasAvx2()) {
      BlendRowsAvx2(from, fromStride, to, toStride, drawn.w, drawn.h, paint);
      continue;
    }
#endif
    for (int row = 0; row < drawn.h; ++row, from += fromStride, to += toStride) BlendRow(from, to, drawn.w, paint);
  }
}

void DrawDirectTransformedLocked(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& src,
                                 const DirectPlacement& at, DirectPaint paint) {
  if (src.width <= 0 || src.height <= 0 || at.width < 0.5f || at.height < 0.5f) return;
  SDL_Rect bounds{0, 0, target->w, target->h}, area;
  if (!SDL_IntersectRect(&clip, &bounds, &area)) return;
  // Texture coordinates are linear in screen x and y: back through the turn about the pivot, into
  // the unturned box, then scaled to texels (centres at whole numbers).
  const double rad = at.degrees * 3.14159265358979 / 180;
  const double c = std::cos(rad), s = std::sin(rad);
  const double px = at.x + at.pivotX, py = at.y + at.pivotY;
  const double sx = src.width / static_cast<double>(at.width), sy = src.height / static_cast<double>(at.height);
  double du = c * sx, dv = -s * sy;           // per screen x
  const double duy = s * sx, dvy = c * sy;    // per screen y
  double u00 = (px - at.x - (px * c + py * s)) * sx - 0.5;  // at screen (0, 0)
  double v00 = (py - at.y - (-px * s + py * c)) * sy - 0.5;
  const double fu = src.width - 1.0, fv = src.height - 1.0;
  double duyF = duy, dvyF = dvy;
  if (at.flipX) u00 = fu - u00, du = -du, duyF = -duy;
  if (at.flipY) v00 = fv - v00, dv = -dv, dvyF = -dvy;

  if (at.degrees == 0) {
    DirectScaled(target, area, src, u00, du, v00, dvyF, paint);
    return;
  }
  for (int y = area.y; y < area.y + area.h; ++y) {
    const double u0 = u00 + (y + 0.5) * duyF + 0.5 * du, v0 = v00 + (y + 0.5) * dvyF + 0.5 * dv;
    int from = area.x, to = area.x + area.w;
    Narrow(u0, du, -1, src.width, from, to);
    Narrow(v0, dv, -1, src.height, from, to);
    if (from >= to) continue;
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
    int32_t u = static_cast<int32_t>(std::lround((u0 + from * du) * 65536));
    int32_t v = static_cast<int32_t>(std::lround((v0 + from * dv) * 65536));
    const int32_t stepU = static_cast<int32_t>(std::lround(du * 65536)), stepV = static_cast<int32_t>(std::lround(dv * 65536));
    for (int x = from; x < to; ++x, u += stepU, v += stepV) {
      const uint32_t p = Sample(src, u, v);
      if (p >> 24) row[x] = Over(Paint(p, paint), row[x]);
    }
  }
}

void DrawDirect(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& src, int x, int y, DirectPaint paint) {
  SDL_LockSurface(target);
  DrawDirectLocked(target, clip, src, x, y, paint);
  SDL_UnlockSurface(target);
}

void DrawDirectTransformed(SDL_Surface* target, const SDL_Rect& clip, const TexturePixels& src,
                           const DirectPlacement& at, DirectPaint paint) {
  SDL_LockSurface(target);
  DrawDirectTransformedLocked(target, clip, src, at, paint);
  SDL_UnlockSurface(target);
}

}  // namespace eng
