// The shared clip handle: known name and length at once, samples rendered once on first need and
// shared by every copy, identity as the clip's equality.
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace eng {
namespace {

// Equal arguments give equal descriptions, which lets a test compare a clip with a separate
// Synthesize call. The one layer's gate lasts half the clip's length.
SoundDescription Beep(const char* name, double seconds) {
  Layer tone;
  tone.gateSeconds = seconds / 2;
  return {.name = name, .lengthSeconds = seconds, .layers = {tone}};
}

TEST(AudioClipTest, KnowsItsNameAndLengthWithoutRenderingThenRendersOnceForEveryCopy) {
  const AudioClip clip(Beep("beep", 0.3));
  EXPECT_TRUE(clip);
  EXPECT_EQ(clip.name(), "beep");
  EXPECT_EQ(clip.sampleRate(), 44100);
  // The length must match that of a real rendering, yet asking for it must not cause one, as the
  // next check shows.
  EXPECT_DOUBLE_EQ(clip.Seconds(), Synthesize(Beep("beep", 0.3)).Seconds());
  EXPECT_FALSE(clip.rendered());

  const AudioClip copy = clip;
  const PcmClip& samples = copy.Samples();
  EXPECT_TRUE(clip.rendered());
  // Comparing addresses, not contents, proves that the copy and the original hold the same samples
  // and not two equal renderings.
  EXPECT_EQ(&clip.Samples(), &samples);
  EXPECT_EQ(samples.samples, Synthesize(Beep("beep", 0.3)).samples);
  EXPECT_EQ(samples.name, "beep");
}

TEST(AudioClipTest, CopiesAreTheSameClipAndEqualDescriptionsAreNot) {
  const AudioClip a(Beep("beep", 0.3));
  const AudioClip b(Beep("beep", 0.3));
  const AudioClip copy = a;
  EXPECT_EQ(copy, a);
  EXPECT_EQ(copy.key(), a.key());
  // Two clips made from equal descriptions stay distinct, with different keys; only copying keeps
  // the identity.
  EXPECT_FALSE(a == b);
  EXPECT_NE(a.key(), b.key());
}

TEST(AudioClipTest, NoClipIsSilentAndLastsNoTime) {
  const AudioClip none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none, AudioClip());
  EXPECT_EQ(none.name(), "");
  EXPECT_EQ(none.Seconds(), 0.0);
  EXPECT_TRUE(none.Samples().samples.empty());
  EXPECT_FALSE(none.rendered());
  EXPECT_FALSE(none == AudioClip(Beep("beep", 0.1)));
}

// A rate of 0 must end in zero length and no samples, not in a division by zero.
TEST(AudioClipTest, AClipAtNoSampleRateLastsNoTimeAndRendersNothing) {
  const AudioClip clip(Beep("beep", 0.3), 0);
  EXPECT_EQ(clip.Seconds(), 0.0);
  EXPECT_TRUE(clip.Samples().samples.empty());
}

TEST(AudioClipTest, ThreadsAskingAtOnceShareOneRendering) {
  const AudioClip clip(Beep("beep", 0.5));
  // Each thread writes only its own slot and the slots are read after the joins, so the vector
  // needs no lock. The one thing under contention is the clip's first rendering.
  std::vector<const PcmClip*> seen(4, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&clip, &seen, i] { seen[i] = &clip.Samples(); });
  }
  for (std::thread& t : threads) t.join();
  for (const PcmClip* p : seen) EXPECT_EQ(p, &clip.Samples());
  // The full sample count shows that the shared rendering was completed.
  EXPECT_EQ(clip.Samples().samples.size(), SampleCount(Beep("beep", 0.5), 44100));
}

}  // namespace
}  // namespace eng
