// The sound of a busy round, summed as the mixer sums it: every sound at the moment it was started,
// at its channel's volume, added up and clipped at 16 bits. Tapping as fast as a quick player can
// in Prevent the spread (the human-limited player of the fairness measure: a punch with every tap,
// the spreader's pop over it, the result's jingle at the end) must never reach full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "app/autoplay/Fairness.h"
#include "platform/audio/AudioOut.h"

namespace autoplay {
namespace {

class MixdownOut : public eng::AudioOut {
 public:
  static constexpr int kRate = eng::AudioClip::kSampleRate;
  // SDL_mixer's volume steps; a stop fades out over this long.
  static constexpr int kMixMaxVolume = 128;
  static constexpr double kStopFadeSeconds = 0.03;

  void Listen(eng::World& world) {
    world_ = &world;
    world.SetAudioOut(this);
  }

  void Play(const eng::AudioClip& clip, float volume, uint64_t sourceId) override { Add(clip, volume, sourceId, false); }
  void Loop(const eng::AudioClip& clip, float volume, uint64_t sourceId) override { Add(clip, volume, sourceId, true); }
  void StopSource(uint64_t sourceId) override {
    for (Sound& sound : sounds_) {
      if (sound.source == sourceId && sound.stop < 0) sound.stop = Now();
    }
  }

  // The summed samples from the first sound on, clipped as the mixer clips.
  std::vector<int> Mix() const {
    int64_t end = 0;
    for (const Sound& sound : sounds_) {
      const int64_t length = static_cast<int64_t>(sound.clip.Samples().samples.size());
      end = std::max(end, sound.loop ? std::max(sound.stop, sound.start) : sound.start + length);
    }
    std::vector<int> mix(static_cast<size_t>(end + static_cast<int64_t>(kStopFadeSeconds * kRate)), 0);
    for (const Sound& sound : sounds_) {
      const std::vector<int16_t>& samples = sound.clip.Samples().samples;
      if (samples.empty()) continue;
      const int volume = static_cast<int>(std::lround(std::clamp(sound.volume, 0.0f, 1.0f) * kMixMaxVolume));
      for (int64_t t = sound.start, i = 0; t < static_cast<int64_t>(mix.size()); ++t, ++i) {
        if (!sound.loop && i >= static_cast<int64_t>(samples.size())) break;
        double gain = 1;
        if (sound.stop >= 0 && t >= sound.stop) {
          gain = 1 - static_cast<double>(t - sound.stop) / (kStopFadeSeconds * kRate);
          if (gain <= 0) break;
        }
        const int16_t s = samples[static_cast<size_t>(i) % samples.size()];
        mix[static_cast<size_t>(t)] += static_cast<int>(s * volume / kMixMaxVolume * gain);
      }
    }
    for (int& s : mix) s = std::clamp(s, -32768, 32767);
    return mix;
  }

  int Count(const std::string& name) const {
    return static_cast<int>(std::count_if(sounds_.begin(), sounds_.end(), [&](const Sound& s) { return s.clip.name() == name; }));
  }

 private:
  struct Sound {
    eng::AudioClip clip;
    float volume;
    uint64_t source;
    bool loop;
    int64_t start;
    int64_t stop = -1;
  };

  int64_t Now() const { return world_ ? static_cast<int64_t>(std::lround(world_->time() * kRate)) : 0; }
  void Add(const eng::AudioClip& clip, float volume, uint64_t sourceId, bool loop) {
    sounds_.push_back({clip, volume, sourceId, loop, Now()});
  }

  eng::World* world_ = nullptr;
  std::vector<Sound> sounds_;
};

struct BusyCase {
  int level;
  uint32_t seed;
};

class BusyRoundSoundTest : public ::testing::TestWithParam<BusyCase> {};

TEST_P(BusyRoundSoundTest, NoSampleOfTheSummedRoundReachesFullScale) {
  MixdownOut out;
  PracticeRound round{"PreventSpread", GetParam().level, GetParam().seed};
  round.onStart = [&out](eng::World& world) { out.Listen(world); };
  round.secondsAfterResult = 1;
  ASSERT_TRUE(PlayPracticeRound(GameScenes(), round).has_value());

  // It was busy: a punch for every tap of a hand that taps six times a second, spreaders removed,
  // and the result heard.
  EXPECT_GE(out.Count("punch"), 30);
  EXPECT_GE(out.Count("spreader"), 5);
  EXPECT_EQ(out.Count("win") + out.Count("fail"), 1);
  const std::vector<int> mix = out.Mix();
  ASSERT_FALSE(mix.empty());
  int peak = 0;
  for (int s : mix) peak = std::max(peak, std::abs(s));
  EXPECT_LT(peak, 32767) << "the loudest sample is at " << 20 * std::log10(peak / 32767.0) << " dBFS";
}

INSTANTIATE_TEST_SUITE_P(Levels, BusyRoundSoundTest, ::testing::Values(BusyCase{3, 1}, BusyCase{3, 2}, BusyCase{2, 3}));

}  // namespace
}  // namespace autoplay
