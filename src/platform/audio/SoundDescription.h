#pragma once
// A sound as data, for the synthesiser (Synth.h): layers of tones (sums of partials), noise or pulse
// trains, each with an envelope, a pitch or cutoff that may move, filters, and a few shapers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Attack (a smooth rise), decay towards the sustain level, and a release that reaches exactly zero,
// so a note's end is known to the sample.
struct Envelope {
  double attackSeconds = 0.005;
  double decaySeconds = 0.1;  // time constant of the fall towards sustainLevel
  double sustainLevel = 1.0;
  double releaseSeconds = 0.05;

  // Level at t seconds after the note began, the key having been held for gateSeconds.
  double Level(double t, double gateSeconds) const;
  double LengthSeconds(double gateSeconds) const { return gateSeconds + releaseSeconds; }
};

// How a value (a frequency, a cutoff) moves over t, the seconds since its layer began.
struct Motion {
  enum class Shape {
    Hold,          // from, always
    Approach,      // from, nearing `to` with time constant `seconds`
    Linear,        // from to `to` in a straight line over `seconds`, then holds
    Exponential,   // the same by equal ratios, which a pitch glide needs to sound even (both > 0)
    Arch,          // from out to `to` and back along half a sine over `seconds`, then holds at from
    FollowEnvelope,  // from at silence to `to` at the envelope's full level
  };

  Motion() = default;
  // Implicit, so a value that holds still reads as a plain number.
  Motion(double value) : from(value), to(value) {}
  static Motion Approach(double from, double to, double seconds);
  static Motion Linear(double from, double to, double seconds);
  static Motion Exponential(double from, double to, double seconds);
  static Motion Arch(double from, double to, double seconds);
  static Motion FollowEnvelope(double from, double to);

  // A vibrato: times 1 + depth * sin(2 pi hz t), easing in over rampSeconds after delaySeconds.
  Motion WithWobble(double hz, double depth, double delaySeconds = 0, double rampSeconds = 0) const;
  // Falls by this fraction across the note's release, as a motor does when it is switched off.
  Motion WithReleaseFall(double fraction) const;

  // Whether the value ever changes; a held value costs nothing per sample.
  bool Moves() const;

  Shape shape = Shape::Hold;
  double from = 0;
  double to = 0;
  double seconds = 1;
  double wobbleHz = 0;
  double wobbleDepth = 0;
  double wobbleDelaySeconds = 0;
  double wobbleRampSeconds = 0;
  double releaseFall = 0;
};

enum class Wave { Sine, Triangle, Saw, Square };

// One partial of a tone, at `ratio` times the tone's frequency. Saw and square are band-limited.
struct Partial {
  Wave wave = Wave::Sine;
  double ratio = 1;
  double level = 1;
  double fadeSeconds = 0;  // > 0: dies away on its own with this time constant, as overtones do
};

// One-pole low- and high-pass filters and a two-pole resonance that rings at its centre when struck.
struct Filter {
  enum class Kind { LowPass, HighPass, Resonator };

  static Filter LowPass(Motion cutoffHz) { return {Kind::LowPass, cutoffHz}; }
  static Filter HighPass(Motion cutoffHz) { return {Kind::HighPass, cutoffHz}; }
  static Filter Resonator(Motion centreHz, double bandwidthHz) { return {Kind::Resonator, centreHz, bandwidthHz}; }

  Kind kind = Kind::LowPass;
  Motion hz = 1000.0;  // the cutoff, or the resonator's centre
  double bandwidthHz = 100;
};

// A random swell of a layer's level: times (1 - depth) + depth * tanh(drive * low-passed noise).
struct Flutter {
  double depth = 0;
  double cutoffHz = 10;
  double drive = 1;
  uint32_t seed = 1;
};

// A regular swell: times ((1 + sin(2 pi hz t)) / 2) ^ sharpness; a higher sharpness narrows each
// swell into a pulse.
struct Tremolo {
  double hz = 0;
  double sharpness = 1;
};

enum class Source {
  Tone,    // the sum of the partials
  Noise,   // white noise from the seed
  Pulses,  // single-sample pulses at `frequency` per second
};

struct Layer {
  Source source = Source::Tone;
  double startSeconds = 0;  // from the sound's start, never before it
  double gateSeconds = 0.1;  // held this long, then silent after the envelope's release
  Envelope envelope;
  double level = 1;
  double fadeSeconds = 0;   // > 0: the whole layer also dies away with this time constant
  Motion frequency = 440.0;  // Tone: the frequency of ratio 1; Pulses: pulses per second
  std::vector<Partial> partials = std::vector<Partial>(1);  // one sine at the frequency
  uint32_t seed = 1;         // Noise and Pulses
  double jitter = 0;         // Pulses: each period is uneven by up to this fraction
  double heightSpread = 0;   // Pulses: heights vary at random from 1 down to 1 - 2 * heightSpread
  std::vector<Filter> filters;  // applied in order
  double drive = 0;          // > 0: tanh(drive * x) after the filters, a soft clip that thickens
  Flutter flutter;
  Tremolo tremolo;
};

// A sound as data. Layers are mixed, then (a loop) limited, (an effect) faded at both edges, and
// scaled: to peakDbfs, or, when loudnessDbfs is set, to that RMS level but never past peakDbfs.
struct SoundDescription {
  // A look-ahead limiter that holds every peak to `crest` times the mix's RMS, pulling the gain
  // down smoothly just before it and letting it recover after. Off when crest is 0.
  struct Limiter {
    double crest = 0;
    double attackSeconds = 0.002;
    double releaseSeconds = 0.08;
  };

  std::string name;
  double lengthSeconds = 0.5;
  bool loop = false;
  std::vector<Layer> layers;
  double peakDbfs = -6;
  std::optional<double> loudnessDbfs;
  Limiter limiter;
  double fadeInSeconds = 0.004;  // effects only
  double fadeOutSeconds = 0.012;
};

}  // namespace eng
