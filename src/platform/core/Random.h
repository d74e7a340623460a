#pragma once
// The game's one random source, seedable from the command line so a run can be replayed.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint32_t seed = std::random_device{}()) : engine_(seed) {}
  void Seed(uint32_t seed) { engine_.seed(seed); }
  // Uniform integer in [a, b): b is never drawn. An empty range gives a.
  int Range(int a, int b);
  // Uniform float in [a, b]: both ends can be drawn.
  float Range(float a, float b);
  // Maps step k of kFloatSteps onto [a, b]; 0 gives a and kFloatSteps gives b.
  static constexpr uint32_t kFloatSteps = 1u << 24;
  static float FromStep(uint32_t k, float a, float b);

 private:
  std::mt19937 engine_;
};

}  // namespace eng
