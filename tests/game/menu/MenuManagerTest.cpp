// The main menu: Play and practice, Back, the labels, the clock, the play-time counter and the
// buttons that reach the services.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "game/menu/MenuHarness.h"
#include "platform/audio/AudioSource.h"
#include "platform/gfx/Animator.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "profile/PrefKeys.h"
#include "services/AdsInit.h"
#include "services/GameSounds.h"

namespace {

using menu_test::MenuHarness;

// The count runs from the start of the game, so a test that begins later takes it first and
// compares the difference.
int Clicks(MenuHarness& menu) { return menu.game.sounds().Count(GameSounds::Clip(GameSound::Click)); }

// Searches the kept roots as well as the scene's own, so the controller is found whichever list it
// is in; returns null when no root has that name.
GameManager* RunController(MenuHarness& menu) {
  for (const auto* roots : {&menu.world().keptRoots(), &menu.world().sceneRoots()}) {
    for (const auto& root : *roots) {
      if (root->name() == "GlobalManager") return root->GetComponent<GameManager>();
    }
  }
  return nullptr;
}

TEST(PlayButtonTest, TheFirstPressSuggestsPracticeAndTheSecondStartsARun) {
  MenuHarness menu;
  menu.Start();
  MenuManager& m = menu.menu();
  ASSERT_FALSE(m.globalManager->activeSelf());
  ASSERT_FALSE(m.practicePopUp->activeSelf());

  menu.Press("Play");
  EXPECT_TRUE(m.practicePopUp->activeSelf());
  // The press that only suggests practice makes no click sound and counts no run; it just records
  // that the player has played before, which is what changes the second press.
  EXPECT_EQ(Clicks(menu), 0);
  EXPECT_FALSE(m.globalManager->activeSelf());
  EXPECT_EQ(menu.game.prefs().GetInt(keys::PlayedBefore, 0), 1);
  EXPECT_EQ(menu.game.prefs().GetInt(keys::GameNumber, 0), 0);

  // Closes the suggestion by hand, so the last check of this test shows that the second press did
  // not open it again.
  m.practicePopUp->SetActive(false);
  menu.Press("Play");
  EXPECT_EQ(Clicks(menu), 1);
  EXPECT_TRUE(m.globalManager->activeSelf());
  EXPECT_EQ(menu.game.prefs().GetInt(keys::GameNumber, 0), 1);
  EXPECT_FALSE(m.practicePopUp->activeSelf());
}

TEST(PlayButtonTest, APlayerWhoPlayedBeforeGoesStraightToARun) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) { prefs.SetInt(keys::PlayedBefore, 1); }});
  menu.Start();
  menu.Press("Play");
  EXPECT_FALSE(menu.menu().practicePopUp->activeSelf());
  EXPECT_EQ(menu.game.prefs().GetInt(keys::GameNumber, 0), 1);
  // The run loads a mini-game in the background and the menu goes.
  menu.game.StepFrames(3);
  // The run picks the mini-game, so the test asks only that the active scene is no longer the
  // menu.
  EXPECT_NE(menu.world().activeSceneIndex(), 0);
  EXPECT_EQ(menu.world().Find("/MainMenuCanvas"), nullptr);
}

TEST(PracticePopUpTest, OffersOneControlPerMiniGameSceneNamedAfterIt) {
  MenuHarness menu;
  menu.Start();
  menu.Press("Play");
  EXPECT_NE(menu.FindButton("Shredder"), nullptr);
  EXPECT_NE(menu.FindButton("Don't share"), nullptr);
  EXPECT_NE(menu.FindButton("Play a full run"), nullptr);
  int practice = 0;
  eng::Object* card = menu.menu().practicePopUp->FindChild("Card");
  // Counts by name prefix, which leaves out the card's other children, such as the control for a
  // full run. The harness has three scenes, so without the menu two controls are expected.
  for (int i = 0; i < card->childCount(); ++i) practice += card->GetChild(i)->name().starts_with("Practice") ? 1 : 0;
  EXPECT_EQ(practice, menu.world().sceneCount() - 1);
}

TEST(PracticePopUpTest, APracticeControlShowsTheRunControllerAndPractisesItsScene) {
  MenuHarness menu;
  menu.Start();
  menu.Press("Play");
  menu.Press("Don't share");
  GameManager* run = RunController(menu);
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(run->object().activeSelf());
  EXPECT_TRUE(run->practiceMode);
  // "DontShare" is third in the harness's scene list, so its index is 2.
  EXPECT_EQ(run->currentPracticeScene, 2);
  EXPECT_EQ(menu.game.prefs().GetInt(keys::GameNumber, 0), 0);
  menu.game.StepFrames(3);
  EXPECT_EQ(menu.world().activeSceneName(), "DontShare");
}

// Practice is not only the first Play press's suggestion: the menu's Practice control opens the same
// choices on every visit.
TEST(PracticePopUpTest, ThePracticeControlReachesPracticeOnALaterMenuVisit) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) { prefs.SetInt(keys::PlayedBefore, 1); }});
  menu.Start();
  menu.Press("Practice");
  ASSERT_TRUE(menu.menu().practicePopUp->activeSelf());
  // This headline belongs to the deliberate way in, through the Practice control, as opposed to
  // the suggestion after a first Play.
  EXPECT_EQ(menu.menu().practiceHeadline->text, "Practice");
  menu.Press("Shredder");
  menu.game.StepFrames(3);
  EXPECT_EQ(menu.world().activeSceneName(), "Shredder");
  GameManager* run = RunController(menu);
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(run->practiceMode);
  EXPECT_EQ(menu.game.prefs().GetInt(keys::GameNumber, 0), 0);  // no run was started
}

// Needs no harness, since the title comes from the content alone. A listed title wins; otherwise
// the name is split before an inner capital and at an underscore, with its letters kept as they
// are.
TEST(PracticePopUpTest, TheTitleOfASceneWithoutOneIsItsNameInWords) {
  MenuContent content;
  content.miniGameTitles = {{"DontShare", "Don't share"}};
  EXPECT_EQ(content.MiniGameTitle("DontShare"), "Don't share");
  EXPECT_EQ(content.MiniGameTitle("NewsCast"), "News Cast");
  EXPECT_EQ(content.MiniGameTitle("Shredder"), "Shredder");
  EXPECT_EQ(content.MiniGameTitle("read_beyond"), "read beyond");
}

// Starts the menu and takes its first two panels, in the order in which Back closes them. The
// pointers are good only while this visit of the menu is loaded.
class BackTest : public testing::Test {
 protected:
  void SetUp() override {
    menu.Start();
    first = menu.menu().panels.at(0).get();
    second = menu.menu().panels.at(1).get();
  }
  MenuHarness menu;
  eng::Object* first = nullptr;
  eng::Object* second = nullptr;
};

// The Back button, the Escape key and the phone's back key (which arrives as "escape") act alike.
TEST_F(BackTest, EachBackClosesTheFirstOpenPanelInOrder) {
  // Both ways run through the same steps. The panels are opened again and the click count is read
  // anew on each pass, because both carry over from the pass before.
  for (bool byKey : {false, true}) {
    first->SetActive(true);
    second->SetActive(true);
    const int clicks = Clicks(menu);
    auto back = [&] {
      if (byKey) {
        menu.game.PressKey("escape");
      } else {
        menu.menu().Back();
        // A frame apart, as presses are: one click sound started twice in a frame plays once.
        menu.game.StepFrames(1);
      }
    };
    back();
    EXPECT_FALSE(first->activeSelf()) << byKey;
    EXPECT_TRUE(second->activeSelf()) << byKey;
    back();
    EXPECT_FALSE(second->activeSelf()) << byKey;
    back();  // nothing left to close: only the click
    EXPECT_EQ(Clicks(menu), clicks + 3) << byKey;
  }
}

TEST_F(BackTest, UnderAScreenThatHoldsTheKeysTheBackKeyClosesNothing) {
  first->SetActive(true);
  // The address of this variable stands for the screen holding the keys; its value plays no part.
  // The same address must be passed to let the keys go.
  const int over = 0;  // an advert or a service screen
  menu.world().input().HoldKeys(&over);
  menu.game.PressKey("escape");
  EXPECT_TRUE(first->activeSelf());
  menu.world().input().LetKeysGo(&over);
  menu.game.StepFrames(1);
  menu.game.PressKey("escape");
  EXPECT_FALSE(first->activeSelf());
}

// A panel is left open under the shop to show the order: while the carousel is active, Back leaves
// the shop and does not go on to the panels.
TEST_F(BackTest, WhileBrowsingBackLeavesTheShopAndClosesNoPanel) {
  second->SetActive(true);
  menu.Press("Shop");
  MenuManager& m = menu.menu();
  ASSERT_TRUE(m.carouselActive);
  // Entering the shop hides storeI and shows storeC; leaving it fires the opposite triggers. The
  // counts add up over the test, so the second departure below brings storeC's "hide" to 2.
  EXPECT_EQ(m.storeI->TriggerCount("hide"), 1);
  EXPECT_EQ(m.storeC->TriggerCount("show"), 1);
  const int clicks = Clicks(menu);

  menu.game.PressKey("escape");
  EXPECT_FALSE(m.carouselActive);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(m.storeC->TriggerCount("hide"), 1);
  EXPECT_EQ(m.storeI->TriggerCount("show"), 1);
  EXPECT_EQ(Clicks(menu), clicks + 1);

  menu.Press("Shop");
  menu.Press("Back");
  EXPECT_FALSE(m.carouselActive);
  EXPECT_EQ(m.storeC->TriggerCount("hide"), 2);
}

TEST(PlayTimeTest, TheFirstSixtyTwoSecondsInTheMenuAddSixtyFive) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) { prefs.SetFloat(keys::PlaytimeTotal, 10); }});
  menu.Start();
  // Calls at 0 s, 5 s, ... 60 s.
  menu.game.StepSeconds(62 - 1.0 / 60);
  EXPECT_FLOAT_EQ(menu.game.prefs().GetFloat(keys::PlaytimeTotal, 0), 75);
  // Leaving the menu stops the counter.
  menu.Load(MenuHarness::kMiniGameScene);
  // Twenty seconds would be long enough for several more additions if the counter went on after
  // the menu.
  menu.game.StepSeconds(20);
  EXPECT_FLOAT_EQ(menu.game.prefs().GetFloat(keys::PlaytimeTotal, 0), 75);
}

struct ClockCase {
  int hour, minute;
  const char* shown;
};

class ClockDigitalTest : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockDigitalTest, ShowsHoursAndMinutesWithLeadingZeros) {
  MenuHarness menu;
  menu.Start();
  const ClockCase c = GetParam();
  // The case is captured by value because the world keeps calling this source after the statement
  // ends. The menu is already running, so a frame must pass before the label shows the new time.
  menu.world().SetLocalTimeSource([c] { return eng::LocalTime{c.hour, c.minute}; });
  menu.game.StepFrames(1);
  EXPECT_EQ(menu.Label("/MainMenuCanvas/HomeView/Clock").text, c.shown);
}

// The cases cover both ends of the day, single digits that need a leading zero in both places, and
// a time that needs none.
INSTANTIATE_TEST_SUITE_P(Menu, ClockDigitalTest,
                         testing::Values(ClockCase{0, 0, "00:00"}, ClockCase{7, 3, "07:03"}, ClockCase{23, 59, "23:59"},
                                         ClockCase{12, 30, "12:30"}));

struct NameCase {
  const char* name;
  // Without a value the key is not written at all, which is a different case from a key that holds
  // some text.
  std::optional<std::string> stored;
  std::string shown;
};

// GoogleTest calls this to print the parameter; without it a failure would show the struct as raw
// bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class PlayerNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(PlayerNameTest, ShowsTheStoredNameOrYourProfile) {
  const NameCase& c = GetParam();
  // With the game service off, the world has no client that could supply a name, so the label
  // depends on the store.
  MenuHarness menu({.gameService = false, .before = [&](eng::PrefStore& prefs) {
                      if (c.stored) prefs.SetString(keys::LocalPlayerName, *c.stored);
                    }});
  menu.Start();
  EXPECT_EQ(menu.menu().profileNameTexts.at(0)->text, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Menu, PlayerNameTest,
                         testing::Values(NameCase{"Absent", std::nullopt, "Your profile"},
                                         NameCase{"Stored", "Ada", "Ada"}, NameCase{"Empty", "", ""}),
                         [](const testing::TestParamInfo<NameCase>& test) { return std::string(test.param.name); });

TEST(PlayerNameTest, TheSetPlayerNameMessageShowsANameStoredMeanwhile) {
  MenuHarness menu({.gameService = false});
  menu.Start();
  // Written after the menu was built, so the label can show it only if the message makes the menu
  // read the store again.
  menu.game.prefs().SetString(keys::LocalPlayerName, "Grace");
  menu.world().SendMessage(menu.world().Find("/MainMenuCanvas"), "SetPlayerName");
  EXPECT_EQ(menu.menu().profileNameTexts.at(0)->text, "Grace");
}

struct TipCase {
  const char* name;
  std::vector<std::string> tips;
  // The texts that may appear. With several tips the choice is not fixed, so the test accepts any
  // one of them.
  std::vector<std::string> allowed;
};

void PrintTo(const TipCase& c, std::ostream* os) { *os << c.name; }

class TipTest : public testing::TestWithParam<TipCase> {};

TEST_P(TipTest, ShowsOneOfTheTipsOrCheckTheDate) {
  const TipCase& c = GetParam();
  MenuHarness menu({.edit = [&](MenuContent& content, Settings&) { content.tips = c.tips; }});
  menu.Start();
  const std::string shown = menu.menu().tipOfTheWeekText->text;
  EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), shown), c.allowed.end()) << shown;
}

INSTANTIATE_TEST_SUITE_P(Menu, TipTest,
                         testing::Values(TipCase{"Empty", {}, {"Check the date"}},
                                         TipCase{"One", {"Look twice"}, {"Look twice"}},
                                         TipCase{"Two", {"Look twice", "Ask who"}, {"Look twice", "Ask who"}}),
                         [](const testing::TestParamInfo<TipCase>& test) { return std::string(test.param.name); });

TEST(TipTest, EveryTipIsDrawnAcrossMenuLoads) {
  MenuHarness menu({.edit = [](MenuContent& content, Settings&) { content.tips = {"A", "B", "C"}; }});
  menu.Start();
  std::set<std::string> seen;
  // Each pass leaves the menu and comes back so that a tip is drawn again. If the draw is even
  // among three, the chance that one is still unseen after 40 visits is about 3 × (2/3)^40, less
  // than one in a million.
  for (int visit = 0; visit < 40; ++visit) {
    seen.insert(menu.menu().tipOfTheWeekText->text);
    menu.Load(MenuHarness::kMiniGameScene);
    menu.Load(MenuHarness::kMenuScene);
    menu.game.StepFrames(1);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
}

TEST(TermsOfServiceTest, OpensTheAddressFromTheSettings) {
  MenuHarness menu;
  menu.Start();
  // Makes sure there is an address to open, so the comparison below is not made with an empty
  // setting.
  ASSERT_FALSE(menu.data.settings.termsOfServiceUrl.empty());
  menu.Press("Terms of service");
  ASSERT_EQ(menu.game.host().openedUrls().size(), 1u);
  EXPECT_EQ(menu.game.host().openedUrls()[0], menu.data.settings.termsOfServiceUrl);
}

TEST(TermsOfServiceTest, WithoutAnAcceptableAddressNothingOpens) {
  MenuHarness menu({.edit = [](MenuContent&, Settings& settings) {
    // The address goes through Settings::Parse as the text of a settings file would, so the test
    // covers the refusal of a file address and not only a missing one.
    settings = Settings::Parse(R"({"termsOfServiceUrl": "file:///etc/passwd"})", "settings.json");
  }});
  menu.Start();
  menu.Press("Terms of service");
  EXPECT_TRUE(menu.game.host().openedUrls().empty());
  EXPECT_EQ(menu.game.log().Count("No terms-of-service address is set: nothing opened"), 1);
}

TEST(ServiceButtonsTest, LeaderboardAchievementsAndFreeCoinsReachTheirServices) {
  MenuHarness menu;
  menu.Start();
  menu.game.StepFrames(2);  // the sign-in answers

  menu.Press("Leaderboard");
  menu.Press("Achievements");
  EXPECT_EQ(menu.client.Count("ShowLeaderboardUI"), 1);
  EXPECT_EQ(menu.client.Count("ShowAchievementsUI"), 1);

  // The ad buttons wait for the ad service to report an ad.
  EXPECT_EQ(menu.FindButton("Free coins"), nullptr);
  menu.world().SendMessage(menu.world().Find("/MainMenuCanvas"), "RewardedAdAvailable", true);
  for (const auto& b : menu.menu().rewardedAdBtns) EXPECT_TRUE(b->interactable);
  menu.Press("Free coins");
  // The instance is checked with ASSERT because the next line follows the pointer.
  ASSERT_NE(AdsInit::AdsInstance.get(), nullptr);
  EXPECT_TRUE(AdsInit::AdsInstance->rewardedRequested());
  menu.world().SendMessage(menu.world().Find("/MainMenuCanvas"), "RewardedAdAvailable", false);
  for (const auto& b : menu.menu().rewardedAdBtns) EXPECT_FALSE(b->interactable);
}

TEST(ServiceButtonsTest, WithoutTheServicesTheButtonsReachNobodyAndNothingBreaks) {
  MenuHarness menu({.gameService = false});
  menu.Start();
  // The client is there, only the menu's /GooglePlayServices is gone: the buttons go through it or
  // nowhere, so nothing reaches the client.
  menu.world().SetGameService(&menu.client);
  menu.Press("Leaderboard");
  menu.game.StepFrames(1);  // a frame apart: one click started twice in a frame plays once
  menu.Press("Achievements");
  // Called directly, since no ad was reported and FindButton would not return the disabled button.
  // It shares a frame with the Achievements press, so a click from it would not raise the count of
  // two below.
  menu.menu().TriggerRewardedAd();
  menu.game.StepFrames(1);
  EXPECT_EQ(menu.client.calls().size(), 0u);
  EXPECT_EQ(Clicks(menu), 2);
}

TEST(MuteSwitchTest, TogglesTheStoredStateAndItsPictureWithoutAClick) {
  MenuHarness menu;
  menu.Start();
  MenuManager& m = menu.menu();
  // The same image is looked at through both toggles: the switch changes its sprite and leaves the
  // image in place.
  eng::Image& picture = *m.muteButtons.at(0)->targetGraphic();
  EXPECT_EQ(picture.sprite, m.muteFalse);
  m.MuteBtnClick();
  // The default given to GetInt is the opposite of the expected value, here and after the second
  // toggle, so a key that was never written fails the test.
  EXPECT_EQ(menu.game.prefs().GetInt(keys::MuteAudio, 0), 1);
  EXPECT_EQ(picture.sprite, m.muteTrue);
  EXPECT_TRUE(menu.menuSource().mute);
  m.MuteBtnClick();
  EXPECT_EQ(menu.game.prefs().GetInt(keys::MuteAudio, 1), 0);
  EXPECT_EQ(picture.sprite, m.muteFalse);
  EXPECT_FALSE(menu.menuSource().mute);
  // MuteBtnClick ran twice, so this covers muting as well as unmuting.
  EXPECT_EQ(Clicks(menu), 0);
}

}  // namespace
