/*
 * Checks what an AudioSource sends to its world's audio output: which clips start, under which
 * source id, whether they loop, and when they are stopped. The fixture runs a headless game with
 * one empty scene, whose recording output lists starts and stops and makes no sound. Tests act on
 * a source, step frames where the result depends on time or on the next update, then read those
 * lists. The last test puts a second recording output in the world and must take it out again
 * before that output is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessGame.h"

namespace eng {
namespace {

AudioClip TestClip(const char* name, double seconds) {
  Layer tone;
  // The tone is held for half the clip, so a 0.5 second clip has a 0.25 second gate.
  tone.gateSeconds = seconds / 2;
  return AudioClip({.name = name, .lengthSeconds = seconds, .layers = {tone}});
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : game({{"Empty", [](World&) {}}}) {
    // The game is started first, because the speaker is created in the world of the running scene.
    game.Start();
    source = &game.world().CreateObject("Speaker").AddComponent<AudioSource>();
  }
  const RecordingAudioOut& out() { return game.sounds(); }
  int StopsOf(const AudioSource& s) {
    // Counts by source id, so a stop sent for another source does not add to the number.
    return static_cast<int>(std::count(out().stopped().begin(), out().stopped().end(), s.sourceId()));
  }

  HeadlessGame game;
  AudioSource* source = nullptr;
  const AudioClip click = TestClip("click", 0.25);
  const AudioClip win = TestClip("win", 0.5);
  const AudioClip music = TestClip("music", 4.0);
};

TEST_F(AudioSourceTest, OneShotsOverlapUnderTheSourcesOwnId) {
  AudioSource& other = game.world().CreateObject("Other").AddComponent<AudioSource>();
  EXPECT_NE(other.sourceId(), source->sourceId());
  source->PlayOneShot(click);
  // The frame between the two clicks matters: within one frame the second would be dropped as a
  // copy.
  game.StepFrames(1);
  source->PlayOneShot(click);
  other.PlayOneShot(win);
  ASSERT_EQ(out().played().size(), 3u);
  EXPECT_EQ(out().Count(click), 2);
  EXPECT_EQ(out().played()[1].sourceId, source->sourceId());
  EXPECT_EQ(out().played()[2].sourceId, other.sourceId());
  EXPECT_FALSE(out().played()[0].looping);
  // Playing for the clip's length, known without rendering: a recording output renders nothing.
  game.StepFrames(14);
  // Counted from the second click, the source still plays after 14 frames and is done after 16.
  // That fits 0.25 seconds at 60 frames a second, which is 15 frames.
  EXPECT_TRUE(source->isPlaying());
  game.StepFrames(2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(click.rendered());
}

// Two copies of one clip started together sum in phase, twice as loud: the second is dropped.
TEST_F(AudioSourceTest, OneClipAskedForTwiceInAFrameStartsOnce) {
  AudioSource& other = game.world().CreateObject("Other").AddComponent<AudioSource>();
  struct Case {
    const char* what;
    std::function<void()> play;
    int clicks, wins;
  };
  // The rule holds per source, per clip and per frame. Another volume does not make the second
  // click a different sound, and a win in between does not make the source forget the click.
  const Case cases[] = {
      {"the same clip twice", [&] { source->PlayOneShot(click); source->PlayOneShot(click, 0.5f); }, 1, 0},
      {"two clips", [&] { source->PlayOneShot(click); source->PlayOneShot(win); source->PlayOneShot(click); }, 1, 1},
      {"one clip on two sources", [&] { source->PlayOneShot(click); other.PlayOneShot(click); }, 2, 0},
      {"a frame apart", [&] { source->PlayOneShot(click); game.StepFrames(1); source->PlayOneShot(click); }, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.sounds().Clear();
    // Moves on a frame, so that a click started by the previous case does not count as the same
    // frame and suppress this one.
    game.StepFrames(1);
    c.play();
    EXPECT_EQ(out().Count(click), c.clicks);
    EXPECT_EQ(out().Count(win), c.wins);
  }
}

TEST_F(AudioSourceTest, MutedSourcePlaysNothing) {
  source->mute = true;
  source->PlayOneShot(win);
  source->clip = click;
  source->Play();
  EXPECT_TRUE(out().played().empty());
  // A muted clip that does not loop is dropped for good, unlike a muted loop, which stays wanted.
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopStopsThisSourceOnly) {
  source->PlayOneShot(win);
  source->Stop();
  EXPECT_EQ(StopsOf(*source), 1);
  // One stop in the whole list, together with the line above, shows that no other id was stopped.
  EXPECT_EQ(out().stopped().size(), 1u);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MutedLoopFallsSilentAndResumesWhenUnmuted) {
  source->clip = music;
  source->loop = true;
  source->Play();
  ASSERT_EQ(out().played().size(), 1u);
  EXPECT_TRUE(out().played()[0].looping);

  // Writing the field has no effect on the output by itself; the source notices it at the next
  // update, hence the frame stepped below.
  source->mute = true;
  game.StepFrames(1);
  EXPECT_EQ(StopsOf(*source), 1);
  EXPECT_TRUE(source->isPlaying()) << "still wanted, only silent";
  game.StepFrames(5);
  EXPECT_EQ(out().played().size(), 1u);

  source->SetMute(false);
  // SetMute starts the loop again at once, with no frame stepped in between.
  ASSERT_EQ(out().played().size(), 2u);
  EXPECT_EQ(out().played()[1].clip, music);
  EXPECT_TRUE(out().played()[1].looping);
  game.StepFrames(3);
  EXPECT_EQ(out().played().size(), 2u) << "no second copy of the loop";
}

TEST_F(AudioSourceTest, HidingTheObjectStopsItsLoop) {
  source->clip = music;
  source->loop = true;
  source->Play();
  source->object().SetActive(false);
  // The stop is sent as the object is hidden, without waiting for an update, which a hidden object
  // might not get.
  EXPECT_EQ(StopsOf(*source), 1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NoClipPlaysNothingAndSaysSoOnce) {
  Log::Capture log;
  AudioSource& quiet = game.world().CreateObject("Quiet").AddComponent<AudioSource>();
  quiet.PlayOneShot(AudioClip());
  quiet.loop = true;
  quiet.Play();
  // Lets updates run with a loop wanted but no clip, which must neither start anything nor repeat
  // the message.
  game.StepFrames(2);
  EXPECT_TRUE(out().played().empty());
  EXPECT_FALSE(quiet.isPlaying());
  EXPECT_EQ(log.Count("AudioSource on /Quiet has no clip: nothing is played"), 1);

  // Given a clip, the same source plays it.
  quiet.clip = music;
  quiet.Play();
  ASSERT_EQ(out().played().size(), 1u);
  EXPECT_TRUE(out().played()[0].looping);
}

// The mixer opens after the first frame: music started before it must not be lost, and what is
// muted or stopped stays so.
TEST_F(AudioSourceTest, ALoopStartedBeforeTheOutputOpenedMovesToItAtTheNextUpdate) {
  AudioSource& quiet = game.world().CreateObject("Quiet").AddComponent<AudioSource>();
  AudioSource& stopped = game.world().CreateObject("Stopped").AddComponent<AudioSource>();
  for (AudioSource* s : {source, &quiet, &stopped}) {
    s->loop = true;
    s->clip = music;
    s->Play();
  }
  quiet.SetMute(true);
  stopped.Stop();
  // A one-shot belongs to the output it started on: the new one gets only the loop, so its list
  // has one entry, not two.
  source->PlayOneShot(click);

  RecordingAudioOut mixer;
  game.world().SetAudioOut(&mixer);
  game.StepFrames(1);
  ASSERT_EQ(mixer.played().size(), 1u);
  EXPECT_EQ(mixer.played()[0].clip, music);
  EXPECT_TRUE(mixer.played()[0].looping);
  EXPECT_EQ(mixer.played()[0].sourceId, source->sourceId());
  game.StepFrames(30);
  EXPECT_EQ(mixer.played().size(), 1u);  // once, not every frame

  quiet.SetMute(false);  // unmuted later, it loops on the new output
  // One start for the first source's loop and one for the source just unmuted.
  EXPECT_EQ(mixer.Count(music), 2);
  // The mixer is a local and is destroyed before the fixture's game, so the world must let go of
  // it here.
  game.world().SetAudioOut(nullptr);
}

}  // namespace
}  // namespace eng
