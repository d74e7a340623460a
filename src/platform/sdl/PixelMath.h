#pragma once
// The arithmetic the direct blends and fills share, on premultiplied ARGB pixels, and whether the
// processor has the wider registers they may use.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define NEWSPROOF_AVX2 1
#endif

namespace eng::pixel {

// x / 255 for x in 0..65025, rounded, without a division.
inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

inline uint32_t Scale(uint32_t p, uint32_t f) {
  const uint32_t a = Div255((p >> 24) * f), r = Div255(((p >> 16) & 0xFF) * f);
  const uint32_t g = Div255(((p >> 8) & 0xFF) * f), b = Div255((p & 0xFF) * f);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// dst = src + dst * (255 - srcAlpha) / 255, per channel; src is premultiplied and already faded.
inline uint32_t Over(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0xFF) return s;
  if (a == 0) return d;
  return s + Scale(d, 255 - a);
}

#if defined(NEWSPROOF_AVX2)
inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace eng::pixel
