#include "platform/audio/MixBus.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr double kFullScale = 32768;

double FromDbfs(double dbfs) { return std::pow(10.0, dbfs / 20); }

}  // namespace

int MixBus::ChannelVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kMaxVolume / kHeadroom));
}

// Slope 1 at the knee, then a tanh that flattens towards the ceiling: one smooth bend.
double MixBus::Curve(double peak) {
  static const double knee = FromDbfs(kKneeDbfs);
  static const double ceiling = FromDbfs(kCeilingDbfs);
  if (peak <= knee) return peak;
  return knee + (ceiling - knee) * std::tanh((peak - knee) / (ceiling - knee));
}

MixBus::MixBus(int sampleRate) : release_(std::exp(-1.0 / (kReleaseSeconds * std::max(sampleRate, 1)))) {}

// Each frame's gain, Curve(e) / e, comes from an envelope e at least as high as the frame's own
// peak, so no sample comes out above Curve(e): under the ceiling, with no lookahead.
void MixBus::Process(int16_t* samples, size_t frames, int channels) {
  if (channels <= 0) return;
  const size_t width = static_cast<size_t>(channels);
  for (size_t frame = 0; frame < frames; ++frame) {
    int16_t* at = samples + frame * width;
    double peak = 0;
    for (size_t c = 0; c < width; ++c) peak = std::max(peak, std::abs(static_cast<double>(at[c])));
    peak = peak * kHeadroom / kFullScale;
    envelope_ = peak >= envelope_ ? peak : peak + (envelope_ - peak) * release_;
    const double gain = kHeadroom * (envelope_ > 0 ? Curve(envelope_) / envelope_ : 1.0);
    for (size_t c = 0; c < width; ++c) {
      const double out = std::round(at[c] * gain);
      at[c] = static_cast<int16_t>(std::clamp(out, -kFullScale, kFullScale - 1));
    }
  }
}

}  // namespace eng
