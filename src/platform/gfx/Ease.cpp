/*
 * Clamps progress to 0..1, then maps it through the chosen curve.
 */
#include "platform/gfx/Ease.h"

#include <algorithm>

namespace eng {
namespace {

// Four parabolas that meet at height 1; the second is centred on 1.5 / 2.75 and dips to 0.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InQuad:
      return t * t;
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      const float u = t - 1;
      // At t 0, u is -1 and this gives 1 - 2.70158 + 1.70158 = 0.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::OutBounce:
      return OutBounce(t);
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

}  // namespace eng
