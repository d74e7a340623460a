#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/headless/HeadlessGame.h"

namespace eng {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : game({{"Empty", [](World&) {}}}) {
    game.Start();
    source = &game.world().CreateObject("Speaker").AddComponent<AudioSource>();
  }
  const RecordingAudioOut& out() { return game.sounds(); }
  int StopsOf(const AudioSource& s) {
    return static_cast<int>(std::count(out().stopped().begin(), out().stopped().end(), s.sourceId()));
  }

  HeadlessGame game;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotsOverlapUnderTheSourcesOwnId) {
  AudioSource& other = game.world().CreateObject("Other").AddComponent<AudioSource>();
  EXPECT_NE(other.sourceId(), source->sourceId());
  source->PlayOneShot(SoundId::Click);
  source->PlayOneShot(SoundId::Click);
  other.PlayOneShot(SoundId::Win);
  ASSERT_EQ(out().played().size(), 3u);
  EXPECT_EQ(out().Count(SoundId::Click), 2);
  EXPECT_EQ(out().played()[1].sourceId, source->sourceId());
  EXPECT_EQ(out().played()[2].sourceId, other.sourceId());
  EXPECT_FALSE(out().played()[0].looping);
  EXPECT_TRUE(source->isPlaying());
  game.StepSeconds(1.0);  // longer than any effect
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MutedSourcePlaysNothing) {
  source->mute = true;
  source->PlayOneShot(SoundId::Fail);
  source->clip = SoundId::Punch;
  source->Play();
  EXPECT_TRUE(out().played().empty());
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopStopsThisSourceOnly) {
  source->PlayOneShot(SoundId::Shredder);
  source->Stop();
  EXPECT_EQ(StopsOf(*source), 1);
  EXPECT_EQ(out().stopped().size(), 1u);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MutedLoopFallsSilentAndResumesWhenUnmuted) {
  source->clip = SoundId::MenuMusic;
  source->loop = true;
  source->Play();
  ASSERT_EQ(out().played().size(), 1u);
  EXPECT_TRUE(out().played()[0].looping);

  source->mute = true;
  game.StepFrames(1);
  EXPECT_EQ(StopsOf(*source), 1);
  EXPECT_TRUE(source->isPlaying()) << "still wanted, only silent";
  game.StepFrames(5);
  EXPECT_EQ(out().played().size(), 1u);

  source->SetMute(false);
  ASSERT_EQ(out().played().size(), 2u);
  EXPECT_EQ(out().played()[1].clip, SoundId::MenuMusic);
  EXPECT_TRUE(out().played()[1].looping);
  game.StepFrames(3);
  EXPECT_EQ(out().played().size(), 2u) << "no second copy of the loop";
}

TEST_F(AudioSourceTest, HidingTheObjectStopsItsLoop) {
  source->clip = SoundId::MenuMusic;
  source->loop = true;
  source->Play();
  source->object().SetActive(false);
  EXPECT_EQ(StopsOf(*source), 1);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace eng
