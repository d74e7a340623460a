// The master bus: the mixer's headroom is given back exactly while the sum is quiet, and a pile of
// sounds comes out loud but under full scale, limited on both channels alike, letting go soon after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/audio/MixBus.h"

namespace eng {
namespace {

constexpr int kRate = 44100;

double Dbfs(int sample) { return 20 * std::log10(std::abs(sample) / 32768.0); }

// Interleaved stereo: a 440 Hz sine at `left` and `right` of full scale (as the mixer's sum holds
// it, a quarter of what is meant), for `seconds`.
std::vector<int16_t> Sine(double left, double right, double seconds) {
  std::vector<int16_t> samples;
  const int frames = static_cast<int>(seconds * kRate);
  for (int i = 0; i < frames; ++i) {
    const double s = std::sin(2 * std::numbers::pi * 440 * i / kRate);
    samples.push_back(static_cast<int16_t>(std::lround(s * left * 32767)));
    samples.push_back(static_cast<int16_t>(std::lround(s * right * 32767)));
  }
  return samples;
}

std::vector<int16_t> Through(MixBus& bus, std::vector<int16_t> samples) {
  bus.Process(samples.data(), samples.size() / 2, 2);
  return samples;
}

int Peak(const std::vector<int16_t>& samples, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

TEST(MixBusTest, AChannelIsMixedAtAQuarterOfItsVolume) {
  struct Case {
    float volume;
    int mixer;
  };
  for (const Case& c : std::vector<Case>{{1, 32}, {0.5f, 16}, {0.3f, 10}, {0, 0}, {2, 32}, {-1, 0}}) {
    EXPECT_EQ(MixBus::ChannelVolume(c.volume), c.mixer) << c.volume;
  }
}

TEST(MixBusTest, TheCurveLeavesPeaksUnderTheKneeAloneAndBendsTheRestUnderTheCeiling) {
  const double knee = std::pow(10.0, MixBus::kKneeDbfs / 20);
  const double ceiling = std::pow(10.0, MixBus::kCeilingDbfs / 20);
  EXPECT_DOUBLE_EQ(MixBus::Curve(0.3), 0.3);
  EXPECT_DOUBLE_EQ(MixBus::Curve(knee), knee);
  // No corner at the knee: just past it the peak still goes through almost unchanged.
  EXPECT_NEAR(MixBus::Curve(knee + 0.01), knee + 0.01, 0.001);
  double before = knee;
  for (double peak : {0.6, 0.8, 1.0, 1.5, 2.0, 4.0, 100.0}) {
    SCOPED_TRACE(peak);
    EXPECT_GT(MixBus::Curve(peak), before);  // a louder sum never comes out quieter
    EXPECT_LE(MixBus::Curve(peak), ceiling);
    before = MixBus::Curve(peak);
  }
}

struct PileCase {
  const char* what;
  double mixed;                    // the peak of the mixer's sum, full scale 1 (a quarter of what is meant)
  double lowestDbfs, highestDbfs;  // the ceiling, -1 dBFS, may be rounded up by part of a step
};

void PrintTo(const PileCase& c, std::ostream* out) { *out << c.what; }

class MixBusPileTest : public ::testing::TestWithParam<PileCase> {};

TEST_P(MixBusPileTest, ComesOutLoudButUnderFullScale) {
  const PileCase& c = GetParam();
  MixBus bus(kRate);
  const std::vector<int16_t> out = Through(bus, Sine(c.mixed, c.mixed, 0.2));
  EXPECT_LT(Peak(out), 32767);
  EXPECT_GE(Dbfs(Peak(out)), c.lowestDbfs);
  EXPECT_LE(Dbfs(Peak(out)), c.highestDbfs);
}

INSTANTIATE_TEST_SUITE_P(Piles, MixBusPileTest,
                         ::testing::Values(PileCase{"one effect at -6 dBFS", 0.125, -6.05, -5.95},
                                           PileCase{"two in phase: full scale", 0.25, -1.6, -1.2},
                                           PileCase{"six in phase", 0.75, -1.2, -0.99},
                                           PileCase{"the mixer's sum at full scale itself", 1.0, -1.2, -0.99}));

TEST(MixBusTest, QuietSoundIsGivenBackItsHeadroomExactly) {
  MixBus bus(kRate);
  const std::vector<int16_t> in = Sine(0.1, 0.05, 0.1);
  const std::vector<int16_t> out = Through(bus, in);
  for (size_t i = 0; i < in.size(); ++i) ASSERT_EQ(out[i], in[i] * MixBus::kHeadroom) << "sample " << i;
}

TEST(MixBusTest, BothChannelsAreTurnedDownTogetherAndLetGoWithinAFewTenthsOfASecond) {
  MixBus bus(kRate);
  const std::vector<int16_t> pile = Sine(0.9, 0.05, 0.1);
  const std::vector<int16_t> limited = Through(bus, pile);
  EXPECT_LT(Peak(limited), 32767);
  // The quiet right channel is turned down as far as the loud left one, frame by frame.
  int compared = 0;
  for (size_t i = 0; i + 1 < pile.size(); i += 2) {
    if (std::abs(pile[i + 1]) < 1000) continue;
    ++compared;
    const double left = static_cast<double>(limited[i]) / pile[i];
    const double right = static_cast<double>(limited[i + 1]) / pile[i + 1];
    ASSERT_NEAR(left, right, 0.01) << "frame " << i / 2;
    ASSERT_LT(right, MixBus::kHeadroom * 0.5) << "frame " << i / 2;
  }
  EXPECT_GT(compared, 1000);

  const std::vector<int16_t> quiet = Sine(0.1, 0.1, 0.4);
  const std::vector<int16_t> after = Through(bus, quiet);
  // At first still turned down, then, well within the 0.4 s, back to the sound's own level.
  const size_t tenMs = 2 * kRate / 100;
  EXPECT_LT(Peak(after, 0, tenMs), Peak(quiet, 0, tenMs) * MixBus::kHeadroom * 0.9);
  for (size_t i = 2 * kRate / 4; i < quiet.size(); ++i) {
    ASSERT_EQ(after[i], quiet[i] * MixBus::kHeadroom) << "sample " << i;
  }
}

}  // namespace
}  // namespace eng
