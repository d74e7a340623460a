// The music and effects volumes: each reaches its own sounds only, at once, and mute still silences
// both.
#include <gtest/gtest.h>

#include <optional>

#include "game/menu/MenuHarness.h"
#include "platform/audio/AudioSource.h"
#include "profile/PlayerSettings.h"
#include "services/GameSounds.h"

namespace {

using menu_test::MenuHarness;
namespace ps = player_settings;

// The volume of the last sound of this clip played, if any.
std::optional<float> LastVolume(MenuHarness& menu, GameSound sound) {
  std::optional<float> volume;
  for (const auto& p : menu.game.sounds().played()) {
    if (p.clip == GameSounds::Clip(sound)) volume = p.volume;
  }
  return volume;
}

// The volume changes sent for one source.
std::vector<float> Changes(MenuHarness& menu, uint64_t source) {
  std::vector<float> changes;
  for (const auto& c : menu.game.sounds().volumeChanges()) {
    if (c.sourceId == source) changes.push_back(c.volume);
  }
  return changes;
}

TEST(AudioVolumeTest, MusicAndEffectsVolumesEachReachTheirOwnSoundsOnly) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) {
    ps::SetMusicVolume(prefs, 30);
    ps::SetEffectsVolume(prefs, 60);
  }});
  menu.Start();
  AudioPlayer& player = menu.audio();
  const uint64_t music = menu.menuSource().sourceId();
  const uint64_t effects = player.source->sourceId();
  EXPECT_FLOAT_EQ(LastVolume(menu, GameSound::MenuMusic).value_or(-1), 0.3f);
  player.BtnClick();
  EXPECT_FLOAT_EQ(LastVolume(menu, GameSound::Click).value_or(-1), 0.6f);

  // The music's slider moves the loop that is playing, and nothing else.
  ps::SetMusicVolume(menu.world().prefs(), 80);
  player.ApplyMusicVolume();
  EXPECT_EQ(Changes(menu, music), std::vector<float>{0.8f});
  EXPECT_TRUE(Changes(menu, effects).empty());
  menu.game.StepFrames(1);
  player.PlayOnce(player.win);
  EXPECT_FLOAT_EQ(LastVolume(menu, GameSound::Win).value_or(-1), 0.6f);

  // The effects' slider reaches the next effect, and leaves the music where it is.
  ps::SetEffectsVolume(menu.world().prefs(), 10);
  player.PlayOnce(player.fail);
  EXPECT_FLOAT_EQ(LastVolume(menu, GameSound::Fail).value_or(-1), 0.1f);
  EXPECT_EQ(Changes(menu, music).size(), 1u);
  EXPECT_FLOAT_EQ(menu.menuSource().volume, 0.8f);
}

TEST(AudioVolumeTest, MuteStillSilencesBothWhateverTheVolumes) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) {
    ps::SetMusicVolume(prefs, 100);
    ps::SetEffectsVolume(prefs, 100);
  }});
  menu.Start();
  AudioPlayer& player = menu.audio();
  player.Mute(true);
  const size_t before = menu.game.sounds().played().size();
  player.BtnClick();
  menu.game.StepFrames(2);
  EXPECT_EQ(menu.game.sounds().played().size(), before);
  EXPECT_TRUE(menu.menuSource().mute);
  player.Mute(false);
  menu.game.StepFrames(1);
  EXPECT_FLOAT_EQ(LastVolume(menu, GameSound::MenuMusic).value_or(-1), 1.0f);  // its loop again, at its volume
}

}  // namespace
