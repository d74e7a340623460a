// The audio player: the nine clips, delayed sounds across scene changes, and the mute switch that
// also silences the menu's music.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/menu/MenuHarness.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/PrefKeys.h"
#include "services/GameSounds.h"

namespace {

using menu_test::MenuHarness;

// Counts by comparing clips, which works because each sound has one shared clip. The count covers
// everything since the harness began or since the last Clear().
int Played(MenuHarness& menu, GameSound sound) { return menu.game.sounds().Count(GameSounds::Clip(sound)); }

int MusicLoopsStarted(MenuHarness& menu) {
  int n = 0;
  // The conditional takes in the whole && expression, so a play adds 1 only if it is the menu
  // music and also looping.
  for (const auto& p : menu.game.sounds().played()) n += p.clip == GameSounds::Clip(GameSound::MenuMusic) && p.looping ? 1 : 0;
  return n;
}

TEST(AudioPlayerTest, EveryClipPlaysOnceOnThePlayersOwnSource) {
  MenuHarness menu;
  menu.Start();
  AudioPlayer& player = menu.audio();
  const uint64_t source = player.source->sourceId();
  // Pairs each field of the player with the sound it should hold, so two fields wired the wrong
  // way round fail on both rows.
  const std::pair<AudioPlayer::AudioClip, GameSound> clips[] = {
      {player.buttonClick, GameSound::Click},
      {player.win, GameSound::Win},
      {player.fail, GameSound::Fail},
      {player.doorOpen, GameSound::DoorOpening},
      {player.shredder, GameSound::Shredder},
      {player.paperSwipe, GameSound::PaperSwipe},
      {player.punch, GameSound::Punch},
      {player.claim, GameSound::Claim},
      {player.badGuyDie, GameSound::SpreaderRemoved},
  };
  for (const auto& [field, expected] : clips) {
    // Emptied on each pass, so that a size of 1 and index 0 speak of this clip alone, not of the
    // menu music or an earlier row.
    menu.game.sounds().Clear();
    player.PlayOnce(field);
    ASSERT_EQ(menu.game.sounds().played().size(), 1u);
    // The game's one shared clip of each sound, not a copy of its own.
    EXPECT_EQ(menu.game.sounds().played()[0].clip, GameSounds::Clip(expected));
    EXPECT_EQ(menu.game.sounds().played()[0].sourceId, source);
    EXPECT_FALSE(menu.game.sounds().played()[0].looping);
  }
}

TEST(AudioPlayerTest, TheMessagesPlayTheClickAndTheWinOrFailure) {
  MenuHarness menu;
  menu.Start();
  eng::Object* holder = menu.world().Find("/AudioPlayer");
  menu.game.sounds().Clear();
  // Quick clicks overlap: each one plays, a frame or more apart (in one frame a clip starts once).
  for (int i = 0; i < 3; ++i) {
    // Sent by name to the object, as a message, so renaming the receiving method breaks this
    // without a compile error.
    menu.world().SendMessage(holder, "BtnClick");
    menu.game.StepFrames(1);
  }
  // Win and failure are different clips, so both may start in the same frame. The second failure
  // waits a frame, because the same clip would start only once. That makes three clicks, one win
  // and two failures.
  menu.world().SendMessage(holder, "AfterGame", true);
  menu.world().SendMessage(holder, "AfterGame", false);
  menu.game.StepFrames(1);
  menu.world().SendMessage(holder, "AfterGame", false);
  EXPECT_EQ(Played(menu, GameSound::Click), 3);
  EXPECT_EQ(Played(menu, GameSound::Win), 1);
  EXPECT_EQ(Played(menu, GameSound::Fail), 2);
  // Overlapping sounds must not cut each other off: starting one stops nothing.
  EXPECT_TRUE(menu.game.sounds().stopped().empty());
}

// Both delays are requested in the menu, and the scene is changed before a single frame passes, so
// the waiting must not belong to the menu scene.
TEST(AudioPlayerTest, ADelayedSoundPlaysOnTimeEvenAfterTheSceneThatAskedIsGone) {
  MenuHarness menu;
  menu.Start();
  menu.audio().PlayOnceWithDelay(menu.audio().doorOpen, 0.3f);
  menu.audio().PlayOnceWithDelay(menu.audio().shredder, 0.16f);
  menu.world().LoadScene(MenuHarness::kMiniGameScene);
  // 0.16 s is the tenth frame after the request.
  menu.game.StepFrames(9);
  EXPECT_EQ(Played(menu, GameSound::Shredder), 0);
  menu.game.StepFrames(1);
  EXPECT_EQ(Played(menu, GameSound::Shredder), 1);
  EXPECT_EQ(menu.world().activeSceneName(), "Shredder");
  // Seventeen frames have now passed. At sixty a second that is about 0.283 s, short of 0.3 s; the
  // next frame, the eighteenth, reaches it.
  menu.game.StepFrames(7);
  EXPECT_EQ(Played(menu, GameSound::DoorOpening), 0);
  menu.game.StepFrames(1);
  EXPECT_EQ(Played(menu, GameSound::DoorOpening), 1);
  // A further second shows that the delayed sound plays once and does not repeat.
  menu.game.StepSeconds(1);
  EXPECT_EQ(Played(menu, GameSound::DoorOpening), 1);
}

TEST(AudioPlayerTest, AskingTheMenusOwnCopyForADelayStillRunsOnTheSurvivor) {
  MenuHarness menu;
  menu.Start();
  menu.Load(MenuHarness::kMiniGameScene);
  menu.Load(MenuHarness::kMenuScene);
  // The copy the reloaded menu brought, before it removes itself.
  AudioPlayer* copy = nullptr;
  // Searches the roots of the loaded scene, because AudioPlayer::instance gives the survivor and
  // not the new copy.
  for (const auto& root : menu.world().sceneRoots()) {
    if (root->name() == "AudioPlayer") copy = root->GetComponent<AudioPlayer>();
  }
  ASSERT_NE(copy, nullptr);
  // If the two were the same object, the rest of the test would prove nothing about requests made
  // through a copy.
  ASSERT_NE(copy, AudioPlayer::instance.get());
  // Asked before any frame is stepped, while the copy still exists. The sound must still come 0.2
  // s later, when both the copy and its scene are gone, so the request has to be carried by the
  // survivor.
  copy->PlayOnceWithDelay(copy->paperSwipe, 0.2f);
  menu.world().LoadScene(MenuHarness::kMiniGameScene);
  menu.game.StepSeconds(0.3);
  EXPECT_EQ(Played(menu, GameSound::PaperSwipe), 1);
  EXPECT_EQ(menu.CountRoots("AudioPlayer"), 1);
}

TEST(AudioPlayerTest, MutingInAMiniGameSilencesTheMenuWhenItComesBack) {
  MenuHarness menu;
  menu.Start();
  EXPECT_EQ(MusicLoopsStarted(menu), 1);
  menu.Load(MenuHarness::kMiniGameScene);
  menu.audio().Mute(true);
  EXPECT_EQ(menu.game.prefs().GetInt(keys::MuteAudio, 0), 1);

  // Drops the loop counted at the first start, so the zero below and the one after unmuting count
  // only what the reloaded menu does.
  menu.game.sounds().Clear();
  menu.Load(MenuHarness::kMenuScene);
  menu.game.StepFrames(2);
  EXPECT_TRUE(menu.menuSource().mute);
  EXPECT_TRUE(menu.audio().source->mute);
  EXPECT_EQ(MusicLoopsStarted(menu), 0);
  menu.audio().BtnClick();
  // A muted click is not recorded as played at all, rather than being played at no volume.
  EXPECT_EQ(Played(menu, GameSound::Click), 0);
  // The menu's switch shows the muted picture.
  EXPECT_EQ(menu.menu().muteButtons.at(0)->targetGraphic()->sprite, menu.menu().muteTrue);

  // Sound back on: the music starts again.
  menu.menu().MuteBtnClick();
  // Unmuting has to start the loop anew, since the menu came up muted and never began it.
  menu.game.StepFrames(1);
  EXPECT_FALSE(menu.menuSource().mute);
  EXPECT_EQ(MusicLoopsStarted(menu), 1);
}

TEST(AudioPlayerTest, TheMenuMusicIsAQuietLoopOnTheMenusOwnSource) {
  MenuHarness menu;
  menu.Start();
  ASSERT_EQ(MusicLoopsStarted(menu), 1);
  for (const auto& p : menu.game.sounds().played()) {
    if (p.clip == GameSounds::Clip(GameSound::MenuMusic)) {
      EXPECT_EQ(p.sourceId, menu.menuSource().sourceId());
    }
  }
  // Full scale is 0 dBFS, so a peak of -12 is about a quarter of the greatest amplitude
  // (10^(-12/20) is roughly 0.25).
  EXPECT_LE(eng::PeakDbfs(GameSounds::Clip(GameSound::MenuMusic).Samples()), -12);
  // Leaving the menu ends its music.
  const uint64_t source = menu.menuSource().sourceId();
  // The source id is read before this load, because the menu's source goes away with its scene
  // while the record of stopped ids remains.
  menu.Load(MenuHarness::kMiniGameScene);
  const auto& stopped = menu.game.sounds().stopped();
  EXPECT_NE(std::find(stopped.begin(), stopped.end(), source), stopped.end());
}

struct MuteStateCase {
  const char* name;
  // Changes the store after the player has been muted, so it starts from a stored 1.
  std::function<void(eng::PrefStore&)> store;
  bool muted;
};

// GoogleTest finds this by argument lookup and prints the case name in failures; without it, it
// would dump the struct's bytes.
void PrintTo(const MuteStateCase& c, std::ostream* os) { *os << c.name; }

class MuteStateTest : public testing::TestWithParam<MuteStateCase> {};

// Mute(true) sets the store and the source together, then the case changes the store alone.
// GetMuteState must follow the store while the source stays muted, so the two can disagree until
// something applies the setting again.
TEST_P(MuteStateTest, GetMuteStateReadsTheStoreNotTheSource) {
  MenuHarness menu;
  menu.Start();
  menu.audio().Mute(true);
  GetParam().store(menu.game.prefs());
  EXPECT_EQ(menu.audio().GetMuteState(), GetParam().muted);
  EXPECT_TRUE(menu.audio().source->mute);
}

// Only a stored 1 means muted. A missing key, 0 and even 2 all read as sound on, so this is not a
// test for "non-zero".
INSTANTIATE_TEST_SUITE_P(
    Audio, MuteStateTest,
    testing::Values(MuteStateCase{"AfterADataReset", [](eng::PrefStore& p) { p.DeleteAll(); }, false},
                    MuteStateCase{"StoredOne", [](eng::PrefStore& p) { p.SetInt(keys::MuteAudio, 1); }, true},
                    MuteStateCase{"StoredZero", [](eng::PrefStore& p) { p.SetInt(keys::MuteAudio, 0); }, false},
                    MuteStateCase{"AnyOtherValue", [](eng::PrefStore& p) { p.SetInt(keys::MuteAudio, 2); }, false}),
    [](const testing::TestParamInfo<MuteStateCase>& test) { return std::string(test.param.name); });

TEST(AudioPlayerTest, TheStoredSwitchHoldsFromTheFirstFrameOfALaunch) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) { prefs.SetInt(keys::MuteAudio, 1); }});
  menu.Start();
  EXPECT_TRUE(menu.audio().GetMuteState());
  EXPECT_TRUE(menu.menuSource().mute);
  // The music must not start and then be silenced: no loop is begun at all when the switch was
  // stored before launch.
  EXPECT_EQ(MusicLoopsStarted(menu), 0);
}

TEST(AudioPlayerTest, StopAllSilencesThePlayersSource) {
  MenuHarness menu;
  menu.Start();
  menu.audio().PlayOnce(menu.audio().win);
  // Confirms that the source is busy first; otherwise the check after StopAll would pass without
  // showing anything.
  EXPECT_TRUE(menu.audio().source->isPlaying());
  menu.audio().StopAll();
  EXPECT_FALSE(menu.audio().source->isPlaying());
  const auto& stopped = menu.game.sounds().stopped();
  EXPECT_NE(std::find(stopped.begin(), stopped.end(), menu.audio().source->sourceId()), stopped.end());
}

}  // namespace
