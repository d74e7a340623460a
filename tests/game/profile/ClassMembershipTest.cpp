// The class kept on the device: its settings while joined and the player's own back after, its
// challenge until the challenge ends, and a damaged stored class read as none.
#include <gtest/gtest.h>

#include "game/support/StoreFixture.h"
#include "platform/store/PrefStore.h"
#include "profile/ClassMembership.h"
#include "profile/PlayerSettings.h"

namespace {

namespace cm = class_membership;

// Reads time texts into seconds, then keeps, replaces and forgets a class in the preference store
// and asks what follows from it. Keep stores the class; Joined, CheckOffered and RunningChallenge
// read it back, while player_settings gives the class's speed and language until Forget returns
// the player's own. Text that cannot be read, whether a time or a stored class, gives an empty
// result.
TEST(ClassMembershipTest, UtcTimesAreReadWithZoneAndFractionsAndRefusedWhenMalformed) {
  // 11:30 at +01:30 and 08:00 at -02:00 are both 10:00 UTC, so they share one value, and the
  // quarter second is dropped. The refused ones have a space for the T, a month 13, no zone, a
  // zone cut short, or no time at all.
  const std::pair<const char*, std::optional<int64_t>> cases[] = {
      {"1970-01-01T00:00:00Z", 0},
      {"2027-01-03T10:00:00Z", 1798970400},
      {"2027-01-03T10:00:00.250Z", 1798970400},
      {"2027-01-03T11:30:00+01:30", 1798970400},
      {"2027-01-03T08:00:00-02:00", 1798970400},
      {"2027-01-03 10:00:00Z", std::nullopt},
      {"2027-13-03T10:00:00Z", std::nullopt},
      {"2027-01-03T10:00:00", std::nullopt},
      {"2027-01-03T10:00:00+1", std::nullopt},
      {"", std::nullopt},
      {"soon", std::nullopt},
  };
  for (const auto& [text, seconds] : cases) EXPECT_EQ(cm::ParseUtcTime(text), seconds) << text;
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F under one suite name.
class ClassMembershipStoreTest : public store_test::StoreFixture {
};

TEST_F(ClassMembershipStoreTest, TheClassSettingsApplyWhileJoinedAndTheOwnComeBackAfter) {
  // The player's own choices have to be in the store before the class is kept, or there would be
  // nothing to come back to.
  player_settings::SetGameSpeed(prefs(), 25);
  player_settings::SetLanguage(prefs(), "fr");
  cm::Keep(prefs(), {.id = "c1", .name = "7B", .nickname = "Calm Owl", .gameSpeed = 50, .language = "de"});
  EXPECT_EQ(player_settings::GameSpeed(prefs(), true), 50);
  EXPECT_EQ(player_settings::Language(prefs()), "de");
  // The class as the server has it later: the settings before the class are still the player's own.
  cm::Keep(prefs(), {.id = "c1", .name = "7B", .nickname = "Calm Owl", .gameSpeed = 100, .language = ""});
  EXPECT_EQ(player_settings::GameSpeed(prefs(), true), 100);
  EXPECT_EQ(player_settings::Language(prefs()), "de") << "an empty class language keeps the current one";
  ASSERT_TRUE(cm::Joined(prefs()));
  EXPECT_EQ(cm::Joined(prefs())->nickname, "Calm Owl");

  cm::Forget(prefs());
  EXPECT_FALSE(cm::Joined(prefs()));
  // 25 and not 50: the second Keep must not take the settings of the first for the player's own.
  EXPECT_EQ(player_settings::GameSpeed(prefs(), true), 25);
  EXPECT_EQ(player_settings::Language(prefs()), "fr");
}

TEST_F(ClassMembershipStoreTest, AChallengeRunsUntilItsEndAndTheCheckFollowsTheClass) {
  // With no class joined the check is offered and no challenge runs.
  EXPECT_TRUE(cm::CheckOffered(prefs()));
  EXPECT_FALSE(cm::RunningChallenge(prefs(), 1798970000));
  cm::Keep(prefs(), {.id = "c1", .name = "7B", .nickname = "Owl", .checkOn = false,
                     .challenge = eng::ClassChallenge{"ch1", 42, "2027-01-03T10:00:00Z"}});
  EXPECT_FALSE(cm::CheckOffered(prefs()));
  // One second before the end, 10:00:00Z being 1798970400.
  const auto running = cm::RunningChallenge(prefs(), 1798970399);
  ASSERT_TRUE(running);
  EXPECT_EQ(running->seed, 42u);
  EXPECT_EQ(running->id, "ch1");
  EXPECT_FALSE(cm::RunningChallenge(prefs(), 1798970400)) << "ended at its end time";

  // Replaces the class along with its challenge. Asking at time 0 leaves no chance that the
  // challenge is simply over.
  cm::Keep(prefs(), {.id = "c1", .name = "7B", .nickname = "Owl",
                     .challenge = eng::ClassChallenge{"ch2", 42, "not a time"}});
  EXPECT_FALSE(cm::RunningChallenge(prefs(), 0)) << "an end the game cannot read is no challenge";
}

TEST_F(ClassMembershipStoreTest, ADamagedStoredClassReadsAsNoneAndGamePlaysOn) {
  // Broken JSON, an array instead of an object, an object without an id, and an id that is a
  // number.
  for (const char* stored : {"{not json", "[1, 2]", "{}", R"({"id": 5})"}) {
    prefs().SetString(cm::kKey, stored);
    EXPECT_FALSE(cm::Joined(prefs())) << stored;
    // A damaged class must not be able to switch the check off.
    EXPECT_TRUE(cm::CheckOffered(prefs())) << stored;
    EXPECT_FALSE(cm::RunningChallenge(prefs(), 0)) << stored;
  }
}

}  // namespace
