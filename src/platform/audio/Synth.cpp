#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// The loudest sample we write; one step short of full scale so no converter ever sees a clip.
constexpr double kMaxSample = 32766.0;

int SampleCount(double seconds, double sampleRate) {
  return static_cast<int>(std::lround(seconds * sampleRate));
}

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Smooth 0..1 ramp (half a cosine): its slope is zero at both ends, so a fade never starts or
// stops with a kink the ear hears as a click.
double SmoothRamp(double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  return 0.5 - 0.5 * std::cos(kPi * x);
}

// xorshift32: tiny, fast and identical on every platform, unlike the standard engines'
// distributions.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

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

class LowPass {
 public:
  void SetCutoff(double cutoffHz, double sampleRate) {
    coefficient_ = 1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate);
  }
  double Process(double x) {
    state_ += coefficient_ * (x - state_);
    return state_;
  }

 private:
  double coefficient_ = 1.0;
  double state_ = 0.0;
};

class HighPass {
 public:
  void SetCutoff(double cutoffHz, double sampleRate) { lowPass_.SetCutoff(cutoffHz, sampleRate); }
  double Process(double x) { return x - lowPass_.Process(x); }

 private:
  LowPass lowPass_;
};

// A two-pole resonance: rings at one frequency when struck, which is what gives a creak its
// wooden "voice".
class Resonator {
 public:
  double Process(double x, double centreHz, double bandwidthHz, double sampleRate) {
    const double r = std::exp(-kPi * bandwidthHz / sampleRate);
    const double theta = kTwoPi * centreHz / sampleRate;
    const double y = (1.0 - r) * x + 2.0 * r * std::cos(theta) * y1_ - r * r * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double y1_ = 0.0;
  double y2_ = 0.0;
};

// Phase in cycles, kept in [0, 1) so long notes lose no precision.
class Oscillator {
 public:
  // Returns the phase for this sample, then advances by one sample at frequencyHz.
  double Advance(double frequencyHz, double sampleRate) {
    const double current = phase_;
    step_ = frequencyHz / sampleRate;
    phase_ += step_;
    phase_ -= std::floor(phase_);
    return current;
  }
  double Step() const { return step_; }

 private:
  double phase_ = 0.0;
  double step_ = 0.0;
};

double Sine(double phase) { return std::sin(kTwoPi * phase); }

double Triangle(double phase) {
  const double p = phase - std::floor(phase);
  return 1.0 - 4.0 * std::abs(p - 0.5);
}

// Band-limited step correction: rounds off the jumps of saw and square so they do not alias.
double PolyBlep(double phase, double step) {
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

double Saw(double phase, double step) { return 2.0 * phase - 1.0 - PolyBlep(phase, step); }

double Square(double phase, double step) {
  double shifted = phase + 0.5;
  shifted -= std::floor(shifted);
  return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(shifted, step);
}

// Attack, decay towards the sustain level, and a release that reaches exactly zero, so a note's
// end is known to the sample.
struct Envelope {
  double attackSeconds = 0.005;
  double decaySeconds = 0.1;  // time constant of the fall towards sustainLevel
  double sustainLevel = 1.0;
  double releaseSeconds = 0.05;

  double HeldLevel(double t) const {
    if (t < attackSeconds) return SmoothRamp(t / attackSeconds);
    const double sinceAttack = t - attackSeconds;
    return sustainLevel + (1.0 - sustainLevel) * std::exp(-sinceAttack / decaySeconds);
  }

  // Level at t seconds after the note began, the key having been held for gateSeconds.
  double Level(double t, double gateSeconds) const {
    if (t < 0.0) return 0.0;
    if (t < gateSeconds) return HeldLevel(t);
    const double intoRelease = t - gateSeconds;
    if (intoRelease >= releaseSeconds) return 0.0;
    return HeldLevel(gateSeconds) * (1.0 - SmoothRamp(intoRelease / releaseSeconds));
  }

  double LengthSeconds(double gateSeconds) const { return gateSeconds + releaseSeconds; }
};

// Adds one note of constant pitch to out. voice(t, phase, hz) gives the raw waveform from the time
// since the note began, the fundamental's phase (in cycles, wrapped) and its frequency. Whole
// multiples of the phase give harmonics; a partial at another ratio must use hz * t, because a
// fractional multiple of a wrapped phase jumps at every wrap.
template <class Voice>
void AddNote(std::vector<double>& out, double sampleRate, double startSeconds, double gateSeconds,
             double frequencyHz, double amplitude, const Envelope& envelope, Voice voice) {
  const int first = std::max(0, SampleCount(startSeconds, sampleRate));
  const int last =
      std::min(static_cast<int>(out.size()),
               SampleCount(startSeconds + envelope.LengthSeconds(gateSeconds), sampleRate));
  Oscillator oscillator;
  for (int i = first; i < last; ++i) {
    const double t = (i - first) / sampleRate;
    const double phase = oscillator.Advance(frequencyHz, sampleRate);
    out[i] += amplitude * envelope.Level(t, gateSeconds) * voice(t, phase, frequencyHz);
  }
}

// A bell: the upper partials die faster than the fundamental, as they do on struck metal.
double Bell(double t, double phase, double) {
  return Sine(phase) + 0.35 * std::exp(-t / 0.06) * Sine(2.0 * phase) +
         0.12 * std::exp(-t / 0.03) * Sine(3.0 * phase);
}

// Fades both edges, scales the peak to peakDbfs and rounds to 16 bits. Fading here, after all
// layers are mixed, guarantees the first and last samples are silent whatever the layers did.
PcmClip Finish(std::vector<double> signal, int sampleRate, double peakDbfs,
               double fadeInSeconds = 0.004, double fadeOutSeconds = 0.012) {
  const int n = static_cast<int>(signal.size());
  const double rate = sampleRate;
  const int fadeIn = std::max(1, SampleCount(fadeInSeconds, rate));
  const int fadeOut = std::max(1, SampleCount(fadeOutSeconds, rate));
  for (int i = 0; i < n; ++i) {
    const double in = SmoothRamp(static_cast<double>(i) / fadeIn);
    const double out = SmoothRamp(static_cast<double>(n - 1 - i) / fadeOut);
    signal[i] *= in * out;
  }
  double peak = 0.0;
  for (double s : signal) peak = std::max(peak, std::abs(s));
  const double gain = peak > 0.0 ? DbToGain(peakDbfs) * 32767.0 / peak : 0.0;

  PcmClip clip;
  clip.sampleRate = sampleRate;
  clip.samples.reserve(signal.size());
  for (double s : signal) {
    const double scaled = std::clamp(std::round(s * gain), -kMaxSample, kMaxSample);
    clip.samples.push_back(static_cast<int16_t>(scaled));
  }
  return clip;
}

// --- The effects. Each returns the unscaled mix; Finish sets the level. -------------------------

// A soft tick: a sine blip that drops in pitch within a few milliseconds, with a breath of noise.
std::vector<double> RenderClick(double rate) {
  std::vector<double> out(SampleCount(0.07, rate));
  Oscillator tone;
  Noise noise(0xC11C);
  HighPass air;
  air.SetCutoff(2500.0, rate);
  const Envelope envelope{0.003, 0.012, 0.0, 0.02};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / rate;
    const double frequency = 1300.0 + 900.0 * std::exp(-t / 0.006);
    const double phase = tone.Advance(frequency, rate);
    const double body = Sine(phase) + 0.2 * std::exp(-t / 0.005) * Sine(2.0 * phase);
    const double tick = 0.25 * air.Process(noise.Next()) * std::exp(-t / 0.004);
    out[i] = envelope.Level(t, 0.045) * (body + tick);
  }
  return out;
}

// A rising major arpeggio (C, E, G, C) of bell notes, the top one left to ring.
std::vector<double> RenderWin(double rate) {
  const double length = 0.58;
  std::vector<double> out(SampleCount(length, rate));
  const double notes[] = {72, 76, 79, 84};
  const double stepSeconds = 0.07;
  for (int k = 0; k < 4; ++k) {
    const double start = k * stepSeconds;
    const bool top = k == 3;
    const Envelope envelope{0.004, top ? 0.2 : 0.12, 0.0, 0.08};
    const double gate = length - start - envelope.releaseSeconds;
    AddNote(out, rate, start, gate, MidiToHz(notes[k]), top ? 1.0 : 0.8, envelope, Bell);
  }
  // A soft triangle an octave below keeps the chime from sounding thin on phone speakers.
  const Envelope under{0.01, 0.15, 0.0, 0.1};
  AddNote(out, rate, 0.0, 0.4, MidiToHz(60), 0.25, under,
          [](double, double phase, double) { return Triangle(phase); });
  return out;
}

// Two falling tones through a low-pass that opens and closes with each note: a muted "bwomp".
std::vector<double> RenderFail(double rate) {
  const double length = 0.5;
  std::vector<double> out(SampleCount(length, rate));
  struct Tone {
    double start, gate, fromHz, toHz;
    Envelope envelope;
  };
  const Tone tones[] = {
      {0.0, 0.13, 370.0, 350.0, {0.008, 0.06, 0.7, 0.05}},
      {0.19, 0.2, 277.0, 196.0, {0.01, 0.08, 0.75, 0.1}},
  };
  for (const Tone& tone : tones) {
    Oscillator oscillator;
    LowPass filter;
    const double noteLength = tone.envelope.LengthSeconds(tone.gate);
    const int first = SampleCount(tone.start, rate);
    const int last =
        std::min(static_cast<int>(out.size()), SampleCount(tone.start + noteLength, rate));
    for (int i = first; i < last; ++i) {
      const double t = (i - first) / rate;
      const double level = tone.envelope.Level(t, tone.gate);
      const double glide = tone.fromHz * std::pow(tone.toHz / tone.fromHz, t / noteLength);
      const double wobble = 1.0 + 0.012 * std::sin(kTwoPi * 7.0 * t);
      const double phase = oscillator.Advance(glide * wobble, rate);
      filter.SetCutoff(250.0 + 1800.0 * level, rate);
      const double brass = filter.Process(Saw(phase, oscillator.Step()));
      out[i] += level * (1.4 * brass + 0.5 * Sine(phase));
    }
  }
  return out;
}

// A hinge creak (stick-slip pulses ringing a wooden resonance that rises as the door swings),
// then the soft thud of the door reaching its stop.
std::vector<double> RenderDoorOpening(double rate) {
  const double length = 0.56;
  std::vector<double> out(SampleCount(length, rate));
  Noise noise(0xD00D);

  const double creakGate = 0.3;
  const Envelope creakEnvelope{0.03, 1.0, 1.0, 0.08};
  Resonator hinge;
  Resonator grain;
  LowPass wobble;
  wobble.SetCutoff(12.0, rate);
  double pulsePhase = 0.0;
  const int creakEnd = std::min(static_cast<int>(out.size()),
                                SampleCount(creakEnvelope.LengthSeconds(creakGate), rate));
  for (int i = 0; i < creakEnd; ++i) {
    const double t = i / rate;
    const double progress = t / creakEnvelope.LengthSeconds(creakGate);
    // Each period is slightly uneven, which is what makes a creak sound rough rather than buzzy.
    const double pulseRate = (55.0 + 90.0 * progress) * (1.0 + 0.25 * noise.Next());
    pulsePhase += pulseRate / rate;
    double pulse = 0.0;
    if (pulsePhase >= 1.0) {
      pulsePhase -= 1.0;
      pulse = 0.7 + 0.3 * noise.Next();
    }
    const double centre = 520.0 + 380.0 * progress;
    const double ring = hinge.Process(pulse, centre, 60.0, rate) +
                        0.6 * grain.Process(pulse, centre * 2.3, 120.0, rate);
    const double swell = 0.75 + 0.25 * std::tanh(40.0 * wobble.Process(noise.Next()));
    out[i] += 2.0 * creakEnvelope.Level(t, creakGate) * swell * ring;
  }

  const double thudStart = 0.36;
  Oscillator low;
  Oscillator knock;
  LowPass dull;
  dull.SetCutoff(400.0, rate);
  const Envelope thudEnvelope{0.004, 0.05, 0.0, 0.1};
  for (int i = SampleCount(thudStart, rate); i < static_cast<int>(out.size()); ++i) {
    const double t = i / rate - thudStart;
    const double level = thudEnvelope.Level(t, 0.08);
    const double body = Sine(low.Advance(55.0 + 40.0 * std::exp(-t / 0.03), rate));
    const double wood = 0.5 * std::exp(-t / 0.025) * Sine(knock.Advance(190.0, rate));
    const double scuff = 1.5 * dull.Process(noise.Next()) * std::exp(-t / 0.02);
    out[i] += 0.05 * level * (body + wood + scuff);
  }
  return out;
}

// A small motor spinning up, its teeth chopping a band of noise, then spinning down.
std::vector<double> RenderShredder(double rate) {
  const double length = 0.46;
  std::vector<double> out(SampleCount(length, rate));
  Noise noise(0x5B8ED);
  Oscillator motor;
  Oscillator overtone;
  LowPass motorTone;
  motorTone.SetCutoff(2200.0, rate);
  HighPass grindLow;
  grindLow.SetCutoff(1200.0, rate);
  // Two low-pass stages, because one leaves the grind hissing right up to the top octave.
  LowPass grindHigh;
  grindHigh.SetCutoff(4000.0, rate);
  LowPass grindHigher;
  grindHigher.SetCutoff(4000.0, rate);
  const Envelope envelope{0.01, 1.0, 1.0, 0.08};
  const double gate = length - envelope.releaseSeconds;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / rate;
    const double spinUp = 1.0 - std::exp(-t / 0.05);
    const double spinDown = t > gate ? 1.0 - 0.3 * (t - gate) / envelope.releaseSeconds : 1.0;
    const double frequency = (70.0 + 50.0 * spinUp) * spinDown + 3.0 * std::sin(kTwoPi * 9.0 * t);
    const double phase = motor.Advance(frequency, rate);
    const double phase2 = overtone.Advance(2.0 * frequency, rate);
    const double buzz =
        motorTone.Process(0.6 * Saw(phase, motor.Step()) + 0.35 * Square(phase2, overtone.Step()));
    const double teeth = 0.5 + 0.5 * Sine(22.0 * t);
    const double grind =
        grindHigher.Process(grindHigh.Process(grindLow.Process(noise.Next()))) * teeth * teeth;
    out[i] = envelope.Level(t, gate) * (buzz + 2.2 * grind);
  }
  return out;
}

// A breath of band-passed noise whose band sweeps up and back down as the paper slides past.
std::vector<double> RenderPaperSwipe(double rate) {
  const double length = 0.34;
  std::vector<double> out(SampleCount(length, rate));
  Noise noise(0x5A1BE);
  LowPass band;
  LowPass bandAgain;  // a second stage gives the band a steeper top, a softer "shh"
  HighPass body;
  LowPass flutter;
  flutter.SetCutoff(35.0, rate);
  HighPass crinkleLow;
  crinkleLow.SetCutoff(3000.0, rate);
  LowPass crinkleHigh;
  crinkleHigh.SetCutoff(7000.0, rate);
  const Envelope envelope{0.08, 0.08, 0.0, 0.06};
  const double gate = length - envelope.releaseSeconds;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / rate;
    const double sweep = std::sin(kPi * std::min(1.0, t / 0.26));
    const double centre = 700.0 + 3800.0 * sweep;
    band.SetCutoff(centre, rate);
    bandAgain.SetCutoff(centre, rate);
    body.SetCutoff(centre * 0.35, rate);
    const double whoosh = body.Process(bandAgain.Process(band.Process(noise.Next())));
    const double grain = 0.5 + 0.5 * std::tanh(30.0 * flutter.Process(noise.Next()));
    const double crinkle = 0.15 * grain * crinkleHigh.Process(crinkleLow.Process(noise.Next()));
    out[i] = envelope.Level(t, gate) * (whoosh + crinkle);
  }
  return out;
}

// A low thump that drops in pitch, with a short noise smack on top so it carries on small
// speakers.
std::vector<double> RenderPunch(double rate) {
  const double length = 0.28;
  std::vector<double> out(SampleCount(length, rate));
  Noise noise(0x9C4);
  Oscillator thump;
  Oscillator knuckle;
  LowPass smackTone;
  smackTone.SetCutoff(2500.0, rate);
  const Envelope envelope{0.003, 0.08, 0.0, 0.06};
  const double gate = length - envelope.releaseSeconds;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / rate;
    const double frequency = 48.0 + 150.0 * std::exp(-t / 0.035);
    const double body = std::tanh(1.8 * Sine(thump.Advance(frequency, rate)));
    const double mid = 0.4 * std::exp(-t / 0.03) * Sine(knuckle.Advance(300.0, rate));
    const double smack = 0.9 * smackTone.Process(noise.Next()) * std::exp(-t / 0.012);
    out[i] = envelope.Level(t, gate) * (body + mid) + SmoothRamp(t / 0.002) * smack;
  }
  return out;
}

// Two bright bell notes a fourth apart (ding-ding) and a few high glints scattered over the tail.
std::vector<double> RenderClaim(double rate) {
  const double length = 0.54;
  std::vector<double> out(SampleCount(length, rate));
  const auto coin = [](double t, double phase, double hz) {
    // The 4.2 partial is slightly out of tune with the rest, which reads as metal.
    return Bell(t, phase, hz) + 0.12 * std::exp(-t / 0.02) * Sine(4.2 * hz * t);
  };
  AddNote(out, rate, 0.0, 0.07, MidiToHz(83), 0.7, Envelope{0.003, 0.06, 0.0, 0.05}, coin);
  const Envelope ring{0.003, 0.18, 0.0, 0.1};
  AddNote(out, rate, 0.085, length - 0.085 - ring.releaseSeconds, MidiToHz(88), 1.0, ring, coin);

  Noise noise(0xC0175);
  const Envelope glint{0.002, 0.02, 0.0, 0.03};
  for (int k = 0; k < 6; ++k) {
    const double start = noise.Range(0.12, 0.4);
    AddNote(out, rate, start, 0.04, noise.Range(3000.0, 6000.0), 0.12, glint,
            [](double, double phase, double) { return Sine(phase); });
  }
  return out;
}

// A quick pop (a pitch-dropping sine and a crack of noise), then an upward blip as the spreader
// vanishes.
std::vector<double> RenderSpreaderRemoved(double rate) {
  const double length = 0.22;
  std::vector<double> out(SampleCount(length, rate));
  Noise noise(0xB0B);
  Oscillator pop;
  Oscillator blip;
  LowPass crackTone;
  crackTone.SetCutoff(3000.0, rate);
  const Envelope popEnvelope{0.002, 0.02, 0.0, 0.02};
  const double blipStart = 0.045;
  const Envelope blipEnvelope{0.004, 1.0, 1.0, 0.05};
  const double blipGate = 0.1;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / rate;
    const double popFrequency = 150.0 + 600.0 * std::exp(-t / 0.01);
    const double popTone = Sine(pop.Advance(popFrequency, rate));
    const double crack = 0.6 * crackTone.Process(noise.Next()) * std::exp(-t / 0.006);
    out[i] = popEnvelope.Level(t, 0.03) * popTone + SmoothRamp(t / 0.002) * crack;
    const double tb = t - blipStart;
    if (tb >= 0.0) {
      const double sweep = std::min(1.0, tb / 0.09);
      const double phase = blip.Advance(520.0 * std::pow(3.0, sweep), rate);
      const double tone = Triangle(phase) + 0.3 * Sine(2.0 * phase);
      out[i] += 0.7 * blipEnvelope.Level(tb, blipGate) * tone;
    }
  }
  return out;
}

// --- The menu music. --------------------------------------------------------------------------

struct MelodyNote {
  double startBeat;
  double beats;
  int midi;
};

// Eight bars of 4/4 over C, Am, F, G, C, Am, Dm, G: the last chord leads back into the first, so
// the loop point sounds like any other bar line.
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;
constexpr double kBeatsPerMinute = 128.0;

struct Chord {
  int root;  // bass note
  int fifth;
  std::array<int, 3> pad;
};

constexpr std::array<Chord, kBars> kChords = {{
    {36, 43, {60, 64, 67}},  // C
    {45, 40, {57, 60, 64}},  // Am
    {41, 48, {57, 60, 65}},  // F
    {43, 38, {55, 59, 62}},  // G
    {36, 43, {60, 64, 67}},  // C
    {45, 40, {57, 60, 64}},  // Am
    {38, 45, {57, 62, 65}},  // Dm
    {43, 38, {55, 59, 62}},  // G
}};

constexpr MelodyNote kMelody[] = {
    // Bar 1, C.
    {0, 1, 76},
    {1, 1, 79},
    {2, 0.5, 76},
    {2.5, 0.5, 74},
    {3, 1, 72},
    // Bar 2, Am.
    {4, 0.5, 72},
    {4.5, 0.5, 74},
    {5, 1, 76},
    {6, 2, 69},
    // Bar 3, F.
    {8, 1, 77},
    {9, 1, 81},
    {10, 0.5, 79},
    {10.5, 0.5, 77},
    {11, 1, 76},
    // Bar 4, G.
    {12, 1.5, 74},
    {13.5, 0.5, 76},
    {14, 1, 74},
    // Bar 5, C.
    {16, 1, 79},
    {17, 0.5, 76},
    {17.5, 0.5, 79},
    {18, 1.5, 84},
    {19.5, 0.5, 83},
    // Bar 6, Am.
    {20, 1, 81},
    {21, 1, 76},
    {22, 1, 72},
    {23, 1, 76},
    // Bar 7, Dm.
    {24, 1, 77},
    {25, 0.5, 76},
    {25.5, 0.5, 74},
    {26, 1, 81},
    {27, 1, 77},
    // Bar 8, G, with a pick-up that leads back into the first note.
    {28, 1, 74},
    {29, 0.5, 71},
    {29.5, 0.5, 74},
    {30, 1, 67},
    {31, 0.5, 71},
    {31.5, 0.5, 74},
};

std::vector<double> RenderMenuMusic(double rate) {
  // A whole number of samples per beat, so the loop is exactly kBars bars long at any rate.
  const int beatSamples = SampleCount(60.0 / kBeatsPerMinute, rate);
  const double beat = beatSamples / rate;
  const double bar = beat * kBeatsPerBar;
  std::vector<double> out(static_cast<size_t>(beatSamples) * kBars * kBeatsPerBar);

  // Pad: warm sustained triads, released just before each bar line so nothing spills past the
  // loop's end.
  const Envelope padEnvelope{0.08, 0.6, 0.7, 0.06};
  const auto pad = [](double t, double phase, double hz) {
    // A slightly sharp copy beats slowly against the note, like two voices in a choir.
    const double shimmer = 0.2 * Sine(1.003 * hz * t);
    return Sine(phase) + 0.18 * Sine(2.0 * phase) + 0.15 * Triangle(phase) + shimmer;
  };
  // Bass: a round pluck on beats one and three, with a pick-up before the next bar.
  const Envelope bassEnvelope{0.008, 0.18, 0.45, 0.05};
  const auto bass = [](double, double phase, double) {
    return Sine(phase) + 0.3 * Sine(2.0 * phase);
  };
  // Off-beat plucks of the chord give the loop its bounce.
  const Envelope pluckEnvelope{0.004, 0.06, 0.0, 0.05};
  const auto pluck = [](double t, double phase, double) {
    return Sine(phase) + 0.25 * std::exp(-t / 0.02) * Sine(4.0 * phase);
  };
  for (int b = 0; b < kBars; ++b) {
    const Chord& chord = kChords[b];
    const double barStart = b * bar;
    // The chord is strummed, lowest note first, so the three attacks do not pile into one peak.
    for (size_t k = 0; k < chord.pad.size(); ++k) {
      const double strum = 0.015 * static_cast<double>(k);
      AddNote(out, rate, barStart + strum, bar - strum - padEnvelope.releaseSeconds,
              MidiToHz(chord.pad[k]), 0.09, padEnvelope, pad);
    }
    AddNote(out, rate, barStart, 1.5 * beat, MidiToHz(chord.root), 0.18, bassEnvelope, bass);
    AddNote(out, rate, barStart + 2 * beat, 1.0 * beat, MidiToHz(chord.fifth), 0.16, bassEnvelope,
            bass);
    AddNote(out, rate, barStart + 3.5 * beat, 0.3 * beat, MidiToHz(chord.root), 0.13, bassEnvelope,
            bass);
    for (int k = 0; k < kBeatsPerBar; ++k) {
      const double start = barStart + (k + 0.5) * beat;
      const int note = chord.pad[(k + 1) % 3] + 12;
      AddNote(out, rate, start, 0.15 * beat, MidiToHz(note), 0.06, pluckEnvelope, pluck);
    }
  }

  // Melody: a soft flute-like tone with a gentle vibrato that only sets in once a note has held.
  const Envelope melodyEnvelope{0.02, 0.3, 0.65, 0.08};
  const auto flute = [](double t, double phase, double) {
    // A phase wobble of a tenth of a cycle at 5 Hz bends the pitch by about 3 Hz.
    const double p = phase + 0.1 * SmoothRamp((t - 0.15) / 0.2) * std::sin(kTwoPi * 5.0 * t);
    return Sine(p) + 0.15 * Sine(2.0 * p) + 0.05 * Sine(3.0 * p);
  };
  for (const MelodyNote& note : kMelody) {
    const double gate = note.beats * beat - melodyEnvelope.releaseSeconds - 0.02;
    AddNote(out, rate, note.startBeat * beat, gate, MidiToHz(note.midi), 0.16, melodyEnvelope,
            flute);
  }

  // A faint shaker on every eighth, louder off the beat.
  Noise noise(0x5EED);
  HighPass hiss;
  hiss.SetCutoff(6000.0, rate);
  const Envelope shakerEnvelope{0.003, 0.015, 0.0, 0.02};
  for (int e = 0; e < kBars * kBeatsPerBar * 2; ++e) {
    const int first = e * beatSamples / 2;
    const int length = SampleCount(shakerEnvelope.LengthSeconds(0.02), rate);
    const double amplitude = e % 2 == 1 ? 0.05 : 0.025;
    for (int i = 0; i < length; ++i) {
      const double t = i / rate;
      out[first + i] += amplitude * shakerEnvelope.Level(t, 0.02) * hiss.Process(noise.Next());
    }
  }
  return out;
}

double Rms(const std::vector<double>& signal) {
  double sumSquares = 0.0;
  for (double s : signal) sumSquares += s * s;
  return signal.empty() ? 0.0 : std::sqrt(sumSquares / static_cast<double>(signal.size()));
}

// Quiet music must still sit close to its peak (a small crest factor): otherwise it has to be
// turned down so far for its few loudest instants that the rest is hard to hear. A look-ahead
// limiter pulls the gain down smoothly just before each instant that would pass the threshold and
// lets it recover slowly after. The loop is treated as a circle (each pass runs round it twice,
// wrapping), so the loop point is handled like any other moment and leaves no seam.
void LimitLoop(std::vector<double>& signal, double rate) {
  const size_t n = signal.size();
  if (n == 0) return;
  const double threshold = 2.2 * Rms(signal);
  const double attack = std::exp(-1.0 / (0.002 * rate));
  const double release = std::exp(-1.0 / (0.08 * rate));
  std::vector<double> gain(n);
  for (size_t i = 0; i < n; ++i) {
    const double a = std::abs(signal[i]);
    gain[i] = a > threshold ? threshold / a : 1.0;
  }
  // Backwards, the gain eases down towards each peak; forwards, it eases back up after it. Both
  // only ever lower the gain, so no sample ends above the threshold.
  double held = 1.0;
  for (size_t k = 0; k < 2 * n; ++k) {
    const size_t i = n - 1 - k % n;
    held = std::min(gain[i], 1.0 - (1.0 - held) * attack);
    gain[i] = held;
  }
  held = 1.0;
  for (size_t k = 0; k < 2 * n; ++k) {
    const size_t i = k % n;
    held = std::min(gain[i], 1.0 - (1.0 - held) * release);
    gain[i] = held;
  }
  for (size_t i = 0; i < n; ++i) signal[i] *= gain[i];
}

// The music is set by its loudness (RMS) rather than its peak, then pulled down further if a
// peak would still stand out; it is not faded, because every note already ends inside the loop.
PcmClip FinishMusic(std::vector<double> signal, int sampleRate) {
  PcmClip clip;
  clip.sampleRate = sampleRate;
  LimitLoop(signal, sampleRate);
  double peak = 0.0;
  for (double s : signal) peak = std::max(peak, std::abs(s));
  if (peak <= 0.0) return clip;
  const double gain = std::min(DbToGain(-20.0) / Rms(signal), DbToGain(-12.5) / peak) * 32767.0;
  clip.samples.reserve(signal.size());
  for (double s : signal) {
    clip.samples.push_back(
        static_cast<int16_t>(std::clamp(std::round(s * gain), -kMaxSample, kMaxSample)));
  }
  return clip;
}

double ToDbfs(double amplitude) {
  if (amplitude <= 0.0) return -std::numeric_limits<double>::infinity();
  return 20.0 * std::log10(amplitude / 32767.0);
}

struct NameEntry {
  std::string_view name;
  SoundId id;
};

// The first entry for each id is its own name; the rest are the audio player's clip names.
constexpr NameEntry kNames[] = {
    {"click", SoundId::Click},
    {"win", SoundId::Win},
    {"fail", SoundId::Fail},
    {"door", SoundId::DoorOpening},
    {"shredder", SoundId::Shredder},
    {"swipe", SoundId::PaperSwipe},
    {"punch", SoundId::Punch},
    {"claim", SoundId::Claim},
    {"spreader", SoundId::SpreaderRemoved},
    {"music", SoundId::MenuMusic},
    {"buttonClick", SoundId::Click},
    {"doorOpen", SoundId::DoorOpening},
    {"paperSwipe", SoundId::PaperSwipe},
    {"badGuyDie", SoundId::SpreaderRemoved},
};

}  // namespace

double PcmClip::Seconds() const {
  if (sampleRate <= 0) return 0.0;
  return static_cast<double>(samples.size()) / sampleRate;
}

const char* SoundName(SoundId id) {
  for (const NameEntry& entry : kNames) {
    if (entry.id == id) return entry.name.data();
  }
  return "unknown";
}

std::optional<SoundId> SoundFromName(std::string_view name) {
  for (const NameEntry& entry : kNames) {
    if (entry.name == name) return entry.id;
  }
  return std::nullopt;
}

PcmClip Synthesize(SoundId id, int sampleRate) {
  if (sampleRate <= 0) return PcmClip{sampleRate, {}};
  const double rate = sampleRate;
  // Peaks differ by a dB or so because loudness is not peak: at the same peak a noisy sound seems
  // louder and a low thump quieter than a tone.
  switch (id) {
    case SoundId::Click:
      return Finish(RenderClick(rate), sampleRate, -6.0, 0.003, 0.01);
    case SoundId::Win:
      return Finish(RenderWin(rate), sampleRate, -6.0);
    case SoundId::Fail:
      return Finish(RenderFail(rate), sampleRate, -6.0);
    case SoundId::DoorOpening:
      return Finish(RenderDoorOpening(rate), sampleRate, -6.0);
    case SoundId::Shredder:
      return Finish(RenderShredder(rate), sampleRate, -7.5);
    case SoundId::PaperSwipe:
      return Finish(RenderPaperSwipe(rate), sampleRate, -6.5);
    case SoundId::Punch:
      return Finish(RenderPunch(rate), sampleRate, -5.0);
    case SoundId::Claim:
      return Finish(RenderClaim(rate), sampleRate, -6.0);
    case SoundId::SpreaderRemoved:
      return Finish(RenderSpreaderRemoved(rate), sampleRate, -6.0);
    case SoundId::MenuMusic:
      return FinishMusic(RenderMenuMusic(rate), sampleRate);
  }
  return PcmClip{sampleRate, {}};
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
