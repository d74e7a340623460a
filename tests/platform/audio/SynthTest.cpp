#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"

namespace eng {

// Lets failure messages name the sound instead of printing its bytes.
void PrintTo(SoundId id, std::ostream* os) { *os << SoundName(id); }

namespace {

// Every sound but the music.
constexpr SoundId kEffects[] = {
    SoundId::Click,       SoundId::Win,      SoundId::Fail,
    SoundId::DoorOpening, SoundId::Shredder, SoundId::PaperSwipe,
    SoundId::Punch,       SoundId::Claim,    SoundId::SpreaderRemoved,
};

int MaxMagnitude(const std::vector<int16_t>& samples, size_t begin, size_t end) {
  int peak = 0;
  for (size_t i = begin; i < end; ++i)
    peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

double ZeroCrossingsPerSecond(const PcmClip& clip) {
  int crossings = 0;
  for (size_t i = 1; i < clip.samples.size(); ++i) {
    if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
  }
  return crossings / clip.Seconds();
}

double RmsDbfsOf(std::vector<int16_t> samples) {
  return RmsDbfs(PcmClip{44100, std::move(samples)});
}

// Rendering takes a moment for the music, so each clip is made once for the whole program.
const PcmClip& Clip(SoundId id) {
  static std::map<SoundId, PcmClip> clips;
  auto it = clips.find(id);
  if (it == clips.end()) it = clips.emplace(id, Synthesize(id)).first;
  return it->second;
}

// --- Levels ---------------------------------------------------------------------------------

struct LevelCase {
  std::string name;
  std::vector<int16_t> samples;
  double peakDbfs;
  double rmsDbfs;
};

std::vector<int16_t> FullScaleSine() {
  std::vector<int16_t> samples;
  for (int i = 0; i < 4410; ++i) {  // exactly 100 cycles of 1 kHz
    samples.push_back(
        static_cast<int16_t>(std::lround(32767.0 * std::sin(2.0 * std::numbers::pi * i / 44.1))));
  }
  return samples;
}

TEST(SynthLevels, PeakAndRmsMatchKnownSignals) {
  const double silent = -std::numeric_limits<double>::infinity();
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
  EXPECT_EQ(PeakDbfs(empty), silent);
  EXPECT_EQ(RmsDbfs(empty), silent);
  EXPECT_EQ(PeakDbfs(zeros), silent);
  EXPECT_EQ(RmsDbfs(zeros), silent);
}

TEST(SynthLevels, SecondsCountsSamplesAtTheClipsRate) {
  EXPECT_DOUBLE_EQ((PcmClip{8000, std::vector<int16_t>(4000)}.Seconds()), 0.5);
  EXPECT_DOUBLE_EQ((PcmClip{44100, std::vector<int16_t>(88200)}.Seconds()), 2.0);
  EXPECT_DOUBLE_EQ((PcmClip{0, std::vector<int16_t>(10)}.Seconds()), 0.0);
}

// --- Names ----------------------------------------------------------------------------------

TEST(SynthNames, EveryNameLeadsBackToItsSound) {
  for (SoundId id : kAllSoundIds) {
    SCOPED_TRACE(SoundName(id));
    EXPECT_EQ(SoundFromName(SoundName(id)), id);
  }
}

TEST(SynthNames, NamesAreTheShortLowerCaseOnes) {
  const std::pair<SoundId, std::string> cases[] = {
      {SoundId::Click, "click"},
      {SoundId::Win, "win"},
      {SoundId::Fail, "fail"},
      {SoundId::DoorOpening, "door"},
      {SoundId::Shredder, "shredder"},
      {SoundId::PaperSwipe, "swipe"},
      {SoundId::Punch, "punch"},
      {SoundId::Claim, "claim"},
      {SoundId::SpreaderRemoved, "spreader"},
      {SoundId::MenuMusic, "music"},
  };
  for (const auto& [id, name] : cases) EXPECT_EQ(SoundName(id), name);
}

TEST(SynthNames, TheAudioPlayersClipNamesAreAccepted) {
  const std::pair<std::string, SoundId> cases[] = {
      {"buttonClick", SoundId::Click},
      {"doorOpen", SoundId::DoorOpening},
      {"paperSwipe", SoundId::PaperSwipe},
      {"badGuyDie", SoundId::SpreaderRemoved},
  };
  for (const auto& [name, id] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SoundFromName(name), id);
  }
}

TEST(SynthNames, UnknownNamesGiveNothing) {
  for (const char* name : {"", "Click", "clicks", "music ", "door opening", "unknown"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SoundFromName(name), std::nullopt);
  }
}

// --- Effects --------------------------------------------------------------------------------

class SynthEffect : public testing::TestWithParam<SoundId> {};

TEST_P(SynthEffect, IsShortButNotEmpty) {
  const PcmClip& clip = Clip(GetParam());
  EXPECT_EQ(clip.sampleRate, 44100);
  EXPECT_GT(clip.Seconds(), 0.03);
  EXPECT_LT(clip.Seconds(), 0.6);
}

TEST_P(SynthEffect, PeaksNearMinusSixDbfsWithoutReachingFullScale) {
  const PcmClip& clip = Clip(GetParam());
  EXPECT_GE(PeakDbfs(clip), -9.0);
  EXPECT_LE(PeakDbfs(clip), -4.0);
  EXPECT_LT(MaxMagnitude(clip.samples, 0, clip.samples.size()), 32767);
}

TEST_P(SynthEffect, StartsAndEndsNearSilence) {
  const PcmClip& clip = Clip(GetParam());
  ASSERT_GE(clip.samples.size(), 64u);
  const size_t n = clip.samples.size();
  // About -30 dBFS, a twentieth of the peak: any jump larger than that is heard as a click.
  EXPECT_LE(MaxMagnitude(clip.samples, 0, 32), 1000);
  EXPECT_LE(MaxMagnitude(clip.samples, n - 32, n), 1000);
  EXPECT_LE(std::abs(clip.samples.front()), 50);
  EXPECT_LE(std::abs(clip.samples.back()), 50);
}

TEST_P(SynthEffect, HasSoundInItsMiddle) {
  // Soft edges must come from a ramp, not from a clip that is nearly silent throughout.
  const PcmClip& clip = Clip(GetParam());
  EXPECT_GT(RmsDbfs(clip), -30.0);
}

INSTANTIATE_TEST_SUITE_P(AllEffects, SynthEffect, testing::ValuesIn(kEffects),
                         [](const testing::TestParamInfo<SoundId>& paramInfo) {
                           return std::string(SoundName(paramInfo.param));
                         });

TEST(SynthEffects, NoTwoEffectsAreTheSameSound) {
  // Two sounds count as different when their lengths differ or their brightness (zero crossings
  // per second, which follows the dominant frequency) does.
  for (size_t a = 0; a < std::size(kEffects); ++a) {
    for (size_t b = a + 1; b < std::size(kEffects); ++b) {
      const PcmClip& first = Clip(kEffects[a]);
      const PcmClip& second = Clip(kEffects[b]);
      const double lengthRatio = first.Seconds() / second.Seconds();
      const double brightnessRatio = ZeroCrossingsPerSecond(first) / ZeroCrossingsPerSecond(second);
      const bool lengthDiffers = std::abs(std::log(lengthRatio)) > std::log(1.03);
      const bool brightnessDiffers = std::abs(std::log(brightnessRatio)) > std::log(1.15);
      EXPECT_TRUE(lengthDiffers || brightnessDiffers)
          << SoundName(kEffects[a]) << " and " << SoundName(kEffects[b]) << ": lengths "
          << first.Seconds() << " and " << second.Seconds() << " s, zero crossings "
          << ZeroCrossingsPerSecond(first) << " and " << ZeroCrossingsPerSecond(second) << " /s";
    }
  }
}

// --- Every sound ----------------------------------------------------------------------------

TEST(SynthAllSounds, SameIdGivesTheSameSamples) {
  for (SoundId id : kAllSoundIds) {
    SCOPED_TRACE(SoundName(id));
    EXPECT_EQ(Synthesize(id).samples, Clip(id).samples);
  }
}

TEST(SynthAllSounds, KeepTheirLengthAtAnotherSampleRate) {
  for (SoundId id : kAllSoundIds) {
    SCOPED_TRACE(SoundName(id));
    const PcmClip clip = Synthesize(id, 22050);
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_NEAR(clip.Seconds(), Clip(id).Seconds(), 0.001);
    EXPECT_GT(PeakDbfs(clip), -20.0);
  }
}

TEST(SynthAllSounds, NonPositiveSampleRateGivesAnEmptyClip) {
  for (int rate : {0, -44100}) {
    EXPECT_TRUE(Synthesize(SoundId::Click, rate).samples.empty());
    EXPECT_TRUE(Synthesize(SoundId::MenuMusic, rate).samples.empty());
  }
}

// --- Menu music -----------------------------------------------------------------------------

TEST(SynthMusic, IsALoopOfEightToSixteenSeconds) {
  const PcmClip& music = Clip(SoundId::MenuMusic);
  EXPECT_GE(music.Seconds(), 8.0);
  EXPECT_LE(music.Seconds(), 16.0);
}

TEST(SynthMusic, IsQuiet) {
  const PcmClip& music = Clip(SoundId::MenuMusic);
  EXPECT_GE(RmsDbfs(music), -24.0);
  EXPECT_LE(RmsDbfs(music), -16.0);
  EXPECT_LT(PeakDbfs(music), -12.0);
}

TEST(SynthMusic, LoopPointHasNoJumpAndNoGap) {
  const std::vector<int16_t>& s = Clip(SoundId::MenuMusic).samples;
  ASSERT_GT(s.size(), 44100u);
  const size_t n = s.size();
  EXPECT_LE(std::abs(s.back() - s.front()), 50);
  EXPECT_LE(MaxMagnitude(s, 0, 32), 300);
  EXPECT_LE(MaxMagnitude(s, n - 32, n), 300);

  // 100 ms straddling the loop point, as a player hears it on repeat, against every other 100 ms.
  const size_t half = 2205;
  std::vector<int16_t> seam(s.end() - half, s.end());
  seam.insert(seam.end(), s.begin(), s.begin() + half);
  std::vector<double> windows;
  for (size_t i = 0; i + 2 * half <= n; i += 2 * half) {
    windows.push_back(RmsDbfsOf({s.begin() + i, s.begin() + i + 2 * half}));
  }
  std::sort(windows.begin(), windows.end());
  const double median = windows[windows.size() / 2];
  EXPECT_NEAR(RmsDbfsOf(seam), median, 6.0);
  // Nowhere does the loop fall silent, which a tail of silence before the loop point would.
  EXPECT_GT(windows.front(), median - 12.0);
}

}  // namespace
}  // namespace eng
