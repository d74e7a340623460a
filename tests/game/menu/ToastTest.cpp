// The toast: one card at a time, each shown in turn, and the rewards and links that show one.
#include "menu/Toast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/menu/MenuHarness.h"
#include "menu/ProfileStats.h"
#include "names/GameNames.h"
#include "platform/app/AppHost.h"
#include "platform/clients/HouseAdClient.h"
#include "platform/gfx/Screen.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "services/GPGSIds.h"
#include "services/OpenInBrowser.h"

namespace {

using menu_test::MenuHarness;

// Throws if the scene has no toast, so the tests can use the reference without a check of their
// own.
Toast& TheToast(MenuHarness& menu) {
  Toast* toast = menu.world().FindComponent<Toast>(names::kToastPath);
  if (!toast) throw std::runtime_error("no /Toast");
  return *toast;
}

// Every card the toast has shown or holds, in order, while the menu runs on for a while.
std::vector<std::string> CardsWithin(MenuHarness& menu, double seconds) {
  std::vector<std::string> seen;
  // Pending lists the card on show and those waiting behind it, so a card is noted before its turn
  // comes. Texts are kept once each: two cards with the same words count as one here.
  auto note = [&] {
    for (const std::string& text : TheToast(menu).Pending()) {
      if (std::find(seen.begin(), seen.end(), text) == seen.end()) seen.push_back(text);
    }
  };
  // Notes the cards already there before the first frame, which the loop alone could miss.
  note();
  // Sixty frames make a second, so 0.5 s is 30 frames, with a look at the toast after each.
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    menu.game.StepFrames(1);
    note();
  }
  return seen;
}

TEST(ToastTest, ACardWaitsForTheOneBeforeItAndNoneIsDropped) {
  MenuHarness menu;
  menu.Start();
  Toast& toast = TheToast(menu);
  eng::Object& card = *toast.card;
  EXPECT_FALSE(card.activeSelf());

  // Both are asked for in the same frame. The first goes up at once and the second waits, but
  // Pending names both, the one on show first.
  toast.Show("First", Toast::Kind::Coins);
  toast.Show("Second", Toast::Kind::Notice);
  EXPECT_EQ(toast.showing(), "First");
  EXPECT_EQ(toast.Pending(), (std::vector<std::string>{"First", "Second"}));
  EXPECT_TRUE(card.activeSelf());
  EXPECT_EQ(toast.label->text, "First");

  // A card's whole life: sliding in, staying, sliding out. The checks fall 0.2 s before its end
  // and, after 0.3 s more, 0.1 s past it.
  const double oneCard = Toast::kInSeconds + Toast::StaySeconds("First") + Toast::kOutSeconds;
  menu.game.StepSeconds(oneCard - 0.2);
  EXPECT_EQ(toast.showing(), "First") << "taken away before its time";
  menu.game.StepSeconds(0.3);
  EXPECT_EQ(toast.showing(), "Second");
  EXPECT_EQ(toast.label->text, "Second");
  // The second card starts as the first one ends, and this step finishes 0.1 s past its end. That
  // works as long as "Second" stays no more than that 0.1 s longer than "First".
  menu.game.StepSeconds(oneCard);
  EXPECT_EQ(toast.showing(), "");
  EXPECT_FALSE(card.activeSelf());
}

TEST(ToastTest, ACardSlidesInBelowTheTopEdgeAndLongerWordsStayLonger) {
  MenuHarness menu;
  menu.Start();
  Toast& toast = TheToast(menu);
  toast.Show("Hello", Toast::Kind::Achievement);
  // Taken before any frame has run, so this is where the slide begins.
  const eng::Rect start = toast.card->GetComponent<eng::RectTransform>()->ScreenRect();
  menu.game.StepSeconds(Toast::kInSeconds + 0.1);
  const eng::Rect in = toast.card->GetComponent<eng::RectTransform>()->ScreenRect();
  // Screen y grows upwards and a rect's y is its lower edge. A lower edge at or over the screen's
  // height puts the whole card out of sight; once in, the upper edge y + height must fit under
  // that height.
  EXPECT_GE(start.y, eng::kDesignHeight) << "a card starts above the screen";
  EXPECT_LE(in.y + in.height, eng::kDesignHeight);
  EXPECT_GT(in.y, eng::kDesignHeight - 300) << "a card stays near the top";

  // Short words get the basic time, and longer ones are given more: 90 characters must stay over 5
  // s.
  EXPECT_EQ(Toast::StaySeconds("Hello"), Toast::kStaySeconds);
  EXPECT_GT(Toast::StaySeconds(std::string(90, 'a')), 5.0f) << "an address needs time to read";
}

// ---- what shows one ------------------------------------------------------------------------------

struct RewardCase {
  const char* name;
  // Fills the store before the menu starts. Then act brings the reward about, the cards are
  // watched, and expected is asked last. It is a function because some texts, such as a skin's
  // name, come from the running menu.
  std::function<void(eng::PrefStore&)> before;
  std::function<void(MenuHarness&)> act;
  std::function<std::string(MenuHarness&)> expected;
  // How long the cards are watched after act; a case can ask for more than the usual second.
  double watchSeconds = 1;
};

class RewardToastTest : public ::testing::TestWithParam<RewardCase> {};

// Buys as a player would, with a tap on the screen instead of a call to Buy. The button's centre
// is read after the 0.6 s, so the tap lands where the button stands once Next has moved the shop
// on.
void BuyTheSecondSkin(MenuHarness& menu) {
  menu.Press("Shop");
  menu.Press("Next");
  menu.game.StepSeconds(0.6);
  CharacterShopEntity& e = menu.entry(1);
  menu.game.Tap(e.notOwnedControls.at(0)->GetComponent<eng::RectTransform>()->ScreenCenter());
  menu.game.StepFrames(1);
}

const std::string kTerms = "https://example.org/newsproof/terms";

TEST_P(RewardToastTest, ShowsItsToast) {
  const RewardCase& c = GetParam();
  // The terms address is put into the settings here, so the NoBrowser case knows exactly which
  // address its card must show.
  MenuHarness menu({.before = c.before, .edit = [](MenuContent&, Settings& settings) {
                      settings.termsOfServiceUrl = kTerms;
                    }});
  menu.Start();
  menu.game.StepFrames(2);  // signed in
  c.act(menu);
  const std::vector<std::string> cards = CardsWithin(menu, c.watchSeconds);
  const std::string expected = c.expected(menu);
  // The card may come anywhere among those seen, since one action can show several: the same
  // purchase serves both the Purchase and the AchievementUnlocked case.
  EXPECT_NE(std::find(cards.begin(), cards.end(), expected), cards.end())
      << "no card read \"" << expected << "\"; seen: " << ::testing::PrintToString(cards);
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardToastTest,
    ::testing::Values(
        RewardCase{"Purchase", [](eng::PrefStore& p) { p.SetInt(keys::Coins, 600); }, BuyTheSecondSkin,
                   [](MenuHarness& m) { return m.entry(1).skinName + " is yours!"; }},
        RewardCase{"AchievementUnlocked", [](eng::PrefStore& p) { p.SetInt(keys::Coins, 600); }, BuyTheSecondSkin,
                   [](MenuHarness&) {
                     // The recording service tells an unlock under its id.
                     return "Achievement unlocked: " + std::string(GPGSIds::achievement_fashion_collector);
                   },
                   4},
        RewardCase{"Advert",
                   [](eng::PrefStore&) {},
                   [](MenuHarness& m) {
                     // Steps just past the time the advert needs to be ready, starts it, then
                     // steps just past its length so that the reward has been paid.
                     m.game.StepSeconds(eng::HouseAdClient::kReadySeconds + 0.1);
                     m.menu().TriggerRewardedAd();
                     m.game.StepSeconds(eng::HouseAdClient::kAdvertSeconds + 0.2);
                   },
                   [](MenuHarness&) { return std::string("Thanks for watching: +300 coins"); }},
        RewardCase{"ProfileReward",
                   [](eng::PrefStore& p) { p.SetFloat(keys::PlaytimeTotal, 61 * 60); },
                   [](MenuHarness& m) {
                     // The stored 61 minutes are past the first 60, so the time bar's reward is
                     // due, and "+300" is pressed on the open panel.
                     m.menu().profileButtons.at(0)->Click();
                     m.game.StepFrames(3);
                     m.Press("+300");
                   },
                   [](MenuHarness&) { return std::string("Reward claimed: +300 coins"); }},
        RewardCase{"TermsOfService", [](eng::PrefStore&) {}, [](MenuHarness& m) { m.Press("Terms of service"); },
                   [](MenuHarness&) { return std::string(kOpeningBrowser); }},
        RewardCase{"NoBrowser", [](eng::PrefStore&) {},
                   [](MenuHarness& m) {
                     // Set before the press, because opening the page is what must fail. The card
                     // then has to carry the address itself for the player to read.
                     m.game.host().browserOpens = false;
                     m.Press("Terms of service");
                   },
                   [](MenuHarness&) { return "No browser could be opened. The address is " + kTerms; }},
        RewardCase{"FeedbackForm",
                   [](eng::PrefStore& p) {
                     p.SetInt(keys::GameNumber, 1);
                     p.SetString(keys::PlayerId, "483920");
                   },
                   [](MenuHarness& m) { m.Press("Give feedback"); },
                   [](MenuHarness&) { return std::string(kOpeningBrowser); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ToastTest, ABuyThatFailsShowsNoPurchase) {
  MenuHarness menu({.before = [](eng::PrefStore& p) { p.SetInt(keys::Coins, 100); }});
  menu.Start();
  // Calls Buy directly with 100 coins in the store, too few for this skin.
  menu.entry(1).Buy();
  const std::vector<std::string> cards = CardsWithin(menu, 0.5);
  // Counts this one text and no other, so an unrelated card would not fail the test.
  EXPECT_EQ(std::count(cards.begin(), cards.end(), menu.entry(1).skinName + " is yours!"), 0);
}

}  // namespace
