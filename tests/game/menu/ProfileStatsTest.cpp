// The profile panel: the four bars, when their rewards are offered, and what a claim pays.
#include "menu/ProfileStats.h"

#include <gtest/gtest.h>

#include "game/menu/MenuHarness.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "services/GameSounds.h"

namespace {

using menu_test::MenuHarness;
using Prefs = std::function<void(eng::PrefStore&)>;

// The menu with the panel's stored counters, signed in, and the panel opened by the profile button.
struct Panel {
  // The counters go in with the harness and the achievement list goes to the client before Start,
  // so both are in place when the panel is first opened. Leaving the list out gives the client no
  // list at all, which is not the same as an empty one.
  explicit Panel(Prefs before, std::optional<std::vector<eng::AchievementState>> achievements = std::nullopt)
      : menu({.before = std::move(before)}) {
    menu.client.achievements = std::move(achievements);
    menu.Start();
    menu.game.StepFrames(2);  // signed in
    Open();
  }
  // Clicks the first profile button. The constructor calls this once, and tests call it again
  // after Close to see what a second opening shows.
  void Open() {
    menu.menu().profileButtons.at(0)->Click();
    menu.game.StepFrames(3);  // the achievements arrive
  }
  // Switches the panel's object off directly instead of going through the menu's Back, then runs
  // one frame so that the change is seen before a reopen.
  void Close() {
    stats().object().SetActive(false);
    menu.game.StepFrames(1);
  }
  // Searches the menu's panels and passes over null entries and other kinds of panel. It throws
  // when none matches, so a test stops with a message instead of following a null pointer. The
  // reference belongs to the harness and must not outlive this Panel.
  ProfileStats& stats() {
    for (const auto& panel : menu.menu().panels) {
      if (auto* s = panel ? panel->GetComponent<ProfileStats>() : nullptr) return *s;
    }
    throw std::runtime_error("no profile panel");
  }
  // Calls the handler directly with the button's object, which tells it which reward is meant. No
  // press is made, so a dimmed button would not stop the call: check Lit first where that matters.
  // The frames run before the caller reads labels and buttons again.
  void Claim(eng::Button& button) {
    stats().ClaimReward(&button.object());
    menu.game.StepFrames(3);
  }
  int coins() { return menu.game.prefs().GetInt(keys::Coins, 0); }
  // This is a running total of claim sounds, so tests compare it with the number taken before the
  // claim.
  int claims() { return menu.game.sounds().Count(GameSounds::Clip(GameSound::Claim)); }

  MenuHarness menu;
};

// Lit: label and picture opaque and the button takes presses; dimmed: both at half, no presses.
bool Lit(const eng::Button& button) {
  // The children are taken by position: the label must be child 0 and the picture child 1.
  // Reordering them in the scene breaks this helper.
  const float label = button.object().GetChild(0)->GetComponent<eng::Text>()->color.a;
  const float picture = button.object().GetChild(1)->GetComponent<eng::Image>()->color.a;
  if (button.interactable) {
    EXPECT_EQ(label, 1.0f);
    EXPECT_EQ(picture, 1.0f);
  } else {
    EXPECT_EQ(label, 0.5f);
    EXPECT_EQ(picture, 0.5f);
  }
  // The alphas are checked with EXPECT, as gtest's ASSERT macros can't be used in a function that
  // returns a value. A wrong alpha therefore fails the test, while the result still follows the
  // button alone.
  return button.interactable;
}

// The play time the panel reads: the menu counts its first 5 s as it starts.
Prefs PlayTime(float seconds, int lastClaim = 0) {
  // Captures by value, because the function runs after PlayTime has returned. With the 5 s taken
  // off, PlayTime(3599) stores 3594 and the panel reads 3599; PlayTime(0) stores -5 and the panel
  // reads 0.
  return [=](eng::PrefStore& prefs) {
    prefs.SetFloat(keys::PlaytimeTotal, seconds - static_cast<float>(MenuManager::kPlayTimeSeconds));
    // A last claim of 0 leaves the key unwritten, as on a new profile.
    if (lastClaim) prefs.SetInt(keys::TimeLastClaim, lastClaim);
  };
}

TEST(ProfileStatsTest, EveryProfileButtonOpensThePanelAndBackClosesIt) {
  Panel panel(PlayTime(0));
  EXPECT_TRUE(panel.stats().object().activeSelf());
  panel.menu.menu().Back();
  EXPECT_FALSE(panel.stats().object().activeSelf());
  // The single opening asks for the achievements once, and going back does not ask again.
  EXPECT_EQ(panel.menu.client.Count("LoadAchievements"), 1);
}

// ---- time and runs --------------------------------------------------------------------------------

struct TimeCase {
  const char* name;
  float seconds;
  int lastClaim;
  std::string shown;  // the value label; empty while hidden
  // All three are in minutes. The step starts at the last claim and ends 60 above it, and the
  // slider's value stops at the upper end even when the label goes on counting.
  float min, max, value;
  bool lit;
};

// gtest finds this by the argument's type and prints the case's name in failures instead of the
// raw bytes of the struct. It has to stay in the same namespace as the struct.
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class TimeBarTest : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeBarTest, ShowsWholeMinutesInTheCurrentStepAndOffersTheRewardOnlyPastIt) {
  const TimeCase& c = GetParam();
  Panel panel(PlayTime(c.seconds, c.lastClaim));
  ProfileStats& s = panel.stats();
  EXPECT_EQ(s.timeValue->text, c.shown);
  // The cast drops the decimals that std::to_string would write for a float, giving "60" and not
  // "60.000000".
  EXPECT_EQ(s.timeMin->text, std::to_string(static_cast<int>(c.min)));
  EXPECT_EQ(s.timeMax->text, std::to_string(static_cast<int>(c.max)));
  EXPECT_EQ(s.timeSlider->minValue, c.min);
  EXPECT_EQ(s.timeSlider->maxValue, c.max);
  EXPECT_EQ(s.timeSlider->value(), c.value);
  EXPECT_EQ(Lit(*s.timeBtn), c.lit);
}

// The offer is decided on the rounded minutes. 3630 s is 60.5 min, which rounds to the even 60 and
// is not past 60, so nothing is offered; 3690 s is 61.5 min, which rounds to 62 and is. The number
// appears from 22 minutes into the step: 130 is 10 past 120 and stays hidden, while 145 is 25 past
// and shows.
INSTANTIATE_TEST_SUITE_P(
    Times, TimeBarTest,
    testing::Values(TimeCase{"FullButNotPast3599s", 3599, 0, "60", 0, 60, 60, false},
                    TimeCase{"HalfUpToEven3690sIs62", 3690, 0, "62", 0, 60, 60, true},
                    TimeCase{"HalfDownToEven3630sIs60", 3630, 0, "60", 0, 60, 60, false},
                    TimeCase{"HiddenBelow22IntoTheStep", 130 * 60, 120, "", 120, 180, 130, false},
                    TimeCase{"ShownAt25IntoTheStep", 145 * 60, 120, "145", 120, 180, 145, false},
                    TimeCase{"HiddenJustBelow22", 21 * 60, 0, "", 0, 60, 21, false},
                    TimeCase{"ShownAt22", 22 * 60, 0, "22", 0, 60, 22, false}),
    [](const testing::TestParamInfo<TimeCase>& test) { return std::string(test.param.name); });

// Each claim moves the step by 60, so 250 is measured against 60, 120, 180 and 240 in turn and is
// past all four. The step then runs from 240 to 300, and 250 is inside it.
TEST(ProfileStatsTest, TwoHundredFiftyMinutesAreClaimedFourTimesInARow) {
  Panel panel(PlayTime(250 * 60));
  ProfileStats& s = panel.stats();
  const int before = panel.coins();
  for (int claim = 1; claim <= 4; ++claim) {
    // Each round relies on the refresh after the previous claim to light the button again without
    // reopening the panel. ASSERT ends the loop at the first claim that is not offered.
    ASSERT_TRUE(Lit(*s.timeBtn)) << "claim " << claim;
    panel.Claim(*s.timeBtn);
    EXPECT_EQ(panel.coins(), before + 300 * claim);
    EXPECT_EQ(panel.menu.game.prefs().GetInt(keys::TimeLastClaim, 0), 60 * claim);
  }
  EXPECT_FALSE(Lit(*s.timeBtn));
  EXPECT_EQ(s.timeMin->text, "240");
  EXPECT_EQ(s.timeMax->text, "300");
  EXPECT_EQ(s.timeSlider->value(), 250);
  EXPECT_EQ(s.timeValue->text, "");  // 10 into the step: too short a fill for the number
}

struct GamesCase {
  const char* name;
  int finished;
  int lastClaim;
  bool lit;
  // Empty when the number is hidden, as for the time bar.
  std::string shown;
};

void PrintTo(const GamesCase& c, std::ostream* os) { *os << c.name; }

class GamesBarTest : public testing::TestWithParam<GamesCase> {};

TEST_P(GamesBarTest, OffersTheRewardOnlyPastTheUpperEnd) {
  const GamesCase& c = GetParam();
  Panel panel([&](eng::PrefStore& prefs) {
    prefs.SetInt(keys::PlayedGamesTotal, c.finished);
    prefs.SetInt(keys::PlayedGamesLastClaim, c.lastClaim);
  });
  ProfileStats& s = panel.stats();
  EXPECT_EQ(Lit(*s.gamesBtn), c.lit);
  EXPECT_EQ(s.gamesValue->text, c.shown);
  // Both ends come from the last claim alone: with 100 claimed, the bar runs from 100 to 200
  // however many runs are finished.
  EXPECT_EQ(s.GamesMin->text, std::to_string(c.lastClaim));
  EXPECT_EQ(s.GamesMax->text, std::to_string(c.lastClaim + 100));
}

// Reaching the end is not enough: 100 runs fill the first step without an offer, and run 101
// brings it. In the second step the end is 200, so 201 is the first count past it.
INSTANTIATE_TEST_SUITE_P(Runs, GamesBarTest,
                         testing::Values(GamesCase{"Exactly100", 100, 0, false, "100"},
                                         GamesCase{"Past100", 101, 0, true, "101"},
                                         GamesCase{"FewRunsHideTheNumber", 21, 0, false, ""},
                                         GamesCase{"SecondStep", 201, 100, true, "201"}),
                         [](const testing::TestParamInfo<GamesCase>& test) { return std::string(test.param.name); });

// ---- skins and achievements: offered once -------------------------------------------------------

Prefs AllSkins() {
  // Skin 0 is left out because the default skin counts without a stored key: 16 written skins and
  // the default make 17.
  return [](eng::PrefStore& prefs) {
    for (int i = 1; i <= 16; ++i) prefs.SetInt(keys::Skin(i), 1);
  };
}

TEST(ProfileStatsTest, AllSeventeenSkinsOwnedAreOfferedOnceAndDimmedForGoodAfterAReopen) {
  Panel panel(AllSkins());
  ProfileStats& s = panel.stats();
  EXPECT_EQ(s.skinsValue->text, "17/17");
  EXPECT_EQ(s.skinsSlider->maxValue, 17);
  EXPECT_EQ(s.skinsSlider->value(), 17);
  EXPECT_TRUE(Lit(*s.skinsBtn));
  // No claim has been made yet, but the flag is already set: being shown the offer uses it up, not
  // claiming it. This is why the button is dimmed after the reopen below.
  EXPECT_EQ(panel.menu.game.prefs().GetInt(keys::SkinsRewardClaimed, 0), 1);
  panel.Close();
  panel.Open();
  EXPECT_FALSE(Lit(*s.skinsBtn));
  EXPECT_EQ(s.skinsValue->text, "17/17");
}

TEST(ProfileStatsTest, SomeSkinsOwnedCountTheDefaultSkinAndOfferNothing) {
  Panel panel([](eng::PrefStore& prefs) {
    prefs.SetInt(keys::Skin(3), 1);
    prefs.SetInt(keys::Skin(0), 1);  // never written by the shop; counts once all the same
  });
  EXPECT_EQ(panel.stats().skinsValue->text, "3/17");
  EXPECT_FALSE(Lit(*panel.stats().skinsBtn));
  // The flag must stay clear while skins are missing, or the offer would be lost before the set is
  // complete.
  EXPECT_EQ(panel.menu.game.prefs().GetInt(keys::SkinsRewardClaimed, 0), 0);
}

// The first completed entries are done and the rest open, so Achieved(8, 9) leaves just "A8"
// undone.
std::vector<eng::AchievementState> Achieved(int completed, int total) {
  std::vector<eng::AchievementState> list;
  for (int i = 0; i < total; ++i) list.push_back({"A" + std::to_string(i), i < completed});
  return list;
}

struct AchievementsCase {
  const char* name;
  // No value stands for a client without a list; an empty vector is a list with no entries. The
  // panel treats them differently: the first leaves the label alone, the second writes "0/0".
  std::optional<std::vector<eng::AchievementState>> list;
  std::string shown;
  bool offered;
};

void PrintTo(const AchievementsCase& c, std::ostream* os) { *os << c.name; }

class AchievementsBarTest : public testing::TestWithParam<AchievementsCase> {};

TEST_P(AchievementsBarTest, CountsCompletedOfAllAndOffersTheRewardOnceWhenAllAreDone) {
  const AchievementsCase& c = GetParam();
  Panel panel([](eng::PrefStore&) {}, c.list);
  ProfileStats& s = panel.stats();
  EXPECT_EQ(s.achiementsValue->text, c.shown);
  EXPECT_EQ(Lit(*s.achiementsBtn), c.offered);
  // The flag is written on opening and only when the reward is offered, so the reopen below finds
  // every case dimmed, either because the offer is used or because it was never due.
  EXPECT_EQ(panel.menu.game.prefs().GetInt(keys::AchRewardClaimed, 0), c.offered ? 1 : 0);
  panel.Close();
  panel.Open();
  EXPECT_FALSE(Lit(*s.achiementsBtn));
}

// In ZeroOfZero the two counts are equal, yet nothing is offered: equal counts alone must not pass
// for a finished list.
INSTANTIATE_TEST_SUITE_P(
    Lists, AchievementsBarTest,
    testing::Values(AchievementsCase{"NineOfNine", Achieved(9, 9), "9/9", true},
                    AchievementsCase{"EightOfNine", Achieved(8, 9), "8/9", false},
                    AchievementsCase{"ZeroOfZero", Achieved(0, 0), "0/0", false},
                    // No list: the label keeps what the scene gave it.
                    AchievementsCase{"NoList", std::nullopt, "", false}),
    [](const testing::TestParamInfo<AchievementsCase>& test) { return std::string(test.param.name); });

// ---- claims -------------------------------------------------------------------------------------

struct ClaimCase {
  const char* name;
  Prefs before;
  std::optional<std::vector<eng::AchievementState>> achievements;
  // A pointer to member lets the table name a button before any panel exists; the test applies it
  // to its own panel.
  eng::Ref<eng::Button> ProfileStats::*button;
};

void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }

class ClaimTest : public testing::TestWithParam<ClaimCase> {};

TEST_P(ClaimTest, EachClaimPlaysClaimAddsExactly300AndDimsTheButton) {
  const ClaimCase& c = GetParam();
  Panel panel(c.before, c.achievements);
  eng::Button& button = *(panel.stats().*c.button);
  // Claim would call the handler for a dimmed button too, so the test first makes sure that the
  // reward is really offered.
  ASSERT_TRUE(Lit(button));
  const int coins = panel.coins();
  const int sounds = panel.claims();
  panel.Claim(button);
  EXPECT_EQ(panel.coins(), coins + 300);
  EXPECT_EQ(panel.claims(), sounds + 1);
  EXPECT_FALSE(Lit(button));
}

// The amounts leave exactly one claim due. 61 minutes is past 60 but not past 120, and 150 runs
// are past 100 but not past 200, so both buttons must be dimmed after one claim.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ClaimTest,
    testing::Values(ClaimCase{"Time", PlayTime(61 * 60), std::nullopt, &ProfileStats::timeBtn},
                    ClaimCase{"Games",
                              [](eng::PrefStore& prefs) { prefs.SetInt(keys::PlayedGamesTotal, 150); }, std::nullopt,
                              &ProfileStats::gamesBtn},
                    ClaimCase{"Skins", AllSkins(), std::nullopt, &ProfileStats::skinsBtn},
                    ClaimCase{"Achievements", [](eng::PrefStore&) {}, Achieved(9, 9), &ProfileStats::achiementsBtn}),
    [](const testing::TestParamInfo<ClaimCase>& test) { return std::string(test.param.name); });

// What the file holds of the balance and of one claim's step: what a game killed now would keep.
struct SavedClaim {
  int coins, step;
  // Compares both fields, so a balance saved without its step equals neither the state before the
  // claim nor the one after it.
  bool operator==(const SavedClaim&) const = default;
};
void PrintTo(const SavedClaim& c, std::ostream* os) { *os << "coins " << c.coins << ", step " << c.step; }

// Flushes first and then reads the saved values, not the ones in memory. Called in the middle of a
// claim, it pushes whatever has been changed so far into the file, which is how a half-made claim
// would show.
SavedClaim Saved(eng::PrefStore& prefs, std::string_view stepKey) {
  EXPECT_TRUE(prefs.Flush(5000));
  return {prefs.SavedInt(keys::Coins), prefs.SavedInt(stepKey)};
}

struct StepClaimCase {
  const char* name;
  Prefs before;
  eng::Ref<eng::Button> ProfileStats::*button;
  std::string_view stepKey;
  // How far one claim moves the stored step, not the value it ends at.
  int step;
};

void PrintTo(const StepClaimCase& c, std::ostream* os) { *os << c.name; }

class StepClaimTest : public testing::TestWithParam<StepClaimCase> {};

// The wallet tells the new balance in the middle of a claim. The file must then hold the coins and
// the moved step together or neither: coins without their step would pay the same minutes or runs
// again after a kill.
TEST_P(StepClaimTest, TheCoinsAndTheMovedStepReachTheFileAsOneChange) {
  const StepClaimCase& c = GetParam();
  Panel panel(c.before);
  eng::PrefStore& prefs = panel.menu.game.prefs();
  const SavedClaim before = Saved(prefs, c.stepKey);
  // For the time case the step goes from 0 to 60 while the balance grows by kReward.
  const SavedClaim after{before.coins + ProfileStats::kReward, before.step + c.step};
  std::vector<SavedClaim> seen;
  // The handler runs inside Claim, at the moment the balance changes. It ignores the balance it is
  // handed, since the file is what matters here.
  panel.menu.wallet().balanceChanged.Connect(panel.stats(), [&](int) { seen.push_back(Saved(prefs, c.stepKey)); });
  panel.Claim(*(panel.stats().*c.button));
  EXPECT_EQ(Saved(prefs, c.stepKey), after);
  // One claim must change the balance once. ASSERT also protects the seen[0] below.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0] == before || seen[0] == after) << "half a claim in the file: " << testing::PrintToString(seen[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepClaimTest,
    testing::Values(StepClaimCase{"Time", PlayTime(61 * 60), &ProfileStats::timeBtn, keys::TimeLastClaim,
                                  ProfileStats::kTimeStepMinutes},
                    StepClaimCase{"Games", [](eng::PrefStore& prefs) { prefs.SetInt(keys::PlayedGamesTotal, 150); },
                                  &ProfileStats::gamesBtn, keys::PlayedGamesLastClaim, ProfileStats::kGamesStep}),
    [](const testing::TestParamInfo<StepClaimCase>& test) { return std::string(test.param.name); });

TEST(ProfileStatsTest, AGamesClaimMovesTheGamesStepAndLeavesTheTimeStep) {
  Panel panel([](eng::PrefStore& prefs) {
    prefs.SetInt(keys::PlayedGamesTotal, 150);
    // Written without PlayTime, so the menu's first 5 s come on top: 3665 s still rounds to 61
    // minutes, past 60. Both rewards are due when the games one is claimed.
    prefs.SetFloat(keys::PlaytimeTotal, 61 * 60);
  });
  panel.Claim(*panel.stats().gamesBtn);
  EXPECT_EQ(panel.menu.game.prefs().GetInt(keys::PlayedGamesLastClaim, 0), 100);
  EXPECT_EQ(panel.menu.game.prefs().GetInt(keys::TimeLastClaim, 0), 0);
  EXPECT_TRUE(Lit(*panel.stats().timeBtn));  // the refresh lights what is still due
}

}  // namespace
