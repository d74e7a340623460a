/*
 * Renders one layer of a sound sample by sample and adds it into a mix of doubles. AddLayer turns
 * the layer's times into sample positions and asks one LayerVoice for each sample in turn. The
 * voice takes the envelope level first, since moving values may follow it, then makes a source
 * sample, runs it through the filters in order and the drive, and multiplies it by the gain.
 * Oscillators, filters, decays and noise carry state from sample to sample, so a voice must be
 * stepped once per sample, in order, from its start.
 */
#include "platform/audio/SynthVoice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SynthNoise.h"

namespace eng {
namespace synth {
namespace {

// e^(-t / seconds) at t = 0, 1, 2, ... samples, as a running product: no exp per sample.
class Decay {
 public:
  // With 0.5 s at 44100 Hz the factor is e^(-1/22050), so after 22050 calls the value has fallen
  // to about 0.368. Zero or negative seconds give a factor of 1, which means no decay at all.
  Decay(double seconds, double sampleRate) : factor_(seconds > 0.0 ? std::exp(-1.0 / (seconds * sampleRate)) : 1.0) {}
  double Next() {
    const double current = value_;
    value_ *= factor_;
    return current;
  }

 private:
  double factor_;
  double value_ = 1.0;
};

// The decay closes in on the sustain level without a fixed end: with a sustain of 0.5, one
// decaySeconds after the attack the level is 0.5 + 0.5 * 0.368 = 0.684. An attack of zero never
// reaches the division, because t is then not below it.
double HeldLevel(const Envelope& e, double t) {
  if (t < e.attackSeconds) return SmoothRamp(t / e.attackSeconds);
  if (e.decaySeconds <= 0.0) return e.sustainLevel;
  return e.sustainLevel + (1.0 - e.sustainLevel) * std::exp(-(t - e.attackSeconds) / e.decaySeconds);
}

// Envelope::Level for consecutive samples, the decay kept as a running product.
class EnvelopeRunner {
 public:
  // The release starts from the level reached at the gate, which need not be the sustain level.
  // With an attack of 0.1 s and a gate of 0.05 s that is 0.5, and the release falls from there
  // without a jump.
  EnvelopeRunner(const Envelope& envelope, double gateSeconds, double sampleRate)
      : envelope_(envelope),
        gateSeconds_(gateSeconds),
        levelAtGate_(HeldLevel(envelope, gateSeconds)),
        decayStep_(envelope.decaySeconds > 0.0 ? std::exp(-1.0 / (envelope.decaySeconds * sampleRate)) : 0.0) {}

  // Past the attack, t must move on by exactly one sample per call: the decay is multiplied by one
  // step each time and does not look at t again.
  double Next(double t) {
    if (t < 0.0) return 0.0;
    if (t < gateSeconds_) {
      if (t < envelope_.attackSeconds || envelope_.decaySeconds <= 0.0) return HeldLevel(envelope_, t);
      // The attack may end between two samples, so the first decaying sample is worked out exactly
      // from t; the later ones only multiply.
      if (decaying_ < 0.0) {
        decaying_ = std::exp(-(t - envelope_.attackSeconds) / envelope_.decaySeconds);
      } else {
        decaying_ *= decayStep_;
      }
      return envelope_.sustainLevel + (1.0 - envelope_.sustainLevel) * decaying_;
    }
    const double intoRelease = t - gateSeconds_;
    // A release of zero seconds always returns here, so the division below never sees zero.
    if (intoRelease >= envelope_.releaseSeconds) return 0.0;
    return levelAtGate_ * (1.0 - SmoothRamp(intoRelease / envelope_.releaseSeconds));
  }

 private:
  const Envelope& envelope_;
  double gateSeconds_;
  double levelAtGate_;
  double decayStep_;
  double decaying_ = -1.0;  // not yet past the attack
};

// Where a layer is at one sample, for the values that move with it.
struct Moment {
  double t;                // seconds since the layer began
  double envelopeLevel;    // 0..1
  double releaseProgress;  // 0 while held, then 0..1 through the release
};

// A movement of no length counts as already finished, which also avoids dividing by zero.
double Progress(double t, double seconds) {
  if (seconds <= 0.0) return 1.0;
  return std::clamp(t / seconds, 0.0, 1.0);
}

// The shape gives the base value; wobble and release fall then scale it, so both are relative. A
// base of 440 with a wobbleDepth of 0.01 swings between 435.6 and 444.4.
double ValueAt(const Motion& m, const Moment& at) {
  double value = m.from;
  switch (m.shape) {
    case Motion::Shape::Hold:
      break;
    case Motion::Shape::Approach:
      // After m.seconds about 63% of the way is covered: from 100 to 200 that is 163.2.
      value = m.seconds > 0.0 ? m.to + (m.from - m.to) * std::exp(-at.t / m.seconds) : m.to;
      break;
    case Motion::Shape::Linear:
      value = m.from + (m.to - m.from) * Progress(at.t, m.seconds);
      break;
    case Motion::Shape::Exponential:
      // Equal times give equal ratios: from 100 to 400 the halfway value is 200, where a straight
      // line gives 250. A ratio needs both ends positive, so other values move linearly.
      if (m.from > 0.0 && m.to > 0.0) {
        value = m.from * std::pow(m.to / m.from, Progress(at.t, m.seconds));
      } else {
        value = m.from + (m.to - m.from) * Progress(at.t, m.seconds);
      }
      break;
    case Motion::Shape::Arch:
      // Sine takes cycles, so this runs through half a cycle: the value reaches m.to midway and is
      // back at m.from at the end.
      value = m.from + (m.to - m.from) * Sine(0.5 * Progress(at.t, m.seconds));
      break;
    case Motion::Shape::FollowEnvelope:
      value = m.from + (m.to - m.from) * at.envelopeLevel;
      break;
  }
  if (m.wobbleDepth != 0.0 && m.wobbleHz > 0.0 && at.t >= m.wobbleDelaySeconds) {
    const double ease = m.wobbleRampSeconds > 0.0 ? SmoothRamp((at.t - m.wobbleDelaySeconds) / m.wobbleRampSeconds) : 1.0;
    value *= 1.0 + m.wobbleDepth * ease * Sine(m.wobbleHz * at.t);
  }
  if (m.releaseFall != 0.0) value *= 1.0 - m.releaseFall * at.releaseProgress;
  return value;
}

// Phase in cycles, kept in [0, 1) so long notes lose no precision.
class Oscillator {
 public:
  // Returns the phase for this sample, then advances by one sample at frequencyHz.
  double Advance(double frequencyHz, double sampleRate) {
    const double current = phase_;
    step_ = frequencyHz / sampleRate;
    phase_ += step_;
    // Taking off the floor, not 1, also wraps steps longer than a cycle and negative ones.
    phase_ -= std::floor(phase_);
    return current;
  }
  // The step of the latest Advance, so it is read after that call.
  double Step() const { return step_; }

 private:
  double phase_ = 0.0;
  double step_ = 0.0;
};

double Triangle(double phase) { return 1.0 - 4.0 * std::abs(phase - 0.5); }

// Band-limited step correction: rounds off the jumps of saw and square so they do not alias.
double PolyBlep(double phase, double step) {
  // A phase that stands still has no jump to round off, and the divisions below need a positive
  // step.
  if (step <= 0.0) return 0.0;
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// At the wrap the correction is -1 just after and close to 1 just before, so both sides meet at 0
// instead of leaping from 1 to -1.
double Saw(double phase, double step) { return 2.0 * phase - 1.0 - PolyBlep(phase, step); }

// A square jumps twice per cycle: up at phase 0 and down at 0.5. The shifted phase puts the fall
// at 0, so the same correction serves with its sign turned.
double Square(double phase, double step) {
  double shifted = phase + 0.5;
  shifted -= std::floor(shifted);
  return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(shifted, step);
}

double WaveAt(Wave wave, double phase, double step) {
  switch (wave) {
    case Wave::Sine:
      return Sine(phase);
    case Wave::Triangle:
      return Triangle(phase);
    case Wave::Saw:
      return Saw(phase, step);
    case Wave::Square:
      return Square(phase, step);
  }
  return 0.0;
}

class OnePole {
 public:
  // At 1000 Hz and 44100 samples per second the coefficient is about 0.133: each sample moves the
  // state that share of the way to the input.
  void SetCutoff(double cutoffHz, double sampleRate) { coefficient_ = 1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate); }
  double LowPass(double x) {
    state_ += coefficient_ * (x - state_);
    return state_;
  }
  // What the low-pass leaves over. It moves the same state on, so call only one of the two per
  // sample.
  double HighPass(double x) { return x - LowPass(x); }

 private:
  double coefficient_ = 1.0;
  double state_ = 0.0;
};

class FilterState {
 public:
  FilterState(const Filter& filter, double sampleRate)
      : filter_(&filter), sampleRate_(sampleRate), moves_(filter.hz.Moves()) {
    // A fixed frequency is tuned once here; a moving one is tuned again in Process for each
    // sample.
    if (!moves_) Tune(filter.hz.from);
  }

  double Process(double x, const Moment& at) {
    if (moves_) Tune(ValueAt(filter_->hz, at));
    switch (filter_->kind) {
      case Filter::Kind::LowPass:
        return onePole_.LowPass(x);
      case Filter::Kind::HighPass:
        return onePole_.HighPass(x);
      case Filter::Kind::Resonator: {
        // The two previous outputs feed back and make the filter ring. y2_ must take the old y1_
        // before y1_ is overwritten.
        const double y = (1.0 - r_) * x + ringing_ * y1_ - r_ * r_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
      }
    }
    return x;
  }

 private:
  void Tune(double hz) {
    if (filter_->kind != Filter::Kind::Resonator) {
      onePole_.SetCutoff(hz, sampleRate_);
      return;
    }
    // A narrower band brings r_ closer to 1 and rings longer: 100 Hz at 44100 gives about 0.9929.
    r_ = std::exp(-kPi * filter_->bandwidthHz / sampleRate_);
    ringing_ = 2.0 * r_ * std::cos(kTwoPi * hz / sampleRate_);
  }

  const Filter* filter_;
  double sampleRate_;
  bool moves_;
  OnePole onePole_;
  double r_ = 0.0;
  double ringing_ = 0.0;
  double y1_ = 0.0;
  double y2_ = 0.0;
};

// One layer being rendered: its oscillators, noise and filter states.
class LayerVoice {
 public:
  LayerVoice(const Layer& layer, double sampleRate)
      : layer_(layer),
        sampleRate_(sampleRate),
        frequencyMoves_(layer.frequency.Moves()),
        envelope_(layer.envelope, layer.gateSeconds, sampleRate),
        fade_(layer.fadeSeconds, sampleRate),
        oscillators_(layer.partials.size()),
        noise_(layer.seed),
        flutterNoise_(layer.flutter.seed) {
    // Each partial gets a decay, even one that does not fade, so index k in ToneSample fits all
    // three lists.
    for (const Partial& partial : layer.partials) partialFades_.emplace_back(partial.fadeSeconds, sampleRate);
    for (const Filter& filter : layer.filters) filters_.emplace_back(filter, sampleRate);
    flutterFilter_.SetCutoff(layer.flutter.cutoffHz, sampleRate);
  }

  double Next(double t) {
    const double level = envelope_.Next(t);
    const double intoRelease = t - layer_.gateSeconds;
    const double releaseProgress = intoRelease <= 0.0 ? 0.0 : Progress(intoRelease, layer_.envelope.releaseSeconds);
    const Moment at{t, level, releaseProgress};

    double x = SourceSample(at);
    for (FilterState& filter : filters_) x = filter.Process(x, at);
    // tanh bounds the sample to -1..1 before the gain; a drive of 0 leaves it as it is.
    if (layer_.drive > 0.0) x = std::tanh(layer_.drive * x);

    double gain = layer_.level * level;
    if (layer_.fadeSeconds > 0.0) gain *= fade_.Next();
    const Flutter& flutter = layer_.flutter;
    if (flutter.depth != 0.0) {
      // Smoothed noise wanders slowly and tanh bounds it, so with a depth of 0.3 the gain factor
      // stays between 0.4 and 1.
      const double swell = std::tanh(flutter.drive * flutterFilter_.LowPass(flutterNoise_.Next()));
      gain *= 1.0 - flutter.depth + flutter.depth * swell;
    }
    const Tremolo& tremolo = layer_.tremolo;
    // The raised sine runs from 0 to 1, and a sharpness above 1 shortens its loud part: a midway
    // 0.5 becomes 0.125 at 3.
    if (tremolo.hz > 0.0) gain *= std::pow(0.5 + 0.5 * Sine(tremolo.hz * t), tremolo.sharpness);
    return gain * x;
  }

 private:
  double SourceSample(const Moment& at) {
    switch (layer_.source) {
      case Source::Tone:
        return ToneSample(at);
      case Source::Noise:
        return noise_.Next();
      case Source::Pulses:
        return PulseSample(at);
    }
    return 0.0;
  }

  double ToneSample(const Moment& at) {
    const double hz = frequencyMoves_ ? ValueAt(layer_.frequency, at) : layer_.frequency.from;
    double sum = 0.0;
    for (size_t k = 0; k < oscillators_.size(); ++k) {
      const Partial& partial = layer_.partials[k];
      Oscillator& oscillator = oscillators_[k];
      const double phase = oscillator.Advance(partial.ratio * hz, sampleRate_);
      double wave = WaveAt(partial.wave, phase, oscillator.Step());
      if (partial.fadeSeconds > 0.0) wave *= partialFades_[k].Next();
      sum += partial.level * wave;
    }
    return sum;
  }

  // Uneven periods are what make a train of pulses sound rough rather than buzzy.
  double PulseSample(const Moment& at) {
    double perSecond = frequencyMoves_ ? ValueAt(layer_.frequency, at) : layer_.frequency.from;
    if (layer_.jitter != 0.0) perSecond *= 1.0 + layer_.jitter * noise_.Next();
    pulsePhase_ += perSecond / sampleRate_;
    if (pulsePhase_ < 1.0) return 0.0;
    // Keeping the fraction holds the average rate: 1000 pulses per second at 44100 come 44 or 45
    // samples apart, not always 45.
    pulsePhase_ -= std::floor(pulsePhase_);
    if (layer_.heightSpread == 0.0) return 1.0;
    // Heights lie between 1 - 2 * heightSpread and 1: a spread of 0.25 gives 0.5 to 1.
    return 1.0 - layer_.heightSpread + layer_.heightSpread * noise_.Next();
  }

  // The caller's layer, not a copy. The envelope runner and the filters refer into it too, so it
  // must outlive the voice.
  const Layer& layer_;
  double sampleRate_;
  bool frequencyMoves_;
  EnvelopeRunner envelope_;
  Decay fade_;
  std::vector<Oscillator> oscillators_;
  std::vector<Decay> partialFades_;
  std::vector<FilterState> filters_;
  SynthNoise noise_;
  SynthNoise flutterNoise_;
  OnePole flutterFilter_;
  double pulsePhase_ = 0.0;
};

}  // namespace

void AddLayer(std::vector<double>& mix, const Layer& layer, double sampleRate, bool loop) {
  const int n = static_cast<int>(mix.size());
  // An empty mix has no room for samples, and i % n below needs n above zero.
  if (n == 0) return;
  const int first = std::max(0, Samples(layer.startSeconds, sampleRate));
  const int end = Samples(std::max(0.0, layer.startSeconds) + layer.envelope.LengthSeconds(layer.gateSeconds), sampleRate);
  if (!loop && first >= n) return;
  // In a loop of 1000 samples, a layer from 900 to 1300 fills 900 to 999 and then 0 to 299. An
  // effect is cut at the end of the mix instead.
  const int last = loop ? std::min(end, first + n) : std::min(end, n);
  LayerVoice voice(layer, sampleRate);
  for (int i = first; i < last; ++i) {
    const double sample = voice.Next((i - first) / sampleRate);
    mix[static_cast<size_t>(loop ? i % n : i)] += sample;
  }
}

}  // namespace synth

// The level EnvelopeRunner steps through, at any one moment.
double Envelope::Level(double t, double gateSeconds) const {
  // Works from t alone and keeps no state, so moments may be asked for in any order.
  if (t < 0.0) return 0.0;
  if (t < gateSeconds) return synth::HeldLevel(*this, t);
  const double intoRelease = t - gateSeconds;
  if (intoRelease >= releaseSeconds) return 0.0;
  return synth::HeldLevel(*this, gateSeconds) * (1.0 - synth::SmoothRamp(intoRelease / releaseSeconds));
}

}  // namespace eng
