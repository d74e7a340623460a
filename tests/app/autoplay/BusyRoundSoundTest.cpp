// The sound of a busy round, summed as the mixer sums it: every sound at the moment it was started,
// at its channel's volume with the mixer's headroom, added up and clipped at 16 bits, then through
// the master bus (MixBus.h). Tapping quickly in Prevent the spread (the human-limited player of the
// fairness measure at six taps a second, and hands at eight and ten: a punch with every tap, the
// spreader's pop over it, the result's jingle at the end) must never reach full scale; summed as the
// mixer did before it had a bus (no headroom, no limiter), the rounds at eight and ten a second do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "app/autoplay/Fairness.h"
#include "platform/audio/AudioOut.h"
#include "platform/audio/MixBus.h"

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

  // The summed samples from the first sound on, clipped as the mixer clips at each addition, then
  // through the bus; without it, as the mixer summed them at full volume with nothing after.
  std::vector<int> Mix(bool throughBus) const {
    int64_t end = 0;
    for (const Sound& sound : sounds_) {
      const int64_t length = static_cast<int64_t>(sound.clip.Samples().samples.size());
      end = std::max(end, sound.loop ? std::max(sound.stop, sound.start) : sound.start + length);
    }
    std::vector<int> mix(static_cast<size_t>(end + static_cast<int64_t>(kStopFadeSeconds * kRate)), 0);
    for (const Sound& sound : sounds_) {
      const std::vector<int16_t>& samples = sound.clip.Samples().samples;
      if (samples.empty()) continue;
      const int volume = throughBus ? eng::MixBus::ChannelVolume(sound.volume)
                                    : static_cast<int>(std::lround(std::clamp(sound.volume, 0.0f, 1.0f) * kMixMaxVolume));
      for (int64_t t = sound.start, i = 0; t < static_cast<int64_t>(mix.size()); ++t, ++i) {
        if (!sound.loop && i >= static_cast<int64_t>(samples.size())) break;
        double gain = 1;
        if (sound.stop >= 0 && t >= sound.stop) {
          gain = 1 - static_cast<double>(t - sound.stop) / (kStopFadeSeconds * kRate);
          if (gain <= 0) break;
        }
        const int16_t s = samples[static_cast<size_t>(i) % samples.size()];
        int& at = mix[static_cast<size_t>(t)];
        at = std::clamp(at + static_cast<int>(s * volume / kMixMaxVolume * gain), -32768, 32767);
      }
    }
    if (throughBus) {
      std::vector<int16_t> bus(mix.begin(), mix.end());
      eng::MixBus(kRate).Process(bus.data(), bus.size(), 1);
      mix.assign(bus.begin(), bus.end());
    }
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

int Peak(const std::vector<int>& mix) {
  int peak = 0;
  for (int s : mix) peak = std::max(peak, std::abs(s));
  return peak;
}

struct BusyCase {
  int level;
  uint32_t seed;
  double tapsPerSecond;
  int punches;             // at least: a quicker hand clears the crowd sooner
  bool clippedWithoutBus;  // so busy that the mixer's old plain sum reached full scale
};

void PrintTo(const BusyCase& c, std::ostream* out) {
  *out << "level " << c.level << ", seed " << c.seed << ", " << c.tapsPerSecond << " taps a second";
}

class BusyRoundSoundTest : public ::testing::TestWithParam<BusyCase> {};

TEST_P(BusyRoundSoundTest, NoSampleOfTheSummedRoundReachesFullScale) {
  const BusyCase& c = GetParam();
  MixdownOut out;
  PracticeRound round{"PreventSpread", c.level, c.seed, {.tapsPerSecond = c.tapsPerSecond}};
  round.onStart = [&out](eng::World& world) { out.Listen(world); };
  round.secondsAfterResult = 1;
  ASSERT_TRUE(PlayPracticeRound(GameScenes(), round).has_value());

  // It was busy: a punch for every tap, spreaders removed, and the result heard.
  EXPECT_GE(out.Count("punch"), c.punches);
  EXPECT_GE(out.Count("spreader"), 5);
  EXPECT_EQ(out.Count("win") + out.Count("fail"), 1);
  const std::vector<int> mix = out.Mix(true);
  ASSERT_FALSE(mix.empty());
  const int peak = Peak(mix);
  EXPECT_LT(peak, 32767) << "the loudest sample is at " << 20 * std::log10(peak / 32767.0) << " dBFS";
  if (c.clippedWithoutBus) {
    EXPECT_GE(Peak(out.Mix(false)), 32767) << "the case is no longer busy enough to need the bus";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, BusyRoundSoundTest,
                         ::testing::Values(BusyCase{3, 1, 6, 30, false}, BusyCase{3, 2, 6, 30, false},
                                           BusyCase{2, 3, 6, 30, false}, BusyCase{3, 4, 8, 15, true},
                                           BusyCase{3, 1, 10, 15, true}, BusyCase{2, 3, 10, 10, true}));

}  // namespace
}  // namespace autoplay
