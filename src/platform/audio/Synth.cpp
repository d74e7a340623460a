#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/SynthVoice.h"

namespace eng {

using synth::Samples;
using synth::SmoothRamp;

namespace {

// The loudest sample we write; one step short of full scale so no converter ever sees a clip.
constexpr double kMaxSample = 32766.0;

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

double Rms(const std::vector<double>& signal) {
  double sumSquares = 0.0;
  for (double s : signal) sumSquares += s * s;
  return signal.empty() ? 0.0 : std::sqrt(sumSquares / static_cast<double>(signal.size()));
}

double Peak(const std::vector<double>& signal) {
  double peak = 0.0;
  for (double s : signal) peak = std::max(peak, std::abs(s));
  return peak;
}

// Quiet sound must still sit close to its peak (a small crest factor): otherwise it has to be
// turned down so far for its few loudest instants that the rest is hard to hear. Backwards, the
// gain eases down towards each peak; forwards, it eases back up after it. Both only ever lower the
// gain, so no sample ends above the threshold. A loop is walked round twice, wrapping, so its loop
// point is handled like any other moment.
void Limit(std::vector<double>& signal, double sampleRate, const SoundDescription::Limiter& limiter, bool loop) {
  const size_t n = signal.size();
  const double threshold = limiter.crest * Rms(signal);
  if (n == 0 || threshold <= 0.0) return;
  const double attack = std::exp(-1.0 / (std::max(limiter.attackSeconds, 1e-6) * sampleRate));
  const double release = std::exp(-1.0 / (std::max(limiter.releaseSeconds, 1e-6) * sampleRate));
  std::vector<double> gain(n);
  for (size_t i = 0; i < n; ++i) {
    const double a = std::abs(signal[i]);
    gain[i] = a > threshold ? threshold / a : 1.0;
  }
  const size_t laps = loop ? 2 : 1;
  double held = 1.0;
  for (size_t k = 0; k < laps * n; ++k) {
    const size_t i = n - 1 - k % n;
    held = std::min(gain[i], 1.0 - (1.0 - held) * attack);
    gain[i] = held;
  }
  held = 1.0;
  for (size_t k = 0; k < laps * n; ++k) {
    const size_t i = k % n;
    held = std::min(gain[i], 1.0 - (1.0 - held) * release);
    gain[i] = held;
  }
  for (size_t i = 0; i < n; ++i) signal[i] *= gain[i];
}

// Fading here, after every layer is mixed, guarantees the first and last samples are silent
// whatever the layers did.
void FadeEdges(std::vector<double>& signal, double sampleRate, double fadeInSeconds, double fadeOutSeconds) {
  const int n = static_cast<int>(signal.size());
  const int fadeIn = std::max(1, Samples(fadeInSeconds, sampleRate));
  const int fadeOut = std::max(1, Samples(fadeOutSeconds, sampleRate));
  for (int i = 0; i < n; ++i) {
    const double in = SmoothRamp(static_cast<double>(i) / fadeIn);
    const double out = SmoothRamp(static_cast<double>(n - 1 - i) / fadeOut);
    signal[static_cast<size_t>(i)] *= in * out;
  }
}

double ToDbfs(double amplitude) {
  if (amplitude <= 0.0) return -std::numeric_limits<double>::infinity();
  return 20.0 * std::log10(amplitude / 32767.0);
}

}  // namespace

double PcmClip::Seconds() const {
  if (sampleRate <= 0) return 0.0;
  return static_cast<double>(samples.size()) / sampleRate;
}

size_t SampleCount(const SoundDescription& sound, int sampleRate) {
  if (sampleRate <= 0 || !(sound.lengthSeconds > 0.0)) return 0;
  return static_cast<size_t>(Samples(sound.lengthSeconds, sampleRate));
}

PcmClip Synthesize(const SoundDescription& sound, int sampleRate) {
  PcmClip clip;
  clip.sampleRate = sampleRate;
  clip.name = sound.name;
  if (sampleRate <= 0) return clip;
  const double rate = sampleRate;

  std::vector<double> mix(SampleCount(sound, sampleRate));
  for (const Layer& layer : sound.layers) synth::AddLayer(mix, layer, rate, sound.loop);
  if (sound.limiter.crest > 0.0) Limit(mix, rate, sound.limiter, sound.loop);
  if (!sound.loop) FadeEdges(mix, rate, sound.fadeInSeconds, sound.fadeOutSeconds);

  // Loudness is not peak: a noisy sound at the same peak seems louder than a tone, so a
  // description may set its RMS instead and keep the peak only as a ceiling.
  const double peak = Peak(mix);
  double gain = peak > 0.0 ? DbToGain(sound.peakDbfs) * 32767.0 / peak : 0.0;
  const double rms = Rms(mix);
  if (sound.loudnessDbfs && rms > 0.0) gain = std::min(gain, DbToGain(*sound.loudnessDbfs) * 32767.0 / rms);

  clip.samples.reserve(mix.size());
  for (double s : mix) {
    clip.samples.push_back(static_cast<int16_t>(std::clamp(std::round(s * gain), -kMaxSample, kMaxSample)));
  }
  return clip;
}

double PeakDbfs(const PcmClip& clip) {
  int peak = 0;
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return ToDbfs(peak);
}

double RmsDbfs(const PcmClip& clip) {
  if (clip.samples.empty()) return ToDbfs(0.0);
  double sumSquares = 0.0;
  for (int16_t s : clip.samples) sumSquares += static_cast<double>(s) * s;
  return ToDbfs(std::sqrt(sumSquares / clip.samples.size()));
}

}  // namespace eng
