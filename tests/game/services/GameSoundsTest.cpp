// The game's ten sounds: their names, one shared clip each, and what each recipe must sound like
// (short effects near -6 dBFS without clicks, all different; a quiet, seamless music loop).
#include "services/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

void PrintTo(GameSound sound, std::ostream* os) { *os << GameSounds::Name(sound); }

namespace {

// Every sound but the music.
constexpr GameSound kEffects[] = {
    GameSound::Click,      GameSound::Win,   GameSound::Fail,  GameSound::DoorOpening,     GameSound::Shredder,
    GameSound::PaperSwipe, GameSound::Punch, GameSound::Claim, GameSound::SpreaderRemoved,
};

int MaxMagnitude(const std::vector<int16_t>& samples, size_t begin, size_t end) {
  int peak = 0;
  for (size_t i = begin; i < end; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

double ZeroCrossingsPerSecond(const eng::PcmClip& clip) {
  int crossings = 0;
  for (size_t i = 1; i < clip.samples.size(); ++i) {
    if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
  }
  return crossings / clip.Seconds();
}

double RmsDbfsOf(std::vector<int16_t> samples) { return eng::RmsDbfs(eng::PcmClip{44100, std::move(samples)}); }

// The shared clip's samples: each sound is rendered once for the whole program, as in the game.
const eng::PcmClip& Rendered(GameSound sound) { return GameSounds::Clip(sound).Samples(); }

// --- Names and clips ------------------------------------------------------------------------

TEST(GameSoundNames, AreTheShortLowerCaseOnesAndLeadBackToTheirSound) {
  const std::pair<GameSound, std::string> cases[] = {
      {GameSound::Click, "click"},   {GameSound::Win, "win"},          {GameSound::Fail, "fail"},
      {GameSound::DoorOpening, "door"}, {GameSound::Shredder, "shredder"}, {GameSound::PaperSwipe, "swipe"},
      {GameSound::Punch, "punch"},   {GameSound::Claim, "claim"},      {GameSound::SpreaderRemoved, "spreader"},
      {GameSound::MenuMusic, "music"},
  };
  ASSERT_EQ(std::size(cases), GameSounds::kAll.size());
  for (const auto& [sound, name] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(GameSounds::Name(sound), name);
    EXPECT_EQ(GameSounds::FromName(name), sound);
    EXPECT_EQ(GameSounds::Clip(sound).name(), name);
  }
}

TEST(GameSoundNames, TheAudioPlayersClipNamesAreAccepted) {
  const std::pair<std::string, GameSound> cases[] = {
      {"buttonClick", GameSound::Click},
      {"doorOpen", GameSound::DoorOpening},
      {"paperSwipe", GameSound::PaperSwipe},
      {"badGuyDie", GameSound::SpreaderRemoved},
  };
  for (const auto& [name, sound] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(GameSounds::FromName(name), sound);
  }
}

TEST(GameSoundNames, UnknownNamesGiveNothing) {
  for (const char* name : {"", "Click", "clicks", "music ", "door opening", "unknown"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(GameSounds::FromName(name), std::nullopt);
  }
}

TEST(GameSoundClips, EachSoundHasOneSharedClipOfItsRecipe) {
  for (GameSound sound : GameSounds::kAll) {
    SCOPED_TRACE(GameSounds::Name(sound));
    const eng::AudioClip& clip = GameSounds::Clip(sound);
    EXPECT_EQ(&GameSounds::Clip(sound), &clip);
    EXPECT_EQ(clip.Seconds(), clip.Samples().Seconds());
    for (GameSound other : GameSounds::kAll) {
      if (other != sound) {
        EXPECT_FALSE(GameSounds::Clip(other) == clip);
      }
    }
  }
  // The music is the only loop.
  for (GameSound sound : GameSounds::kAll) EXPECT_EQ(GameSounds::Recipe(sound).loop, sound == GameSound::MenuMusic);
}

// --- Effects --------------------------------------------------------------------------------

class GameSoundEffect : public testing::TestWithParam<GameSound> {};

TEST_P(GameSoundEffect, IsShortButNotEmpty) {
  const eng::PcmClip& clip = Rendered(GetParam());
  EXPECT_EQ(clip.sampleRate, 44100);
  EXPECT_GT(clip.Seconds(), 0.03);
  EXPECT_LT(clip.Seconds(), 0.6);
}

TEST_P(GameSoundEffect, PeaksNearMinusSixDbfsWithoutReachingFullScale) {
  const eng::PcmClip& clip = Rendered(GetParam());
  EXPECT_GE(eng::PeakDbfs(clip), -9.0);
  EXPECT_LE(eng::PeakDbfs(clip), -4.0);
  EXPECT_LT(MaxMagnitude(clip.samples, 0, clip.samples.size()), 32767);
}

TEST_P(GameSoundEffect, StartsAndEndsNearSilence) {
  const eng::PcmClip& clip = Rendered(GetParam());
  ASSERT_GE(clip.samples.size(), 64u);
  const size_t n = clip.samples.size();
  // About -30 dBFS, a twentieth of the peak: any jump larger than that is heard as a click.
  EXPECT_LE(MaxMagnitude(clip.samples, 0, 32), 1000);
  EXPECT_LE(MaxMagnitude(clip.samples, n - 32, n), 1000);
  EXPECT_LE(std::abs(clip.samples.front()), 50);
  EXPECT_LE(std::abs(clip.samples.back()), 50);
}

TEST_P(GameSoundEffect, HasSoundInItsMiddle) {
  // Soft edges must come from a ramp, not from a clip that is nearly silent throughout.
  EXPECT_GT(eng::RmsDbfs(Rendered(GetParam())), -30.0);
}

INSTANTIATE_TEST_SUITE_P(AllEffects, GameSoundEffect, testing::ValuesIn(kEffects),
                         [](const testing::TestParamInfo<GameSound>& paramInfo) {
                           return std::string(GameSounds::Name(paramInfo.param));
                         });

TEST(GameSoundEffects, NoTwoEffectsAreTheSameSound) {
  // Two sounds count as different when their lengths differ or their brightness (zero crossings
  // per second, which follows the dominant frequency) does.
  for (size_t a = 0; a < std::size(kEffects); ++a) {
    for (size_t b = a + 1; b < std::size(kEffects); ++b) {
      const eng::PcmClip& first = Rendered(kEffects[a]);
      const eng::PcmClip& second = Rendered(kEffects[b]);
      const double lengthRatio = first.Seconds() / second.Seconds();
      const double brightnessRatio = ZeroCrossingsPerSecond(first) / ZeroCrossingsPerSecond(second);
      const bool lengthDiffers = std::abs(std::log(lengthRatio)) > std::log(1.03);
      const bool brightnessDiffers = std::abs(std::log(brightnessRatio)) > std::log(1.15);
      EXPECT_TRUE(lengthDiffers || brightnessDiffers)
          << GameSounds::Name(kEffects[a]) << " and " << GameSounds::Name(kEffects[b]) << ": lengths "
          << first.Seconds() << " and " << second.Seconds() << " s, zero crossings " << ZeroCrossingsPerSecond(first)
          << " and " << ZeroCrossingsPerSecond(second) << " /s";
    }
  }
}

// --- Every sound ----------------------------------------------------------------------------

TEST(GameSoundRecipes, GiveTheSameSamplesEveryTime) {
  for (GameSound sound : GameSounds::kAll) {
    SCOPED_TRACE(GameSounds::Name(sound));
    EXPECT_EQ(eng::Synthesize(GameSounds::Recipe(sound)).samples, Rendered(sound).samples);
  }
}

TEST(GameSoundRecipes, KeepTheirLengthAndLevelAtAnotherSampleRate) {
  for (GameSound sound : GameSounds::kAll) {
    SCOPED_TRACE(GameSounds::Name(sound));
    const eng::PcmClip clip = eng::Synthesize(GameSounds::Recipe(sound), 22050);
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_NEAR(clip.Seconds(), Rendered(sound).Seconds(), 0.001);
    EXPECT_GT(eng::PeakDbfs(clip), -20.0);
  }
}

// --- Menu music -----------------------------------------------------------------------------

TEST(GameSoundMusic, IsALoopOfEightToSixteenSeconds) {
  const eng::PcmClip& music = Rendered(GameSound::MenuMusic);
  EXPECT_GE(music.Seconds(), 8.0);
  EXPECT_LE(music.Seconds(), 16.0);
}

TEST(GameSoundMusic, IsQuiet) {
  const eng::PcmClip& music = Rendered(GameSound::MenuMusic);
  EXPECT_GE(eng::RmsDbfs(music), -24.0);
  EXPECT_LE(eng::RmsDbfs(music), -16.0);
  EXPECT_LT(eng::PeakDbfs(music), -12.0);
}

TEST(GameSoundMusic, LoopPointHasNoJumpAndNoGap) {
  const std::vector<int16_t>& s = Rendered(GameSound::MenuMusic).samples;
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
  for (size_t i = 0; i + 2 * half <= n; i += 2 * half) windows.push_back(RmsDbfsOf({s.begin() + i, s.begin() + i + 2 * half}));
  std::sort(windows.begin(), windows.end());
  const double median = windows[windows.size() / 2];
  EXPECT_NEAR(RmsDbfsOf(seam), median, 6.0);
  // Nowhere does the loop fall silent, which a tail of silence before the loop point would.
  EXPECT_GT(windows.front(), median - 12.0);
}

}  // namespace
