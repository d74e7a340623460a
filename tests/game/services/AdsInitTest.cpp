// The ad wrapper on /OvraAdsService in the real menu scene: the single copy, the interstitial chance
// on returns to the menu, the rewarded advert and what each ending pays, and the menu's "Free coins"
// buttons (enabled when an advert is ready, and saying why when not).
#include <gtest/gtest.h>

#include <string>

#include "menu/AdButtonHint.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuManager.h"
#include "platform/clients/HouseAdClient.h"
#include "support/clients/RecordingAdClient.h"
#include "support/clients/RecordingGameServiceClient.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "profile/Wallet.h"
#include "services/AdsInit.h"
#include "services/GPGSIds.h"
#include "services/GooglePlayServices.h"

namespace {

// The two numbers are positions in the list that Scenes() returns, so its order and these
// constants must change together.
constexpr int kMenu = 0;
constexpr int kMiniGame = 1;
const std::string kThanks(GPGSIds::achievement_thanks_for_your_support);

// The real menu next to a stand-in mini-game, with /GooglePlayServices on a recording client; the
// ad wrapper talks to the embedded house-ad client, or to a recording one when asked.
class AdsMenu {
 public:
  // The game member is initialised before recordingAds_, because it is declared earlier. That does
  // no harm: Scenes() only stores a build function that holds this, and the flag is read when
  // Start() loads the menu.
  explicit AdsMenu(bool recordingAds) : game(Scenes()), recordingAds_(recordingAds) {}

  // Declaration order matters here. The game is declared after the two recording clients, the
  // content and the settings its scenes point to, so it is destroyed before them.
  eng::RecordingGameServiceClient services;
  eng::RecordingAdClient ads;
  MenuContent content = MenuContent::Load();
  Settings settings = Settings::Load();
  eng::HeadlessGame game;

  // Prefs and settings that a test wants the menu to start with must be set before this call,
  // since the scene is built from them here.
  void Start() {
    game.Start(kMenu);
    game.StepFrames(1);
  }
  // A run ends (or the player quits): the menu scene loads again.
  void ReturnToMenu() {
    game.world().LoadScene(kMiniGame);
    game.StepFrames(1);
    game.world().LoadScene(kMenu);
    game.StepFrames(2);  // the frame that replaces the scene, and the new scene's first
  }
  // The extra 0.1 s carries the clock past the ready moment, so no test depends on landing exactly
  // on it.
  void WaitUntilReady() { game.StepSeconds(eng::HouseAdClient::kReadySeconds + 0.1); }
  // With the recording client nothing becomes ready by itself: a test decides the moment, and both
  // placements are reported together.
  void ReportReady() {
    ads.ReportReady(AdsInit::kInterstitialPlacement);
    ads.ReportReady(AdsInit::kRewardedPlacement);
  }

  eng::World& world() { return game.world(); }
  AdsInit& wrapper() { return *AdsInit::AdsInstance; }
  MenuManager& menu() { return *world().FindComponent<MenuManager>("/MainMenuCanvas"); }
  int coins() { return game.prefs().GetInt(keys::Coins, 0); }
  int thanksSteps() { return services.Count("IncrementAchievement", kThanks); }
  eng::HouseAdClient& house() { return *world().FindComponent<eng::HouseAdClient>("/OvraAdsService"); }
  // Looks through the kept roots and the scene's own roots, since a second copy could stand in
  // either list. A root already asked to go is not counted, even if it is still listed.
  int adServiceRoots() {
    int n = 0;
    for (const auto* roots : {&world().keptRoots(), &world().sceneRoots()})
      for (const auto& root : *roots) n += root->name() == "OvraAdsService" && !root->destroyRequested() ? 1 : 0;
    return n;
  }
  // Whether every "Free coins" button can be pressed; fails on a mix.
  bool FreeCoinsPressable() {
    const auto& buttons = menu().rewardedAdBtns;
    EXPECT_EQ(buttons.size(), 2u);
    int on = 0;
    for (const auto& b : buttons) on += b->interactable ? 1 : 0;
    // An EXPECT does not end the call: with one button of two enabled, the failure is recorded and
    // the result is still true.
    EXPECT_TRUE(on == 0 || on == static_cast<int>(buttons.size())) << "the two buttons disagree";
    return on > 0;
  }
  eng::Button& HomeFreeCoins() { return *menu().rewardedAdBtns.front(); }
  // Goes through a real tap at the button's place on the screen, so it also tests what a greyed
  // button does with a press. TriggerRewardedAd() on the menu skips that step.
  void TapHomeFreeCoins() { game.Tap(HomeFreeCoins().object().GetComponent<eng::RectTransform>()->ScreenCenter()); }

 private:
  std::vector<eng::SceneDef> Scenes() {
    // Runs again at every load of the menu, not just the first, so whatever it adds must allow for
    // objects kept from an earlier load.
    auto build = [this](eng::World& world) {
      world.SetGameService(&services);
      BuildMainMenuScene(world, content, settings);
      // Added only when no root has this name, so repeated returns to the menu do not pile up
      // services.
      if (!world.FindRoot("GooglePlayServices")) world.CreateObject("GooglePlayServices").AddComponent<GooglePlayServices>();
      if (recordingAds_) {
        // Only the scene's own roots are searched, which is where the wrapper made by this build
        // stands. Its client is swapped during the build, before the scene's first frame, so the
        // recorder sees the Initialize call.
        for (const auto& root : world.sceneRoots()) {
          if (auto* wrapper = root->GetComponent<AdsInit>()) wrapper->client = &ads;
        }
      }
    };
    return {{"MainMenu", build}, {"Shredder", [](eng::World& w) { w.CreateObject("LocalManager"); }}};
  }

  bool recordingAds_;
};

// ---- the single copy and the interstitial --------------------------------------------------------

TEST(AdsInitTest, StartsOnceWithTheSettingsAndNeverShowsAnInterstitialOnTheFirstStart) {
  AdsMenu game(true);
  game.Start();
  ASSERT_EQ(game.ads.Count("Initialize"), 1);
  ASSERT_FALSE(game.settings.adGameId.empty());
  EXPECT_EQ(game.ads.calls().front().text, game.settings.adGameId);
  EXPECT_FALSE(game.ads.calls().front().testMode) << "the shipped game shows its adverts for real";
  // Readiness is reported twenty times over, with a frame after each. If a first start could draw
  // the interstitial at even a third of the time, twenty draws would all miss in about 1 of 3000
  // runs.
  for (int i = 0; i < 20; ++i) {
    game.ReportReady();
    game.game.StepFrames(1);
  }
  EXPECT_EQ(game.ads.Count("Show"), 0);
  EXPECT_TRUE(game.wrapper().IsReady());
}

TEST(AdsInitTest, ReturnsBeforeAnyAdvertIsReadyShowNothingAndLeaveOneService) {
  AdsMenu game(true);
  game.Start();
  // Each return builds the menu scene anew, with no readiness reported. Thirty rounds must leave a
  // single Initialize call and a single service root.
  for (int i = 0; i < 30; ++i) game.ReturnToMenu();
  EXPECT_EQ(game.ads.Count("Show"), 0);
  EXPECT_EQ(game.ads.Count("Initialize"), 1);
  EXPECT_EQ(game.adServiceRoots(), 1);
}

struct ChanceCase {
  const char* name;
  int adsDisabled;  // -1: the key is absent
  // Bounds on the shows per return, both included. Over 300 returns, 0.33 to 0.47 means 99 to 141
  // shows, and 0 to 0 means not one.
  double lowest, highest;
};

class InterstitialChanceTest : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(InterstitialChanceTest, ReturnsToTheMenuShowTheVideoAtTheSeededRate) {
  constexpr int kReturns = 300;
  AdsMenu game(true);
  // A negative value leaves the key unset, so the default is tested apart from a stored 0. It is
  // written before Start() so that the wrapper never runs without it.
  if (GetParam().adsDisabled >= 0) game.game.prefs().SetInt(keys::AdsDisabled, GetParam().adsDisabled);
  game.Start();
  // One report serves all the returns: the interstitial is expected to show many times without a
  // fresh one.
  game.ReportReady();
  for (int i = 0; i < kReturns; ++i) game.ReturnToMenu();
  const double rate = game.ads.Count("Show", AdsInit::kInterstitialPlacement) / static_cast<double>(kReturns);
  EXPECT_GE(rate, GetParam().lowest);
  EXPECT_LE(rate, GetParam().highest);
  // The total equals the interstitial's own count, so a return never shows the rewarded advert.
  EXPECT_EQ(game.ads.Count("Show"), game.ads.Count("Show", AdsInit::kInterstitialPlacement));
  EXPECT_EQ(game.adServiceRoots(), 1);
}

INSTANTIATE_TEST_SUITE_P(AdsDisabled, InterstitialChanceTest,
                         ::testing::Values(ChanceCase{"Absent", -1, 0.33, 0.47}, ChanceCase{"Zero", 0, 0.33, 0.47},
                                           ChanceCase{"One", 1, 0, 0}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// ---- how each ending pays ------------------------------------------------------------------------

struct EndingCase {
  const char* name;
  bool rewardedRequest;
  eng::AdResult result;
  // Coins added to the 40 the player starts with, not the final balance: 300 here means 340 at the
  // end.
  int coins;
  int steps;
  const char* logLine;  // an exact line, or empty
};

class AdEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(AdEndingTest, PaysAndCountsOnlyWhatWasWatchedToTheEnd) {
  const EndingCase& c = GetParam();
  AdsMenu game(true);
  // A purse that is not empty tells adding from overwriting: a reward that replaced the balance
  // would leave 300 instead of 340.
  game.game.prefs().SetInt(keys::Coins, 40);
  game.Start();
  game.ReportReady();
  std::string placement = AdsInit::kRewardedPlacement;
  if (c.rewardedRequest) {
    game.menu().TriggerRewardedAd();
  } else {
    placement = AdsInit::kInterstitialPlacement;
    // The interstitial comes by chance, so the menu is revisited until one shows, at most 50
    // times. Stopping at the first keeps the count at exactly one for the check below.
    for (int i = 0; i < 50 && game.ads.Count("Show") == 0; ++i) game.ReturnToMenu();
  }
  ASSERT_EQ(game.ads.Count("Show", placement), 1);
  game.ads.ReportStarted(placement);
  game.ads.ReportFinished(placement, c.result);
  game.game.StepFrames(1);
  EXPECT_EQ(game.coins(), 40 + c.coins);
  EXPECT_EQ(game.thanksSteps(), c.steps);
  if (c.steps > 0) {
    // Read only when a step is expected; otherwise the list could be empty or end with some other
    // call.
    EXPECT_EQ(game.services.calls().back().amount, 1);
  }
  if (*c.logLine) {
    EXPECT_EQ(game.game.log().Count(c.logLine), 1);
  }
}

// The two watched rows differ on purpose: both count one step towards the achievement, but only
// the rewarded advert pays coins.
INSTANTIATE_TEST_SUITE_P(
    Endings, AdEndingTest,
    ::testing::Values(EndingCase{"RewardedWatched", true, eng::AdResult::Finished, 300, 1, ""},
                      EndingCase{"RewardedSkipped", true, eng::AdResult::Skipped, 0, 0, "Ad skipped, no reward"},
                      EndingCase{"RewardedFailed", true, eng::AdResult::Failed, 0, 0,
                                 "The ad did not finish due to an error."},
                      EndingCase{"InterstitialWatched", false, eng::AdResult::Finished, 0, 1, ""},
                      EndingCase{"InterstitialSkipped", false, eng::AdResult::Skipped, 0, 0, "Ad skipped, no reward"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(AdsInitTest, WithoutTheGameServiceAWatchedAdvertStillPaysAndTheStepIsSkipped) {
  AdsMenu game(true);
  game.Start();
  if (eng::Object* services = game.world().FindRoot("GooglePlayServices")) game.world().Destroy(services);
  // The frame lets the requested destruction take place before the advert ends, so the wrapper
  // finds no service when it looks for one.
  game.game.StepFrames(1);
  game.ReportReady();
  game.menu().TriggerRewardedAd();
  game.ads.ReportFinished(AdsInit::kRewardedPlacement, eng::AdResult::Finished);
  EXPECT_EQ(game.coins(), 300);
  EXPECT_EQ(game.thanksSteps(), 0);
  EXPECT_TRUE(game.game.log().Contains("No /GooglePlayServices"));
}

TEST(AdsInitTest, TheClientsErrorsAreLoggedAsTheyAre) {
  AdsMenu game(true);
  game.Start();
  game.ads.ReportError("Placement \"banner\" is not configured");
  bool found = false;
  // The lines are walked by hand because both the level and the whole text must match; a count by
  // text would accept the message at a lower level.
  for (const auto& line : game.game.log().lines())
    found |= line.level == eng::LogLevel::Error && line.text == "Placement \"banner\" is not configured";
  EXPECT_TRUE(found);
}

// ---- with the house adverts, as a player sees them ------------------------------------------------

TEST(AdsInitTest, ARewardedAdvertWatchedToTheEndAddsExactly300AndOneStep) {
  AdsMenu game(false);
  game.game.prefs().SetInt(keys::Coins, 25);
  game.Start();
  EXPECT_FALSE(game.FreeCoinsPressable());
  game.WaitUntilReady();
  ASSERT_TRUE(game.FreeCoinsPressable());

  game.TapHomeFreeCoins();
  ASSERT_TRUE(game.house().isShowing());
  EXPECT_FALSE(game.FreeCoinsPressable());
  // Half a second before the end nothing may be paid. The next 0.6 s step goes 0.1 s past the end,
  // so the payment is pinned to the finish.
  game.game.StepSeconds(eng::HouseAdClient::kAdvertSeconds - 0.5);
  EXPECT_EQ(game.coins(), 25) << "paid before the end";
  game.game.StepSeconds(0.6);
  EXPECT_FALSE(game.house().isShowing());
  EXPECT_EQ(game.coins(), 325);
  // The text on the screen must follow the purse without the menu being loaded again: 25 + 300
  // shows as 325.
  EXPECT_EQ(game.menu().currencyTexts.front()->text, "325");
  EXPECT_EQ(game.thanksSteps(), 1);
  // A finished advert does not bring the next one with it: the buttons stay grey until another
  // loading time has passed.
  EXPECT_FALSE(game.FreeCoinsPressable());
  game.WaitUntilReady();
  EXPECT_TRUE(game.FreeCoinsPressable());
}

TEST(AdsInitTest, ARewardedAdvertClosedEarlyIsSkippedAndChangesNothing) {
  AdsMenu game(false);
  game.game.prefs().SetInt(keys::Coins, 25);
  game.Start();
  game.WaitUntilReady();
  game.TapHomeFreeCoins();
  game.game.StepSeconds(2);
  eng::Object* close = game.world().Find("/OvraAdsService/HouseAdCanvas/CloseButton");
  ASSERT_NE(close, nullptr);
  game.game.Tap(close->GetComponent<eng::RectTransform>()->ScreenCenter());
  // Runs a whole advert's length after the close, so a reward still tied to the original end time
  // would show up in the checks below.
  game.game.StepSeconds(eng::HouseAdClient::kAdvertSeconds);
  EXPECT_EQ(game.game.log().Count("Ad skipped, no reward"), 1);
  EXPECT_EQ(game.coins(), 25);
  EXPECT_EQ(game.thanksSteps(), 0);
}

// ---- the buttons ----------------------------------------------------------------------------------

TEST(AdsInitTest, APressOnAGreyedButtonBeforeAnyAdvertIsReadySaysWhyAndShowsNothing) {
  AdsMenu game(true);
  game.Start();
  ASSERT_FALSE(game.FreeCoinsPressable());
  game.TapHomeFreeCoins();
  EXPECT_EQ(game.game.log().Count("Ads not ready yet!"), 1);
  EXPECT_EQ(game.ads.Count("Show"), 0);
  // The bubble exists only while the hint is up, so finding it by path proves that the press was
  // answered, and not finding it later proves that it went away.
  eng::Object* bubble = game.world().Find("/MainMenuCanvas/AdHint/Bubble");
  ASSERT_NE(bubble, nullptr) << "the press explained nothing";
  EXPECT_EQ(bubble->GetComponentInChildren<eng::Text>()->text, AdButtonHint::kLoading);
  game.game.StepSeconds(AdButtonHint::kSeconds + 0.1);
  EXPECT_EQ(game.world().Find("/MainMenuCanvas/AdHint/Bubble"), nullptr);
}

struct ReasonCase {
  const char* name;
  bool clientError;
  bool ready;
  bool requested;  // a rewarded advert was asked for since
  const char* reason;
};

class AdButtonReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(AdButtonReasonTest, TheBubbleNamesWhyTheButtonsAreGreyed) {
  const ReasonCase& c = GetParam();
  AdsMenu game(true);
  game.Start();
  // The steps come in this order because a request can show an advert only once one is ready, and
  // that show is what turns the buttons grey again.
  if (c.clientError) game.ads.ReportError("The ad game id \"\" is not a text of digits");
  if (c.ready) game.ReportReady();
  if (c.requested) game.menu().TriggerRewardedAd();
  ASSERT_FALSE(game.FreeCoinsPressable());
  game.TapHomeFreeCoins();
  eng::Object* bubble = game.world().Find("/MainMenuCanvas/AdHint/Bubble");
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->GetComponentInChildren<eng::Text>()->text, c.reason);
  // In the requested case the one show comes from TriggerRewardedAd() above; the tap on the grey
  // button must not add a second.
  EXPECT_EQ(game.ads.Count("Show"), c.requested ? 1 : 0) << "a greyed button must not show an advert";
}

INSTANTIATE_TEST_SUITE_P(States, AdButtonReasonTest,
                         ::testing::Values(ReasonCase{"Loading", false, false, false, AdButtonHint::kLoading},
                                           ReasonCase{"ClientRefused", true, false, false, AdButtonHint::kNoAds},
                                           ReasonCase{"NextOneLoading", false, true, true, AdButtonHint::kNextOnItsWay}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(AdsInitTest, TheButtonsFollowReadinessAndANewMenuAfterARunKnowsItAtOnce) {
  AdsMenu game(true);
  game.game.prefs().SetInt(keys::AdsDisabled, 1);  // no interstitial in the way
  game.Start();
  game.ReportReady();
  EXPECT_TRUE(game.FreeCoinsPressable());
  // Showing the advert uses up its readiness, so the buttons go grey until the client reports
  // again.
  game.menu().TriggerRewardedAd();
  EXPECT_FALSE(game.FreeCoinsPressable());
  game.ReportReady();
  EXPECT_TRUE(game.FreeCoinsPressable());

  // Readiness told while a mini-game is loaded reaches no menu; the next menu still knows it.
  game.menu().TriggerRewardedAd();
  // The two loads are written out instead of calling ReturnToMenu(), because the report has to
  // arrive between them, while no menu exists.
  game.world().LoadScene(kMiniGame);
  game.game.StepFrames(1);
  game.ReportReady();
  game.world().LoadScene(kMenu);
  game.game.StepFrames(2);
  EXPECT_TRUE(game.FreeCoinsPressable());
  // And one that comes back while an advert is still on its way keeps its buttons greyed.
  game.menu().TriggerRewardedAd();
  // No report is made after the last request, so the menu built here must take the grey state from
  // the wrapper that outlived the old one.
  game.ReturnToMenu();
  EXPECT_FALSE(game.FreeCoinsPressable());
}

// ---- test mode ------------------------------------------------------------------------------------

struct TestModeCase {
  const char* name;
  bool testMode;    // as the settings give it
  const char* tag;  // the house advert's tag
};

class AdTestModeTest : public ::testing::TestWithParam<TestModeCase> {};

// The switch stays: the settings' test mode reaches the ad client, and the house advert wears it.
// (One menu a test: the wrapper is a single copy.)
TEST_P(AdTestModeTest, TheSettingsTestModeReachesTheClient) {
  AdsMenu game(true);
  // The build hands this settings object to the menu scene, so the change has to come before
  // Start() to reach the client's Initialize call.
  game.settings.adTestMode = GetParam().testMode;
  game.Start();
  ASSERT_EQ(game.ads.Count("Initialize"), 1);
  EXPECT_EQ(game.ads.calls().front().testMode, GetParam().testMode);
}

TEST_P(AdTestModeTest, TheHouseAdvertIsTaggedAsTheSettingsSay) {
  AdsMenu game(false);
  game.settings.adTestMode = GetParam().testMode;
  game.Start();
  // The tag is part of the advert's own canvas, so the advert has to be loaded and opened by a tap
  // before its label can be read.
  game.WaitUntilReady();
  game.TapHomeFreeCoins();
  ASSERT_TRUE(game.house().isShowing());
  eng::Text* tag = game.world().FindComponent<eng::Text>("/OvraAdsService/HouseAdCanvas/Tag/Label");
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->text, GetParam().tag);
}

INSTANTIATE_TEST_SUITE_P(Modes, AdTestModeTest,
                         ::testing::Values(TestModeCase{"On", true, "Test advert"}, TestModeCase{"Off", false, "Advert"}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
