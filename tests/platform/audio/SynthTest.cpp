// The synthesiser on its own: levels, what each part of a description does to the sound, and the
// promises every rendered sound keeps (length, peak, silent edges, same samples every time, a
// seamless loop). The game's own recipes are tested with the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"

namespace eng {
namespace {

// Looks at the half-open range [begin, end) and gives 0 when it is empty, so a result of 0 does
// not prove there were samples. Widening to int lets -32768 count as 32768.
int MaxMagnitude(const std::vector<int16_t>& samples, size_t begin, size_t end) {
  int peak = 0;
  for (size_t i = begin; i < end; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

// Rounds to the nearest sample and stops at the clip's size, so the result can be used as an end
// bound. At 44100 Hz, 0.2 s is sample 8820.
size_t At(const PcmClip& clip, double seconds) {
  return std::min(clip.samples.size(), static_cast<size_t>(std::lround(seconds * clip.sampleRate)));
}

// Zero crossings per second over [from, to) seconds, halved: the frequency of a pure tone.
double HzBetween(const PcmClip& clip, double from, double to) {
  const size_t begin = At(clip, from);
  const size_t end = At(clip, to);
  int crossings = 0;
  for (size_t i = begin + 1; i < end; ++i) {
    // Zero counts as positive, so a wave that touches zero on its way through is counted once, not
    // twice.
    if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
  }
  // A tone crosses zero twice a cycle: 440 Hz over 0.8 s gives about 704 crossings, and 704 / 1.6
  // is 440.
  return crossings / (2.0 * (to - from));
}

// RMS is an average over samples, so the rate here only fills the field and does not change the
// result.
double RmsDbfsOf(std::vector<int16_t> samples) { return RmsDbfs(PcmClip{44100, std::move(samples)}); }

// Rises in 10 ms, stays at full level until the gate, then falls in 10 ms, so that pitch and level
// can be measured in the middle without the envelope getting in the way. The layer's source is
// left at its default, and the default partial sounds at the layer's own frequency.
Layer ToneLayer(Motion hz, double gateSeconds, std::vector<Partial> partials = {Partial{}}) {
  Layer layer;
  layer.gateSeconds = gateSeconds;
  layer.envelope = {0.01, 1.0, 1.0, 0.01};
  layer.frequency = hz;
  layer.partials = std::move(partials);
  return layer;
}

// Has the same edges as the tone layer, so the two differ only in what they sound. The seed alone
// decides the noise, which lets a test change the filters and keep the same input.
Layer NoiseLayer(uint32_t seed, double gateSeconds, std::vector<Filter> filters = {}) {
  Layer layer;
  layer.source = Source::Noise;
  layer.seed = seed;
  layer.gateSeconds = gateSeconds;
  layer.envelope = {0.01, 1.0, 1.0, 0.01};
  layer.filters = std::move(filters);
  return layer;
}

SoundDescription Effect(std::vector<Layer> layers, double lengthSeconds = 1.0) {
  SoundDescription sound;
  sound.name = "test";
  sound.lengthSeconds = lengthSeconds;
  sound.layers = std::move(layers);
  return sound;
}

// --- Levels ---------------------------------------------------------------------------------

struct LevelCase {
  std::string name;
  std::vector<int16_t> samples;
  double peakDbfs;
  double rmsDbfs;
};

// Whole cycles matter: a cut-off cycle would pull the RMS away from the exact 3.0103 dB below the
// peak.
std::vector<int16_t> FullScaleSine() {
  std::vector<int16_t> samples;
  for (int i = 0; i < 4410; ++i) {  // exactly 100 cycles of 1 kHz
    samples.push_back(static_cast<int16_t>(std::lround(32767.0 * std::sin(2.0 * std::numbers::pi * i / 44.1))));
  }
  return samples;
}

TEST(SynthLevels, PeakAndRmsMatchKnownSignals) {
  const double silent = -std::numeric_limits<double>::infinity();
  // Levels are relative to 32767, so 16384 is a ratio of 0.500015 and -6.0203 dB. In the last case
  // one sample of four carries all the energy: the mean square is a quarter, the RMS half of the
  // peak, and so another 6.02 dB lower.
  const LevelCase cases[] = {
      {"full-scale constant", std::vector<int16_t>(100, 32767), 0.0, 0.0},
      {"half-scale constant", std::vector<int16_t>(100, 16384), -6.0203, -6.0203},
      {"quarter-scale square", {8192, -8192, 8192, -8192}, -12.0412, -12.0412},
      {"full-scale sine", FullScaleSine(), 0.0, -3.0103},
      {"one loud sample among zeros", {0, 0, 0, -16384}, -6.0203, -12.0409},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PcmClip clip{44100, c.samples};
    EXPECT_NEAR(PeakDbfs(clip), c.peakDbfs, 0.01);
    EXPECT_NEAR(RmsDbfs(clip), c.rmsDbfs, 0.01);
  }
  const PcmClip empty{44100, {}};
  const PcmClip zeros{44100, std::vector<int16_t>(10, 0)};
  // Compared exactly, because the difference of two infinities is not a number and no tolerance
  // can be applied to it.
  EXPECT_EQ(PeakDbfs(empty), silent);
  EXPECT_EQ(RmsDbfs(empty), silent);
  EXPECT_EQ(PeakDbfs(zeros), silent);
  EXPECT_EQ(RmsDbfs(zeros), silent);
}

TEST(SynthLevels, SecondsCountsSamplesAtTheClipsRate) {
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_DOUBLE_EQ((PcmClip{8000, std::vector<int16_t>(4000)}.Seconds()), 0.5);
  EXPECT_DOUBLE_EQ((PcmClip{44100, std::vector<int16_t>(88200)}.Seconds()), 2.0);
  // A rate of zero must give zero seconds and not a division by zero.
  EXPECT_DOUBLE_EQ((PcmClip{0, std::vector<int16_t>(10)}.Seconds()), 0.0);
}

// --- What every effect promises, whatever its layers ----------------------------------------

struct EffectCase {
  const char* name;
  SoundDescription sound;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

std::vector<EffectCase> EffectCases() {
  std::vector<EffectCase> cases;
  cases.push_back({"SineTone", Effect({ToneLayer(440, 0.3)}, 0.4)});

  // No attack and no release: the layer is at full level on the first sample and on the last.
  Layer blunt = ToneLayer(Motion::Linear(300, 900, 0.25), 0.25, {{Wave::Saw, 1, 1}, {Wave::Square, 2, 0.5}});
  blunt.envelope = {0.0, 1.0, 1.0, 0.0};
  blunt.filters = {Filter::LowPass(Motion::FollowEnvelope(200, 4000))};
  cases.push_back({"BluntSawAndSquareThroughALowPass", Effect({blunt}, 0.25)});

  // Runs far past the end of the sound, which must still end at silence.
  Layer noise = NoiseLayer(7, 5.0, {Filter::HighPass(Motion::Arch(500, 3000, 0.2)), Filter::LowPass(6000)});
  noise.envelope = {0.0, 1.0, 1.0, 0.1};
  noise.flutter = {.depth = 0.5, .cutoffHz = 30, .drive = 20, .seed = 8};
  cases.push_back({"NoiseCutOffByTheEnd", Effect({noise}, 0.3)});

  Layer pulses;
  pulses.source = Source::Pulses;
  // The pulses stop at 0.3 s in a 0.45 s sound, leaving the resonator time to ring on by itself.
  pulses.gateSeconds = 0.3;
  pulses.frequency = Motion::Linear(60, 140, 0.35);
  pulses.jitter = 0.25;
  pulses.heightSpread = 0.3;
  pulses.filters = {Filter::Resonator(Motion::Linear(500, 900, 0.35), 60)};
  cases.push_back({"PulsesRingingAResonator", Effect({pulses}, 0.45)});

  Layer thump = ToneLayer(Motion::Approach(200, 50, 0.03), 0.2);
  thump.drive = 2.0;
  thump.tremolo = {.hz = 20, .sharpness = 2};
  Layer smack = NoiseLayer(3, 0.3, {Filter::LowPass(2500)});
  smack.fadeSeconds = 0.01;
  smack.envelope = {0.002, 1.0, 1.0, 0.0};
  SoundDescription quieter = Effect({thump, smack}, 0.3);
  // Sets its own peak, so the peak tests must follow the description and cannot pass with one
  // fixed level. -9 dBFS is about 0.355 of full scale, or a sample near 11600.
  quieter.peakDbfs = -9;
  cases.push_back({"DrivenThumpAndSmackAtMinusNine", quieter});

  Layer late = ToneLayer(Motion::Exponential(500, 1500, 0.05).WithWobble(7, 0.02), 0.04,
                         {{Wave::Triangle}, {Wave::Sine, 2.5, 0.3, 0.01}});
  // Starts at 0.1 s, is held for 0.04 s and released over 0.01 s, so it is over at 0.15 s and the
  // last 0.05 s of the sound is empty.
  late.startSeconds = 0.1;
  cases.push_back({"LateShortBlip", Effect({late}, 0.2)});
  return cases;
}

// Every TEST_P below runs once for each effect case, so a new kind of layer is held to all these
// promises by adding one case.
class SynthEffect : public testing::TestWithParam<EffectCase> {};

TEST_P(SynthEffect, IsAsLongAsItsDescriptionSaysAndKeepsItsName) {
  const SoundDescription& sound = GetParam().sound;
  const PcmClip clip = Synthesize(sound);
  EXPECT_EQ(clip.sampleRate, 44100);
  EXPECT_EQ(clip.name, "test");
  EXPECT_EQ(clip.samples.size(), SampleCount(sound, 44100));
  // The length is rounded to whole samples, so it may be off by half a sample at most.
  EXPECT_NEAR(clip.Seconds(), sound.lengthSeconds, 0.5 / 44100);
}

TEST_P(SynthEffect, PeaksAtItsLevelWithoutReachingFullScale) {
  const PcmClip clip = Synthesize(GetParam().sound);
  EXPECT_NEAR(PeakDbfs(clip), GetParam().sound.peakDbfs, 0.01);
  EXPECT_LT(MaxMagnitude(clip.samples, 0, clip.samples.size()), 32767);
}

TEST_P(SynthEffect, StartsAndEndsAtSilence) {
  const PcmClip clip = Synthesize(GetParam().sound);
  // Must come before the subtraction below: n - 8 is unsigned and would wrap round for a shorter
  // clip.
  ASSERT_GE(clip.samples.size(), 64u);
  const size_t n = clip.samples.size();
  // Even a layer at full level on its first and last sample is eased in and out, staying under
  // about -30 dBFS (a twentieth of the peak) for the first and last few samples.
  EXPECT_LE(MaxMagnitude(clip.samples, 0, 8), 1000);
  EXPECT_LE(MaxMagnitude(clip.samples, n - 8, n), 1000);
  // The outermost samples are held tighter than their neighbours: 50 of 32767 is about -56 dBFS.
  EXPECT_LE(std::abs(clip.samples.front()), 50);
  EXPECT_LE(std::abs(clip.samples.back()), 50);
}

TEST_P(SynthEffect, GivesTheSameSamplesEveryTimeAndKeepsItsLengthAtAnotherRate) {
  const SoundDescription& sound = GetParam().sound;
  const PcmClip clip = Synthesize(sound);
  // Compares sample by sample, so a generator whose state carried over from one call to the next
  // would show up here.
  EXPECT_EQ(Synthesize(sound).samples, clip.samples);
  const PcmClip slower = Synthesize(sound, 22050);
  EXPECT_EQ(slower.sampleRate, 22050);
  EXPECT_EQ(slower.samples.size(), SampleCount(sound, 22050));
  // The lengths are rounded separately at each rate. Half a sample at 22050 Hz is about 0.023 ms,
  // well inside the tolerance.
  EXPECT_NEAR(slower.Seconds(), clip.Seconds(), 0.001);
  EXPECT_NEAR(PeakDbfs(slower), sound.peakDbfs, 0.01);
}

// The case name becomes part of the test's name, where GoogleTest accepts no spaces; that is why
// the effect cases are named in one word.
INSTANTIATE_TEST_SUITE_P(EveryKindOfLayer, SynthEffect, testing::ValuesIn(EffectCases()),
                         [](const testing::TestParamInfo<EffectCase>& paramInfo) { return std::string(paramInfo.param.name); });

// --- What the parts of a description do -----------------------------------------------------

struct PitchCase {
  const char* name;
  Motion hz;
  std::vector<Partial> partials;
  double fromSeconds, toSeconds;  // where to listen
  double expectedHz;
};

TEST(SynthPitch, EachMotionMovesThePitchItsOwnWay) {
  const std::vector<Partial> sine = {Partial{}};
  // A moving pitch is heard through a narrow window, and the measured value is its average there.
  // Linear from 200 to 800 over 1 s, heard from 0.2 to 0.3 s, centres on 0.25 s: 200 + 600 * 0.25
  // = 350.
  const PitchCase cases[] = {
      {"held", 440, sine, 0.1, 0.9, 440},
      {"an octave partial alone", 440, {{Wave::Sine, 2, 1}}, 0.1, 0.9, 880},
      {"triangle", 440, {{Wave::Triangle}}, 0.1, 0.9, 440},
      {"saw", 440, {{Wave::Saw}}, 0.1, 0.9, 440},
      {"square", 440, {{Wave::Square}}, 0.1, 0.9, 440},
      {"a wobble averages out", Motion(440).WithWobble(6, 0.05), sine, 0.1, 0.9, 440},
      {"linear, a quarter in", Motion::Linear(200, 800, 1.0), sine, 0.2, 0.3, 350},
      {"linear, halfway", Motion::Linear(200, 800, 1.0), sine, 0.45, 0.55, 500},
      {"linear, after its time", Motion::Linear(200, 800, 0.5), sine, 0.6, 0.9, 800},
      // Equal ratios: halfway from 200 to 800 is 400, not 500.
      {"exponential, halfway", Motion::Exponential(200, 800, 1.0), sine, 0.45, 0.55, 400},
      {"approach, settled", Motion::Approach(1000, 250, 0.02), sine, 0.3, 0.9, 250},
      // 250 + 750 * (0.5 / 0.05) * (1 - e^-0.1): still near where it began.
      {"approach, at first", Motion::Approach(1000, 250, 0.5), sine, 0.0, 0.05, 963.7},
      {"arch, at its top", Motion::Arch(300, 900, 1.0), sine, 0.45, 0.55, 900},
      {"arch, back down", Motion::Arch(300, 900, 0.4), sine, 0.6, 0.9, 300},
  };
  for (const PitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PcmClip clip = Synthesize(Effect({ToneLayer(c.hz, 1.0, c.partials)}, 1.0));
    // The 3 % leaves room for counting whole crossings: in a 0.1 s window one crossing is worth 5
    // Hz, while 500 Hz is allowed to be 15 Hz off.
    EXPECT_NEAR(HzBetween(clip, c.fromSeconds, c.toSeconds), c.expectedHz, 0.03 * c.expectedHz);
  }
}

TEST(SynthPitch, AReleaseFallLowersThePitchOnlyInTheRelease) {
  Layer motor = ToneLayer(Motion(400).WithReleaseFall(0.5), 0.5);
  // Replaces the helper's 10 ms release, so the fall can be measured: it runs from the gate at 0.5
  // s to 0.9 s, and 0.7 s is its middle.
  motor.envelope.releaseSeconds = 0.4;
  const PcmClip clip = Synthesize(Effect({motor}, 1.0));
  EXPECT_NEAR(HzBetween(clip, 0.1, 0.45), 400, 8);
  // Halfway through the release it has fallen by a quarter.
  EXPECT_NEAR(HzBetween(clip, 0.65, 0.75), 300, 15);
}

TEST(SynthFilters, LowPassDarkensHighPassBrightensAndAResonatorRingsAtItsCentre) {
  // Noise has no pitch of its own, so its crossing rate serves as a measure of brightness. All the
  // noises share seed 5, so only the filters can make a difference.
  const double white = HzBetween(Synthesize(Effect({NoiseLayer(5, 1.0)})), 0.1, 0.9);
  const double dark = HzBetween(Synthesize(Effect({NoiseLayer(5, 1.0, {Filter::LowPass(300)})})), 0.1, 0.9);
  const double darker =
      HzBetween(Synthesize(Effect({NoiseLayer(5, 1.0, {Filter::LowPass(300), Filter::LowPass(300)})})), 0.1, 0.9);
  const double bright = HzBetween(Synthesize(Effect({NoiseLayer(5, 1.0, {Filter::HighPass(8000)})})), 0.1, 0.9);
  EXPECT_LT(darker, dark);
  EXPECT_LT(dark, 0.5 * white);
  EXPECT_GT(bright, white);

  Layer struck;
  struck.source = Source::Pulses;
  struck.gateSeconds = 1.0;
  // Forty pulses a second leave 25 ms between them, 25 cycles at 1000 Hz. The crossings therefore
  // come from the ringing and not from the rate of the strikes.
  struck.frequency = 40;
  struck.filters = {Filter::Resonator(1000, 40)};
  EXPECT_NEAR(HzBetween(Synthesize(Effect({struck})), 0.1, 0.9), 1000, 50);
}

TEST(SynthLayers, ALayerSoundsFromItsStartUntilItsReleaseEnds) {
  Layer note = ToneLayer(440, 0.1);
  note.startSeconds = 0.2;
  // The note lasts from 0.2 s to 0.2 + 0.1 + 0.05 = 0.35 s. Outside that the samples must be
  // exactly zero, not merely quiet.
  note.envelope = {0.01, 1.0, 1.0, 0.05};
  const PcmClip clip = Synthesize(Effect({note}, 0.5));
  EXPECT_EQ(MaxMagnitude(clip.samples, 0, At(clip, 0.2)), 0);
  EXPECT_GT(MaxMagnitude(clip.samples, At(clip, 0.22), At(clip, 0.3)), 10000);
  // Skips one sample past the computed end, so rounding at the boundary cannot fail the test.
  EXPECT_EQ(MaxMagnitude(clip.samples, At(clip, 0.35) + 1, clip.samples.size()), 0);
}

TEST(SynthLayers, AFadeAndAPartialsFadeDieAwayOverTheirTimeConstant) {
  Layer struck = ToneLayer(440, 1.0);
  struck.fadeSeconds = 0.1;
  const PcmClip clip = Synthesize(Effect({struck}, 1.0));
  // Three time constants on, the level is down by e^3, about 26 dB.
  const double early = RmsDbfsOf({clip.samples.begin() + At(clip, 0.05), clip.samples.begin() + At(clip, 0.1)});
  // Both windows are 0.05 s wide and 0.3 s apart, so the fade within each window, and the scaling
  // of the whole clip, cancel out in the difference.
  const double later = RmsDbfsOf({clip.samples.begin() + At(clip, 0.35), clip.samples.begin() + At(clip, 0.4)});
  EXPECT_NEAR(early - later, 20 * std::log10(std::exp(3.0)), 1.0);

  // A fading octave over a steady fundamental: bright at first, a pure fundamental later.
  const PcmClip bell = Synthesize(Effect({ToneLayer(300, 1.0, {{Wave::Sine}, {Wave::Sine, 2, 1, 0.02}})}, 1.0));
  // Equal parts of 300 and 600 Hz cross at first like the octave. 12 ms is so short that one
  // crossing is worth about 42 Hz, hence a lower bound and no exact value. By 0.5 s the octave has
  // faded for 25 time constants.
  EXPECT_GT(HzBetween(bell, 0.0, 0.012), 500);
  EXPECT_NEAR(HzBetween(bell, 0.5, 0.9), 300, 9);
}

TEST(SynthEnvelope, RisesFromAndFallsToExactlyZeroWithoutAJumpAtTheGate) {
  const Envelope envelopes[] = {
      {0.005, 0.1, 1.0, 0.05},
      {0.003, 0.012, 0.0, 0.02},
      {0.08, 0.6, 0.7, 0.06},
      {0.2, 0.1, 0.5, 0.1},  // released before its attack is over
  };
  for (const Envelope& e : envelopes) {
    const double gate = 0.1;
    // The attack times all differ, so one of them is enough to tell which envelope failed.
    SCOPED_TRACE(e.attackSeconds);
    EXPECT_EQ(e.Level(0.0, gate), 0.0);
    // Asks just past the end, so a rounding error in the sum cannot land the time a hair inside
    // the release.
    EXPECT_NEAR(e.Level(e.LengthSeconds(gate) + 1e-9, gate), 0.0, 1e-12);
    EXPECT_EQ(e.Level(-0.01, gate), 0.0);
    // The two moments are 0.2 microseconds apart. Falling from full level over 0.02 s, the level
    // would move by about 1e-5 in that time, so a gap over 1e-4 is a jump.
    EXPECT_NEAR(e.Level(gate - 1e-7, gate), e.Level(gate + 1e-7, gate), 1e-4);
    EXPECT_GT(e.Level(gate, gate), 0.0);
  }
}

// --- Levels of a whole sound ------------------------------------------------------------------

TEST(SynthLevelsOfASound, LoudnessSetsTheRmsButThePeakStaysAStrictCeiling) {
  SoundDescription steady = Effect({ToneLayer(440, 1.0)});
  steady.peakDbfs = -12.5;
  // A sine's peak is about 3 dB above its RMS, so at -20 dB RMS it peaks near -17, below the
  // ceiling of -12.5, and the loudness target can be met in full.
  steady.loudnessDbfs = -20.0;
  const PcmClip tone = Synthesize(steady);
  EXPECT_NEAR(RmsDbfs(tone), -20.0, 0.2);
  EXPECT_LT(PeakDbfs(tone), -12.5);

  // Sparse clicks have a high crest: at -20 dB RMS their peaks would pass the ceiling.
  Layer ticks;
  ticks.source = Source::Pulses;
  ticks.gateSeconds = 1.0;
  ticks.frequency = 5;
  ticks.filters = {Filter::Resonator(2000, 400)};
  SoundDescription sparse = Effect({ticks});
  sparse.peakDbfs = -12.5;
  sparse.loudnessDbfs = -20.0;
  const PcmClip clicks = Synthesize(sparse);
  EXPECT_NEAR(PeakDbfs(clicks), -12.5, 0.01);
  // The ceiling wins over the loudness: the peak sits on it and the RMS stays more than 4 dB short
  // of its target.
  EXPECT_LT(RmsDbfs(clicks), -24.0);
}

TEST(SynthLevelsOfASound, TheLimiterHoldsPeaksToItsCrestFactor) {
  // A quiet tone with one loud burst in it, too short to move the RMS by itself.
  Layer bed = ToneLayer(220, 2.0);
  bed.level = 0.1;
  Layer burst = NoiseLayer(9, 0.003);
  burst.envelope = {0.0, 1.0, 1.0, 0.0};
  burst.startSeconds = 1.0;
  // A crest of 0 leaves the limiter off and shows that the burst really sticks out. With 2.2 the
  // peak may be 2.2 times the RMS, about 6.8 dB, plus the 1 dB allowed below.
  for (double crest : {0.0, 2.2}) {
    SCOPED_TRACE(crest);
    SoundDescription sound = Effect({bed, burst}, 2.0);
    sound.limiter.crest = crest;
    const PcmClip clip = Synthesize(sound);
    const double crestDb = PeakDbfs(clip) - RmsDbfs(clip);
    if (crest == 0.0) {
      EXPECT_GT(crestDb, 15.0);
    } else {
      // The threshold is set from the RMS before limiting, and limiting lowers the RMS a little.
      EXPECT_LE(crestDb, 20 * std::log10(crest) + 1.0);
    }
  }
}

// --- Loops ------------------------------------------------------------------------------------

TEST(SynthLoop, WhatRunsPastTheEndGoesOnFromTheStartAndNothingIsFaded) {
  Layer late = ToneLayer(440, 0.4);
  // Runs from 0.8 s to 0.8 + 0.4 + 0.01 = 1.21 s in a sound of 1 s. In the loop the last 0.21 s
  // lands at the start, so it is loud up to there and empty from 0.22 to 0.8 s.
  late.startSeconds = 0.8;
  SoundDescription effect = Effect({late}, 1.0);
  SoundDescription loop = effect;
  loop.loop = true;
  const PcmClip cut = Synthesize(effect);
  const PcmClip wrapped = Synthesize(loop);
  EXPECT_EQ(MaxMagnitude(cut.samples, 0, At(cut, 0.8)), 0);
  EXPECT_GT(MaxMagnitude(wrapped.samples, At(wrapped, 0.05), At(wrapped, 0.15)), 10000);
  EXPECT_EQ(MaxMagnitude(wrapped.samples, At(wrapped, 0.22), At(wrapped, 0.8)), 0);
  // The effect is faded at its end; the loop goes on at full level through its loop point.
  EXPECT_LE(std::abs(cut.samples.back()), 50);
  // One cycle of 440 Hz is about 100 samples, so this window covers a full swing and cannot miss
  // the peak by falling on a crossing.
  EXPECT_GT(MaxMagnitude(wrapped.samples, wrapped.samples.size() - 100, wrapped.samples.size()), 10000);
}

TEST(SynthLoop, PlayedOnRepeatItsLoopPointIsLikeAnyOtherMoment) {
  // The same loud burst over a quiet bed of whole cycles, once across the loop point and once
  // half a loop away: on repeat they are the same music heard from another moment, so one must be
  // the other turned half way round, limiter and all.
  const auto withBurstAt = [](double startSeconds) {
    Layer bed = ToneLayer(220, 2.0);
    // No attack or release, so the bed is equally loud everywhere. Half a loop holds 110 whole
    // cycles of 220 Hz, so turning the loop by half leaves the bed unchanged.
    bed.envelope = {0.0, 1.0, 1.0, 0.0};
    bed.level = 0.1;
    Layer burst = NoiseLayer(4, 0.02);
    burst.startSeconds = startSeconds;
    burst.envelope = {0.002, 1.0, 1.0, 0.002};
    SoundDescription loop = Effect({bed, burst}, 1.0);
    loop.loop = true;
    loop.limiter.crest = 2.0;
    return Synthesize(loop).samples;
  };
  const std::vector<int16_t> middle = withBurstAt(0.49);
  std::vector<int16_t> acrossTheLoopPoint = withBurstAt(0.99);
  ASSERT_EQ(middle.size(), 44100u);
  // Moves the second half to the front: what began at 0.99 s now begins at 0.49 s, in line with
  // the other clip.
  std::rotate(acrossTheLoopPoint.begin(), acrossTheLoopPoint.begin() + 22050, acrossTheLoopPoint.end());
  int largestDifference = 0;
  for (size_t i = 0; i < middle.size(); ++i) {
    largestDifference = std::max(largestDifference, std::abs(middle[i] - acrossTheLoopPoint[i]));
  }
  // Allows only rounding: two steps of a 16-bit sample.
  EXPECT_LE(largestDifference, 2);
  // The burst spans 0.49 to 0.51 s, samples 21609 to 22491. Without this check two clips that had
  // both lost it would also compare as equal.
  EXPECT_GT(MaxMagnitude(middle, 21609, 22491), 10000);
}

// --- Edges of the input -------------------------------------------------------------------------

TEST(SynthEdges, NoRateNoLengthOrNoLayersGiveNothingOrSilenceNeverGarbage) {
  const SoundDescription tone = Effect({ToneLayer(440, 0.2)}, 0.3);
  for (int rate : {0, -44100}) {
    SCOPED_TRACE(rate);
    EXPECT_TRUE(Synthesize(tone, rate).samples.empty());
    EXPECT_EQ(SampleCount(tone, rate), 0u);
  }
  EXPECT_TRUE(Synthesize(Effect({ToneLayer(440, 0.2)}, 0.0)).samples.empty());
  EXPECT_TRUE(Synthesize(Effect({ToneLayer(440, 0.2)}, -1.0)).samples.empty());

  // With no layers the peak is zero, so there is nothing to scale up to the wanted level; the
  // length must still be right.
  const PcmClip silent = Synthesize(Effect({}, 0.25));
  EXPECT_EQ(silent.samples.size(), SampleCount(Effect({}, 0.25), 44100));
  EXPECT_EQ(MaxMagnitude(silent.samples, 0, silent.samples.size()), 0);
  SoundDescription silentLoop = Effect({}, 0.25);
  silentLoop.loop = true;
  // Loudness and limiter both work from the RMS, which is zero here, and the result must still be
  // silence.
  silentLoop.loudnessDbfs = -20;
  silentLoop.limiter.crest = 2;
  EXPECT_EQ(PeakDbfs(Synthesize(silentLoop)), -std::numeric_limits<double>::infinity());
}

TEST(SynthNoise, TheSameSeedGivesTheSameNoiseAndItStaysInRange) {
  EXPECT_EQ(Synthesize(Effect({NoiseLayer(11, 0.2)})).samples, Synthesize(Effect({NoiseLayer(11, 0.2)})).samples);
  EXPECT_NE(Synthesize(Effect({NoiseLayer(11, 0.2)})).samples, Synthesize(Effect({NoiseLayer(12, 0.2)})).samples);

  // Seed 0 is worth its own case, since some kinds of generator never leave a zero state.
  for (uint32_t seed : {0u, 1u, 0xC0175u}) {
    SCOPED_TRACE(seed);
    SynthNoise noise(seed);
    // Low and high start at the wrong ends, so the first value replaces both.
    double sum = 0, low = 1, high = -1;
    for (int i = 0; i < 20000; ++i) {
      const double x = noise.Next();
      sum += x;
      low = std::min(low, x);
      high = std::max(high, x);
      const double r = noise.Range(3000, 6000);
      // ASSERT ends the test at the first bad value instead of reporting thousands of them.
      ASSERT_GE(r, 3000);
      ASSERT_LE(r, 6000);
    }
    EXPECT_GE(low, -1.0);
    EXPECT_LE(high, 1.0);
    EXPECT_LT(low, -0.99);
    EXPECT_GT(high, 0.99);
    // The mean of 20000 evenly spread values strays by about 0.004, so 0.03 trips only on a real
    // bias.
    EXPECT_NEAR(sum / 20000, 0.0, 0.03);
  }
}

}  // namespace
}  // namespace eng
