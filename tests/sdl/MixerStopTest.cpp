// Stopping a source through SDL_mixer (the disk audio driver stands in for a device): the sound
// fades out instead of stopping dead mid-wave, which ticks, and only that source's sounds do.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/sdl/MixerAudioOut.h"

namespace eng {
namespace {

AudioClip Tone(const char* name, double seconds, bool loop) {
  Layer tone;
  tone.gateSeconds = seconds;
  return AudioClip({.name = name, .lengthSeconds = seconds, .loop = loop, .layers = {tone}});
}

class MixerStopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = std::filesystem::temp_directory_path() / ("newsproof-mixer-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    out_ = MixerAudioOut::Open();
    if (!out_) GTEST_SKIP() << "SDL's disk audio driver did not open";
  }
  void TearDown() override {
    out_.reset();
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }

  std::filesystem::path file_;
  std::unique_ptr<MixerAudioOut> out_;
};

TEST_F(MixerStopTest, AStoppedLoopAndOneShotFadeOutWhileTheOtherSourcesPlayOn) {
  const AudioClip music = Tone("music", 4, true);
  const AudioClip effect = Tone("effect", 2, false);
  constexpr uint64_t kMenu = 11, kEffects = 12, kOther = 13;
  out_->Loop(music, 0.5f, kMenu);
  out_->Play(effect, 1, kEffects);
  out_->Play(effect, 1, kOther);
  ASSERT_EQ(Mix_Playing(-1), 3);

  out_->StopSource(kMenu);
  out_->StopSource(kEffects);
  // Both still sound, on their way out; the other source's is untouched.
  EXPECT_EQ(Mix_Playing(-1), 3);
  int fading = 0, steady = 0;
  for (int channel = 0; channel < MixerAudioOut::kChannels; ++channel) {
    if (!Mix_Playing(channel)) continue;
    (Mix_FadingChannel(channel) == MIX_FADING_OUT ? fading : steady) += 1;
  }
  EXPECT_EQ(fading, 2);
  EXPECT_EQ(steady, 1);

  // A loop started again for the stopped source takes a channel of its own beside the fading one.
  out_->Loop(music, 0.5f, kMenu);
  EXPECT_EQ(Mix_Playing(-1), 4);
}

}  // namespace
}  // namespace eng
