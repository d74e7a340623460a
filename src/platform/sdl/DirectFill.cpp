#include "platform/sdl/DirectFill.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/PixelMath.h"

namespace eng {
namespace {

using pixel::Div255;
using pixel::Over;
using pixel::Scale;
#if defined(NEWSPROOF_AVX2)
using pixel::HasAvx2;
#endif

inline uint32_t* Row(SDL_Surface* target, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch);
}

#if defined(NEWSPROOF_AVX2)
// BlendSpan's four-pixel steps eight at a time, where the processor has them: the same sums.
// Returns how many pixels it did.
[[gnu::target("avx2")]] int BlendSpanAvx2(uint32_t* dst, int count, uint32_t color) {
  const __m256i zero = _mm256_setzero_si256(), round = _mm256_set1_epi16(128);
  const __m256i keep = _mm256_set1_epi16(static_cast<int16_t>(255 - (color >> 24)));
  const __m256i add = _mm256_set1_epi32(static_cast<int>(color));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keep), round);
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keep), round);
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_adds_epu8(_mm256_packus_epi16(lo, hi), add));
  }
  return i;
}
#endif

// color over count pixels: dst = color + dst * (255 - alpha) / 255 per channel.
void BlendSpan(uint32_t* dst, int count, uint32_t color) {
  const uint32_t a = color >> 24;
  if (count <= 0 || a == 0) return;
  if (a == 0xFF) {
    std::fill_n(dst, count, color);
    return;
  }
  int i = 0;
#if defined(NEWSPROOF_AVX2)
  if (count >= 8 && HasAvx2()) i = BlendSpanAvx2(dst, count, color);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128);
  const __m128i keep = _mm_set1_epi16(static_cast<int16_t>(255 - a));
  const __m128i add = _mm_set1_epi32(static_cast<int>(color));
  auto scale = [&](__m128i x8) {
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(x8, keep), round);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i kept = _mm_packus_epi16(scale(_mm_unpacklo_epi8(d, zero)), scale(_mm_unpackhi_epi8(d, zero)));
    // A premultiplied colour never carries a channel past 255 here; saturating keeps a bad one sane.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(kept, add));
  }
#endif
  for (; i < count; ++i) dst[i] = Over(color, dst[i]);
}

// Floor and ceiling of v in [-2^20, 2^20], without a branch or a library call.
constexpr double kOffset = 1 << 20;
inline int FloorInt(double v) { return static_cast<int>(v + kOffset) - (1 << 20); }
inline int CeilInt(double v) { return (1 << 20) - static_cast<int>(kOffset - v); }

// How a pixel square lies across a pair of sides of normal (nx, ny): measured across, the square's
// area spreads about its centre as a trapezoid, flat within near and gone beyond far, so the part of
// the pixel on one side of a line (Below) is exact, whatever the slant.
struct Spread {
  float near, far, scale;  // (b - a) / 2, (a + b) / 2 and 1 / (2ab), a <= b the normal's parts
};

Spread SpreadOf(double nx, double ny) {
  // A side all but along a row or column spreads as one a hair off it: the sums stay in range.
  constexpr double kLeast = 1.0 / 64;
  const double a = std::max(std::min(std::fabs(nx), std::fabs(ny)), kLeast), b = std::max(std::fabs(nx), std::fabs(ny));
  return {static_cast<float>((b - a) / 2), static_cast<float>((a + b) / 2), static_cast<float>(1 / (2 * a * b))};
}

// One pair of parallel sides: a pixel centre (x, y) lies d = ax * x + ay * y + c across from the
// first, and the second lies depth across. Along a row, d crosses each of four bounds (outer: -far
// and depth + far, inner: far and depth - far, each pair low to high x) at x = at[i] + down * y;
// sides that run along the rows (flat) are crossed nowhere.
struct Sides {
  double ax, ay, c, depth;
  Spread spread;
  bool flat;
  double at[4], down;
};

Sides MakeSides(double ax, double ay, double c, double depth) {
  Sides s{ax, ay, c, depth, SpreadOf(ax, ay), std::fabs(ax) < 1e-9, {}, 0};
  if (s.flat) return s;
  const double perX = 1 / ax, base = ax * 0.5 + ay * 0.5 + c;  // d at the centre of pixel (0, 0)
  const double far = s.spread.far;
  const double bounds[4] = {-far, depth + far, far, depth - far};
  for (int i = 0; i < 4; ++i) s.at[i] = (bounds[i] - base) * perX;
  if (perX < 0) std::swap(s.at[0], s.at[1]), std::swap(s.at[2], s.at[3]);
  s.down = -ay * perX;
  return s;
}

// Narrows [from, to) to the pixels of row y whose centres lie between a pair's outer bounds (every
// pixel that may touch the pair) or its inner ones (only pixels wholly inside).
inline void Within(const Sides& s, double atZero, int y, bool outer, int& from, int& to) {
  if (s.flat) {
    const double far = s.spread.far;
    const bool in = outer ? atZero > -far && atZero < s.depth + far : atZero >= far && atZero <= s.depth - far;
    if (!in) to = from;
    return;
  }
  const int i = outer ? 0 : 2;
  // Bounds far off the row are clamped before converting to int.
  const double a = std::clamp(s.at[i] + s.down * y, from - 1.0, to + 1.0);
  const double b = std::clamp(s.at[i + 1] + s.down * y, from - 1.0, to + 1.0);
  from = std::max(from, outer ? FloorInt(a) : CeilInt(a));
  to = std::max(from, std::min(to, (outer ? CeilInt(b) : FloorInt(b)) + 1));
}

// A pair of sides along one row: a pixel x's centre lies start + step * x across it.
struct RowSides {
  float start, step, depth;
  Spread spread;
  bool wide;  // depth at least 2 far: no pixel reaches over both sides
};

// The part of a pixel square within t of its centre across a side (t from -far to far).
inline float Below(float t, const Spread& s) {
  t = std::clamp(t, -s.far, s.far);
  const float a = t + s.far, b = std::max(t + s.near, 0.0f), c = std::max(t - s.near, 0.0f);
  return s.scale * (a * a - b * b - c * c);
}

// How much of a pixel whose centre lies d across a pair of sides depth apart is between them. The
// spread is even about the centre (what lies below -t is what lies above t), so when no pixel
// reaches over both sides, only the nearer side counts.
inline float Across(float d, const RowSides& s) {
  if (s.wide) return Below(std::min(d, s.depth - d), s.spread);
  return std::max(Below(s.depth - d, s.spread) - Below(-d, s.spread), 0.0f);
}

// Pixels [from, to) of a row, each with color by the part of it the quad covers across the pairs
// given (the row lies wholly inside the others). Four pixels go at a time while they lie before
// width, the row's end.
template <int kPairs>
void CoverSpan(uint32_t* row, int from, int to, [[maybe_unused]] int width, const RowSides* sides, uint32_t color) {
  int x = from;
#if defined(__SSE2__)
  const __m128 half = _mm_set1_ps(0.5f), none = _mm_setzero_ps(), full = _mm_set1_ps(255);
  const __m128 lanes = _mm_setr_ps(0, 1, 2, 3);
  const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128), all = _mm_set1_epi16(255);
  const __m128i paint = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);  // b g r a, twice
  __m128 starts[kPairs], steps[kPairs], depths[kPairs], nears[kPairs], fars[kPairs], scales[kPairs];
  for (int k = 0; k < kPairs; ++k) {
    starts[k] = _mm_set1_ps(sides[k].start);
    steps[k] = _mm_set1_ps(sides[k].step);
    depths[k] = _mm_set1_ps(sides[k].depth);
    nears[k] = _mm_set1_ps(sides[k].spread.near);
    fars[k] = _mm_set1_ps(sides[k].spread.far);
    scales[k] = _mm_set1_ps(sides[k].spread.scale);
  }
  // Below, four lanes at a time.
  auto below = [&](__m128 t, int k) {
    t = _mm_min_ps(_mm_max_ps(t, _mm_sub_ps(none, fars[k])), fars[k]);
    const __m128 a = _mm_add_ps(t, fars[k]), b = _mm_max_ps(_mm_add_ps(t, nears[k]), none);
    const __m128 c = _mm_max_ps(_mm_sub_ps(t, nears[k]), none);
    return _mm_mul_ps(scales[k], _mm_sub_ps(_mm_sub_ps(_mm_mul_ps(a, a), _mm_mul_ps(b, b)), _mm_mul_ps(c, c)));
  };
  auto scale = [&](__m128i x8, __m128i f) {
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(x8, f), round);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  auto over = [&](__m128i s8, __m128i d8) {
    __m128i a = _mm_shufflelo_epi16(s8, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_add_epi16(s8, scale(d8, _mm_sub_epi16(all, a)));
  };
  // An edge is a pixel or two wide on most rows: past to, a lane's weight is made 0, so those pixels
  // are written back as they were.
  const __m128 end = _mm_set1_ps(static_cast<float>(to));
  for (; x < to && x + 4 <= width; x += 4) {
    const __m128 xs = _mm_add_ps(_mm_set1_ps(static_cast<float>(x)), lanes);
    __m128 cover = _mm_and_ps(full, _mm_cmplt_ps(xs, end));
    for (int k = 0; k < kPairs; ++k) {
      const __m128 d = _mm_add_ps(starts[k], _mm_mul_ps(steps[k], xs));
      const __m128 inside = sides[k].wide ? below(_mm_min_ps(d, _mm_sub_ps(depths[k], d)), k)
                                          : _mm_sub_ps(below(_mm_sub_ps(depths[k], d), k), below(_mm_sub_ps(none, d), k));
      cover = _mm_mul_ps(cover, _mm_max_ps(inside, none));
    }
    const __m128i weights = _mm_cvttps_epi32(_mm_add_ps(cover, half));
    // Each pixel's weight over its four channels: w0 x4 w1 x4 and w2 x4 w3 x4.
    const __m128i pairs = _mm_unpacklo_epi16(_mm_packs_epi32(weights, weights), _mm_packs_epi32(weights, weights));
    const __m128i first = _mm_unpacklo_epi32(pairs, pairs), second = _mm_unpackhi_epi32(pairs, pairs);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i lo = over(scale(paint, first), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = over(scale(paint, second), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < to; ++x) {
    float cover = 255;
    for (int k = 0; k < kPairs; ++k) cover *= Across(sides[k].start + sides[k].step * static_cast<float>(x), sides[k]);
    const auto weight = static_cast<uint32_t>(cover + 0.5f);
    if (weight != 0) row[x] = Over(Scale(color, weight), row[x]);
  }
}

}  // namespace

uint32_t PremultipliedColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return (uint32_t{a} << 24) | (Div255(uint32_t{r} * a) << 16) | (Div255(uint32_t{g} * a) << 8) | Div255(uint32_t{b} * a);
}

SDL_Rect SoftwareFillPixels(const SDL_FRect& rect) {
  // Truncated, as SDL's software renderer queues a fill (at least a pixel each way).
  return {static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
          std::max(static_cast<int>(rect.h), 1)};
}

void FillRectDirect(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, uint32_t color) {
  if ((color >> 24) == 0) return;
  const SDL_Rect bounds{0, 0, target->w, target->h};
  SDL_Rect area, drawn;
  if (!SDL_IntersectRect(&clip, &bounds, &area) || !SDL_IntersectRect(&rect, &area, &drawn)) return;
  for (int y = drawn.y; y < drawn.y + drawn.h; ++y) BlendSpan(Row(target, y) + drawn.x, drawn.w, color);
}

void FillQuadDirect(SDL_Surface* target, const SDL_Rect& clip, const FillQuad& q, uint32_t color) {
  if ((color >> 24) == 0) return;
  const double ux = q.ux, uy = q.uy, vx = q.vx, vy = q.vy;
  const double cross = ux * vy - uy * vx;
  const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
  if (std::fabs(cross) < 1e-9 || lu < 1e-9 || lv < 1e-9) return;  // no area
  const double sign = cross > 0 ? 1 : -1;
  auto sides = [&](double ax, double ay, double depth) { return MakeSides(ax, ay, -(ax * q.x + ay * q.y), depth); };
  // Across u: from the side through the corner towards v; across v: towards u.
  const Sides across[2] = {sides(-sign * uy / lu, sign * ux / lu, std::fabs(cross) / lu),
                           sides(sign * vy / lv, -sign * vx / lv, std::fabs(cross) / lv)};

  const float xs[4] = {q.x, q.x + q.ux, q.x + q.ux + q.vx, q.x + q.vx};
  const float ys[4] = {q.y, q.y + q.uy, q.y + q.uy + q.vy, q.y + q.vy};
  const SDL_Rect bounds{0, 0, target->w, target->h};
  SDL_Rect area;
  if (!SDL_IntersectRect(&clip, &bounds, &area)) return;
  // A touched pixel's centre lies less than a pixel outside the corners' box.
  auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
  const int left = std::max(area.x, whole(std::floor(*std::min_element(xs, xs + 4) - 1)));
  const int right = std::min(area.x + area.w, whole(std::ceil(*std::max_element(xs, xs + 4) + 1)));
  const int top = std::max(area.y, whole(std::floor(*std::min_element(ys, ys + 4) - 1)));
  const int bottom = std::min(area.y + area.h, whole(std::ceil(*std::max_element(ys, ys + 4) + 1)));
  if (left >= right || top >= bottom) return;

  // Below this many fully covered pixels in a row, the row is cheaper weighed pixel by pixel whole.
  constexpr int kLeastSolid = 4;
  for (int y = top; y < bottom; ++y) {
    int from = left, to = right;
    double atZero[2];  // across each pair at the centre of the row's pixel 0
    for (int k = 0; k < 2; ++k) {
      atZero[k] = across[k].ax * 0.5 + across[k].ay * (y + 0.5) + across[k].c;
      Within(across[k], atZero[k], y, true, from, to);
    }
    if (from >= to) continue;
    // A pair the whole row lies inside (along a long line, most rows) is left out of the weighing.
    RowSides live[2];
    int pairs = 0, solidFrom = from, solidTo = to;
    for (int k = 0; k < 2; ++k) {
      int a = from, b = to;
      if (across[k].depth >= 2 * across[k].spread.far) {
        Within(across[k], atZero[k], y, false, a, b);
      } else {
        b = a;
      }
      solidFrom = std::max(solidFrom, a);
      solidTo = std::min(solidTo, b);
      if (a != from || b != to) {
        live[pairs++] = {static_cast<float>(atZero[k]), static_cast<float>(across[k].ax), static_cast<float>(across[k].depth),
                         across[k].spread, across[k].depth >= 2 * across[k].spread.far};
      }
    }
    if (solidTo - solidFrom < kLeastSolid) solidFrom = solidTo = to;
    uint32_t* row = Row(target, y);
    auto cover = [&](int a, int b) {
      if (pairs == 1) CoverSpan<1>(row, a, b, target->w, live, color);
      if (pairs == 2) CoverSpan<2>(row, a, b, target->w, live, color);
    };
    if (pairs == 0) {
      BlendSpan(row + from, to - from, color);
      continue;
    }
    cover(from, solidFrom);
    BlendSpan(row + solidFrom, solidTo - solidFrom, color);
    cover(solidTo, to);
  }
}

}  // namespace eng
