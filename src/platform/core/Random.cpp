#include "platform/core/Random.h"

namespace eng {

int Random::Range(int a, int b) {
  if (b <= a) return a;
  std::uniform_int_distribution<int64_t> d(a, static_cast<int64_t>(b) - 1);
  return static_cast<int>(d(engine_));
}

float Random::Range(float a, float b) {
  // A grid of 2^24 + 1 points, so that both ends come up, unlike uniform_real_distribution.
  std::uniform_int_distribution<uint32_t> d(0, kFloatSteps);
  return FromStep(d(engine_), a, b);
}

float Random::FromStep(uint32_t k, float a, float b) {
  if (k >= kFloatSteps) return b;
  const float t = static_cast<float>(k) / static_cast<float>(kFloatSteps);
  return a + (b - a) * t;
}

}  // namespace eng
