#pragma once
// Inside the synthesiser (Synth.h): one layer rendered sample by sample, with its envelope, its
// moving values, oscillators and filters. Synth.cpp mixes the layers and sets the sound's levels.
#include <cmath>
#include <vector>

#include "platform/audio/SoundDescription.h"

namespace eng::synth {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

inline int Samples(double seconds, double sampleRate) { return static_cast<int>(std::lround(seconds * sampleRate)); }

// sin(2 pi cycles): a polynomial on a quarter wave. Several times faster than std::sin, which
// rendering calls millions of times, and within 1e-9 of it, far finer than a 16-bit sample.
inline double Sine(double cycles) {
  double x = cycles - std::floor(cycles + 0.5);  // [-0.5, 0.5)
  if (x > 0.25) {
    x = 0.5 - x;
  } else if (x < -0.25) {
    x = -0.5 - x;
  }
  const double y = kTwoPi * x;  // [-pi/2, pi/2]
  const double y2 = y * y;
  return y * (1.0 + y2 * (-1.0 / 6.0 +
                          y2 * (1.0 / 120.0 +
                                y2 * (-1.0 / 5040.0 +
                                      y2 * (1.0 / 362880.0 + y2 * (-1.0 / 39916800.0 + y2 * (1.0 / 6227020800.0)))))));
}

// Smooth 0..1 ramp (half a cosine): its slope is zero at both ends, so a fade never starts or
// stops with a kink the ear hears as a click.
inline double SmoothRamp(double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  return 0.5 - 0.5 * Sine(0.5 * x + 0.25);
}

// Adds one layer to the mix. In a loop, what runs past the end goes on from the start; a layer
// longer than the loop is cut at one loop's length, since it would overlap itself.
void AddLayer(std::vector<double>& mix, const Layer& layer, double sampleRate, bool loop);

}  // namespace eng::synth
