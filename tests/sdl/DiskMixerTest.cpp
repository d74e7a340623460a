// Sound through SDL_mixer, with the disk audio driver standing in for a device (it writes what the
// device would play to a file): a stopped source fades out instead of stopping dead mid-wave, which
// ticks, and only that source's sounds do; one sound plays as loud as it was made and a pile of
// them, summed, stays under full scale.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/sdl/MixerAudioOut.h"

namespace eng {
namespace {

AudioClip Tone(const char* name, double seconds, bool loop) {
  Layer tone;
  tone.gateSeconds = seconds;
  return AudioClip({.name = name, .lengthSeconds = seconds, .loop = loop, .layers = {tone}});
}

class DiskMixerTest : public ::testing::Test {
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

  // Waits (a few seconds at most) for every channel to fall silent, closes the device and reads
  // back what it was given: 16-bit samples, as opened.
  std::vector<int16_t> Recorded() {
    for (int waited = 0; Mix_Playing(-1) > 0 && waited < 5000; waited += 10) SDL_Delay(10);
    SDL_Delay(100);  // the last buffers reach the file
    out_.reset();
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
  }

  std::filesystem::path file_;
  std::unique_ptr<MixerAudioOut> out_;
};

TEST_F(DiskMixerTest, AStoppedLoopAndOneShotFadeOutWhileTheOtherSourcesPlayOn) {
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

struct PileCase {
  const char* what;
  int copies;  // of one tone peaking at -6 dBFS, started together
  double lowestDbfs, highestDbfs;
};

void PrintTo(const PileCase& c, std::ostream* out) { *out << c.what; }

class DiskMixerPileTest : public DiskMixerTest, public ::testing::WithParamInterface<PileCase> {};

TEST_P(DiskMixerPileTest, TheLoudestSampleIsAsLoudAsMadeAloneAndUnderFullScaleInAPile) {
  const PileCase& c = GetParam();
  const AudioClip tone = Tone("tone", 0.3, false);
  for (int i = 0; i < c.copies; ++i) out_->Play(tone, 1, static_cast<uint64_t>(20 + i));
  const std::vector<int16_t> samples = Recorded();
  ASSERT_GT(samples.size(), 44100u / 10);
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
  const double dbfs = 20 * std::log10(peak / 32768.0);
  EXPECT_LT(peak, 32767);
  EXPECT_GE(dbfs, c.lowestDbfs);
  EXPECT_LE(dbfs, c.highestDbfs);
}

// Six in phase sum to +9.5 dBFS: far past full scale without the bus, and still past it with only
// the headroom but the level given back unlimited.
INSTANTIATE_TEST_SUITE_P(Piles, DiskMixerPileTest,
                         ::testing::Values(PileCase{"one alone", 1, -6.1, -5.9}, PileCase{"six at once", 6, -3, -0.99}));

}  // namespace
}  // namespace eng
