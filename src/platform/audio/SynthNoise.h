#pragma once
// The synthesiser's noise (xorshift32): tiny and identical on every platform, unlike the standard
// engines' distributions. Descriptions that scatter notes at random draw from it to stay
// reproducible.
#include <cstdint>

namespace eng {

class SynthNoise {
 public:
  explicit SynthNoise(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

  // Uniform in [-1, 1].
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

  // Uniform in [low, high].
  double Range(double low, double high) { return low + (high - low) * 0.5 * (Next() + 1.0); }

 private:
  uint32_t state_;
};

}  // namespace eng
