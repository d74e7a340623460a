// The settings as stored: what the panel offers reads back across a restart, and a value edited by
// hand reads as the nearest offered one, never as something the game cannot play at.
#include <gtest/gtest.h>

#include "game/support/StoreFixture.h"
#include "profile/PlayerSettings.h"
#include "profile/PrefKeys.h"

namespace {

namespace ps = player_settings;

// Settings go in through the player_settings setters, or as raw values written straight to the
// store under their keys, and come back through the matching readers. The raw route goes past the
// setters, so it shows that the readers correct odd values themselves. A speed for this start is
// the exception: it is set without a store and sits in front of the stored speed until a stored
// choice ends it. Restart() separates writing from reading where a value has to survive in
// storage.
class PlayerSettingsTest : public store_test::StoreFixture {
};

TEST_F(PlayerSettingsTest, DefaultsKeepTheGameAsItIs) {
  EXPECT_EQ(ps::GameSpeed(prefs(), true), 100);
  EXPECT_EQ(ps::MusicVolume(prefs()), 100);
  EXPECT_EQ(ps::EffectsVolume(prefs()), 100);
  EXPECT_EQ(ps::TextSize(prefs()), 100);
  EXPECT_FALSE(ps::CalmMotion(prefs()));
  EXPECT_EQ(ps::Language(prefs()), "");
}

TEST_F(PlayerSettingsTest, EveryChoiceSurvivesARestart) {
  ps::SetGameSpeed(prefs(), 50);
  ps::SetMusicVolume(prefs(), 30);
  ps::SetEffectsVolume(prefs(), 0);
  ps::SetTextSize(prefs(), 150);
  ps::SetCalmMotion(prefs(), true);
  ps::SetLanguage(prefs(), "zh_CN");
  Restart();
  EXPECT_EQ(ps::GameSpeed(prefs(), true), 50);
  EXPECT_EQ(ps::MusicVolume(prefs()), 30);
  EXPECT_EQ(ps::EffectsVolume(prefs()), 0);
  EXPECT_EQ(ps::TextSize(prefs()), 150);
  EXPECT_TRUE(ps::CalmMotion(prefs()));
  EXPECT_EQ(ps::Language(prefs()), "zh_CN");
}

// The flag passed to GameSpeed tells practice (true) from a run (false). The same stored value
// gives no clock in practice and 25, the slowest speed with a clock, in a run.
TEST_F(PlayerSettingsTest, NoClockIsForPracticeOnly) {
  ps::SetGameSpeed(prefs(), ps::kNoClock);
  EXPECT_EQ(ps::GameSpeed(prefs(), true), ps::kNoClock);
  EXPECT_EQ(ps::GameSpeed(prefs(), false), 25);
}

struct StoredCase {
  std::string_view key;
  int stored;
  // A plain function pointer taking just the store, so GameSpeed with its extra flag needs the
  // PracticeSpeed adapter to fit.
  int (*read)(eng::PrefStore&);
  int expected;
};

int PracticeSpeed(eng::PrefStore& prefs) { return ps::GameSpeed(prefs, true); }

TEST_F(PlayerSettingsTest, HandEditedValuesReadAsTheNearestChoice) {
  // A speed of 60 is 10 away from 50, so it reads as 50; a text size of 130 is 5 from 125 and 20
  // from 150. A speed of 1 or -5 reads as 25 even in practice: a value near zero must not turn the
  // clock off.
  const StoredCase cases[] = {
      {keys::GameSpeed, 60, PracticeSpeed, 50},   {keys::GameSpeed, 1000, PracticeSpeed, 100},
      {keys::GameSpeed, -5, PracticeSpeed, 25},   {keys::GameSpeed, 1, PracticeSpeed, 25},
      {keys::TextSize, 400, ps::TextSize, 150},   {keys::TextSize, 0, ps::TextSize, 100},
      {keys::TextSize, 130, ps::TextSize, 125},   {keys::MusicVolume, 250, ps::MusicVolume, 100},
      {keys::EffectsVolume, -3, ps::EffectsVolume, 0},
  };
  for (const StoredCase& c : cases) {
    prefs().SetInt(c.key, c.stored);
    EXPECT_EQ(c.read(prefs()), c.expected) << c.key << " stored as " << c.stored;
  }
}

TEST_F(PlayerSettingsTest, ALanguageThatCannotNameACatalogReadsAsNone) {
  for (const char* bad : {"../etc", "en/us", "_x", "toolonglanguage", "e n"}) {
    prefs().SetString(keys::Language, bad);
    EXPECT_EQ(ps::Language(prefs()), "") << bad;
    // The odd value written above is still stored here, so the setter has to clear it, not merely
    // refuse the new one.
    ps::SetLanguage(prefs(), bad);
    EXPECT_EQ(prefs().GetString(keys::Language), "") << bad;
  }
  prefs().SetString(keys::Language, "pt_BR");
  EXPECT_EQ(ps::Language(prefs()), "pt_BR");
}

}  // namespace

namespace {

TEST_F(PlayerSettingsTest, ASpeedForThisStartIsReadInsteadButNeverStoredAndAStoredChoiceEndsIt) {
  // The speed for this start lives outside the store and would carry over into later tests in the
  // same process. A destructor resets it however the test is left.
  struct EndsWithTheTest {
    ~EndsWithTheTest() { ps::SetGameSpeedForThisStart(std::nullopt); }
  } cleanUp;
  ps::SetGameSpeed(prefs(), 75);
  ps::SetGameSpeedForThisStart(60);
  EXPECT_EQ(ps::GameSpeed(prefs(), true), 50);  // the nearest offered
  EXPECT_EQ(prefs().GetInt(keys::GameSpeed, -1), 75);
  ps::SetGameSpeedForThisStart(0);
  EXPECT_EQ(ps::GameSpeed(prefs(), true), ps::kNoClock);
  EXPECT_EQ(ps::GameSpeed(prefs(), false), 25);  // a run keeps a clock
  Restart();
  EXPECT_EQ(prefs().GetInt(keys::GameSpeed, -1), 75);

  // Storing a speed also drops the one for this start, so the panel's choice takes effect at once.
  ps::SetGameSpeed(prefs(), 100);  // the player's choice in the panel
  EXPECT_EQ(ps::GameSpeed(prefs(), true), 100);
}

}  // namespace
