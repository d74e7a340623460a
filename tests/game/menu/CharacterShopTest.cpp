// The shop entries: buy, sell and wear, the affordable state and the two shop achievements.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/menu/MenuHarness.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Sprite.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "services/GPGSIds.h"
#include "services/GameSounds.h"

namespace {

using menu_test::MenuHarness;
using menu_test::MenuHarnessOptions;

// Runs the shop entries inside a started menu and checks what a purchase, a sale or a change of
// skin does to wallet, ownership, controls, sounds, log and reported achievements. Balance and
// owned skins are written to the preferences before Start, and entries are then taken by skin id.
// Some tests call Buy, Sell or Use directly to see what changes within the call; others tap by
// screen position, which needs the entry in focus first. An entry picks up changes made elsewhere
// at its next refresh, so those checks first step about half a second.
const std::string kFashion(GPGSIds::achievement_fashion_collector);
const std::string kRich(GPGSIds::achievement_the_rich);

// The returned options outlive this call, so both arguments are captured by value. The extra step
// runs after the coins are written and may overwrite them; an empty one is skipped, because
// calling an empty std::function throws.
MenuHarnessOptions WithCoins(int coins, std::function<void(eng::PrefStore&)> more = {}) {
  return {.before = [coins, more](eng::PrefStore& prefs) {
    prefs.SetInt(keys::Coins, coins);
    if (more) more(prefs);
  }};
}

// Relies on the order of notOwnedControls: the button comes first and the price text second, which
// the price check below reads at index 1.
eng::Button& BuyButton(CharacterShopEntity& e) { return *e.notOwnedControls.at(0)->GetComponent<eng::Button>(); }

// The owned skin's controls; on the skin being worn its badge stands in for Wear.
bool ShowsOwnedControls(CharacterShopEntity& e) {
  const bool worn = e.wornBadge->activeSelf();
  for (const auto& o : e.ownedControls) {
    const bool isWear = o.get() == &e.wearBtn->object();
    // Each control must be active, except Wear on the worn skin, which must be hidden. With the
    // badge on, Wear is expected inactive and the rest active; with it off, all are expected
    // active.
    if (o->activeSelf() != !(isWear && worn)) return false;
  }
  // The other set has to be hidden as well, so an entry that switched only halfway does not pass.
  for (const auto& o : e.notOwnedControls) {
    if (o->activeSelf()) return false;
  }
  return true;
}

// The mirror of ShowsOwnedControls, but with no exception for a worn skin: one active owned
// control is enough to fail.
bool ShowsBuyControls(CharacterShopEntity& e) {
  for (const auto& o : e.ownedControls) {
    if (o->activeSelf()) return false;
  }
  for (const auto& o : e.notOwnedControls) {
    if (!o->activeSelf()) return false;
  }
  return true;
}

TEST(CharacterShopTest, EntriesShowTheirNamesAndPricesOnTheirButtons) {
  MenuHarness menu;
  menu.Start();
  // The child index doubles as skin id and as index into the offers below, so the test stops here
  // if the counts differ.
  ASSERT_EQ(menu.content().childCount(), SkinManager::kSkinCount);
  for (int i = 0; i < menu.content().childCount(); ++i) {
    auto& e = *menu.content().GetChild(i)->GetComponent<CharacterShopEntity>();
    const SkinOffer& offer = menu.data.content.skins.at(static_cast<size_t>(i));
    EXPECT_EQ(e.skinID, i);
    EXPECT_EQ(e.title->text, offer.name);
    EXPECT_EQ(e.notOwnedControls.at(1)->GetComponent<eng::Text>()->text, std::to_string(offer.buyPrice)) << i;
    EXPECT_EQ(e.sellBtn->object().GetChild(1)->GetComponent<eng::Text>()->text, std::to_string(offer.sellPrice)) << i;
    EXPECT_EQ(BuyButton(e).Label(), "Buy");
    EXPECT_EQ(e.sellBtn->Label(), "Sell");
  }
  // The default skin is owned from the start and cannot be sold.
  EXPECT_TRUE(ShowsOwnedControls(menu.entry(0)));
  // The sale is blocked by a disabled button, not a hidden one: ShowsOwnedControls has just found
  // it active.
  EXPECT_FALSE(menu.entry(0).sellBtn->interactable);
  EXPECT_TRUE(menu.entry(1).sellBtn->interactable);
}

TEST(CharacterShopTest, AnUnaffordableSkinTurnsGreenWithinHalfASecondOfAReward) {
  // One coin under the price of 500, the closest balance that still has to show the red, disabled
  // button.
  MenuHarness menu(WithCoins(499));
  menu.Start();
  CharacterShopEntity& e = menu.entry(1);
  ASSERT_EQ(e.buyPrice, 500);
  EXPECT_TRUE(ShowsBuyControls(e));
  EXPECT_FALSE(BuyButton(e).interactable);
  EXPECT_EQ(BuyButton(e).targetGraphic()->sprite, e.redBtn);

  // The coins go to the wallet by message and not through the entry, which has to notice the new
  // balance itself: 499 + 300 = 799, enough for 500.
  menu.world().SendMessage(menu.world().Find("/WalletService"), "AddCoins", 300);
  int frames = 0;
  // The cap of 60 ends the loop if the button never turns; the limit of 30 frames, the half second
  // of the test's name, then fails instead of the test hanging.
  while (!BuyButton(e).interactable && frames < 60) {
    menu.game.StepFrames(1);
    ++frames;
  }
  EXPECT_LE(frames, 30);
  EXPECT_TRUE(BuyButton(e).interactable);
  EXPECT_EQ(BuyButton(e).targetGraphic()->sprite, e.greenBtn);
}

TEST(CharacterShopTest, BuyingWithEnoughCoinsSwitchesToTheOwnedControlsAtOnce) {
  MenuHarness menu(WithCoins(800));
  menu.Start();
  CharacterShopEntity& e = menu.entry(1);
  // Drops sounds from the start of the menu, so the count below covers this purchase alone.
  menu.game.sounds().Clear();
  // No frame is stepped after the call, so the checks hold only if Buy itself switches the
  // controls rather than leaving it to the next refresh. The balance goes from 800 to 300.
  e.Buy();
  EXPECT_EQ(menu.wallet().GetCoins(), 300);
  EXPECT_TRUE(menu.skins().SkinOwned(1));
  EXPECT_TRUE(ShowsOwnedControls(e));
  EXPECT_EQ(menu.client.Count("ReportProgress", kFashion), 1);
  EXPECT_EQ(menu.client.Count("ReportProgress", kRich), 0);
  EXPECT_EQ(menu.game.sounds().Count(GameSounds::Clip(GameSound::Claim)), 1);
  EXPECT_EQ(menu.game.log().Count("Purchase succesful"), 1);
}

TEST(CharacterShopTest, AFailedPurchaseSaysSoButStillReportsAndSounds) {
  MenuHarness menu(WithCoins(499));
  menu.Start();
  CharacterShopEntity& e = menu.entry(1);
  // The button is not interactable at 499 coins, so the failing path is reached by calling Buy
  // directly.
  e.Buy();
  EXPECT_EQ(menu.wallet().GetCoins(), 499);
  EXPECT_FALSE(menu.skins().SkinOwned(1));
  const auto& lines = menu.game.log().lines();
  // Gives the first log line with exactly this text, or end() if there is none. Both are asserted
  // present before their order is compared, since a missing second line would be end() and would
  // still count as later.
  auto at = [&](const char* text) {
    return std::find_if(lines.begin(), lines.end(), [&](const eng::LogLine& l) { return l.text == text; });
  };
  ASSERT_NE(at("Purchase failed, not enough coins!"), lines.end());
  ASSERT_NE(at("not enough money!"), lines.end());
  EXPECT_LT(at("Purchase failed, not enough coins!"), at("not enough money!"));
  EXPECT_EQ(menu.client.Count("ReportProgress", kFashion), 1);
  EXPECT_EQ(menu.game.sounds().Count(GameSounds::Clip(GameSound::Claim)), 1);
}

// Through the event system, as a finger does it: the carousel refreshes its focus every frame while
// the player browses, and that must not cancel a press on the focused entry's controls.
TEST(CharacterShopTest, TappingTheFocusedEntrysButtonsBuysAndSells) {
  MenuHarness menu(WithCoins(600));
  menu.Start();
  menu.Press("Shop");
  menu.Press("Next");
  // Lets the carousel come to rest on entry 1. The taps go to screen positions, so the test stops
  // below if another entry has the focus.
  menu.game.StepSeconds(0.5);
  CharacterShopEntity& e = menu.entry(1);
  ASSERT_EQ(menu.menu().largestChar.get(), &e.object());
  // The centre is looked up at each tap, so a control that has moved since the last one is still
  // hit.
  auto tap = [&](eng::Object& button) {
    menu.game.Tap(button.GetComponent<eng::RectTransform>()->ScreenCenter());
    menu.game.StepFrames(1);
  };
  tap(*e.notOwnedControls.at(0));
  EXPECT_TRUE(menu.skins().SkinOwned(1));
  EXPECT_EQ(menu.wallet().GetCoins(), 100);
  // The balance through the test: 600 - 500 = 100 after buying, still 100 after the first tap on
  // Sell, then 100 + 250 = 350 after the second.
  tap(e.sellBtn->object());
  EXPECT_TRUE(menu.skins().SkinOwned(1)) << "one tap on Sell only asks";
  EXPECT_EQ(e.sellBtn->Label(), CharacterShopEntity::kConfirmSale);
  tap(e.sellBtn->object());
  EXPECT_FALSE(menu.skins().SkinOwned(1));
  EXPECT_EQ(menu.wallet().GetCoins(), 350);
}

TEST(CharacterShopTest, SellingPaysBackTheSellPriceAndPutsOnTheDefaultSkinWhenTheSoldOneWasWorn) {
  // Skin 1 starts both owned and worn, with an empty wallet, so the 250 coins checked later can
  // come only from the sale.
  MenuHarness menu(WithCoins(0, [](eng::PrefStore& prefs) {
    prefs.SetInt(keys::Skin(1), 1);
    prefs.SetInt(keys::ActiveSkin, 1);
  }));
  menu.Start();
  CharacterShopEntity& e = menu.entry(1);
  ASSERT_EQ(e.sellPrice, 250);
  // Called directly, Sell sells at once; the question before a sale belongs to the tap on the
  // button.
  e.Sell();
  EXPECT_EQ(menu.wallet().GetCoins(), 250);
  EXPECT_FALSE(menu.skins().SkinOwned(1));
  EXPECT_TRUE(ShowsBuyControls(e));
  // Wearing a sold skin would be wearing it for half its price.
  EXPECT_EQ(menu.skins().GetEquippedSkin(), 0);
  // The fallback of -1 tells a stored 0 from a missing key, so this proves that the default skin
  // was written.
  EXPECT_EQ(menu.game.prefs().GetInt(keys::ActiveSkin, -1), 0);
  EXPECT_FALSE(e.checkMark->activeSelf());
  // The sold entry has already dropped its check mark, but the default skin's entry shows its own
  // only after its next refresh.
  menu.game.StepSeconds(0.6);
  EXPECT_TRUE(menu.entry(0).checkMark->activeSelf());
  EXPECT_EQ(menu.Label("/MainMenuCanvas/TopBar/Coins").text, "250");
}

TEST(CharacterShopTest, WearingASkinLeavesTheCarouselPlaysActionAndDressesTheMenuAtOnce) {
  // Skin 5 is owned but not worn. No active skin is stored, so entry 0 carries the check mark at
  // first.
  MenuHarness menu(WithCoins(0, [](eng::PrefStore& prefs) { prefs.SetInt(keys::Skin(5), 1); }));
  menu.Start();
  MenuManager& m = menu.menu();
  m.EnterCarousel(true);
  menu.game.StepFrames(1);
  CharacterShopEntity& worn = menu.entry(5);
  CharacterShopEntity& before = menu.entry(0);
  EXPECT_TRUE(before.checkMark->activeSelf());
  EXPECT_FALSE(worn.checkMark->activeSelf());

  worn.Use();
  EXPECT_FALSE(m.carouselActive);
  EXPECT_EQ(menu.skins().GetEquippedSkin(), 5);
  EXPECT_EQ(worn.animator->TriggerCount("action"), 1);
  EXPECT_EQ(m.storeC->TriggerCount("hide"), 1);
  EXPECT_EQ(m.storeI->TriggerCount("show"), 1);
  EXPECT_EQ(m.profileButtons.at(0)->targetGraphic()->sprite->path, "sprites/character/skin5_profile.svg");
  // The chosen entry ends centred and faded in; the others fade out.
  EXPECT_TRUE(worn.animator->GetBool("visible"));
  EXPECT_FALSE(before.animator->GetBool("visible"));
  // Everything above holds right after Use; the focused entry is checked only once a frame has
  // run.
  menu.game.StepFrames(1);
  EXPECT_EQ(m.largestChar.get(), &worn.object());

  // The check marks move at each entry's next refresh, and so does the offer to wear: the skin being
  // worn shows that it is worn instead of a Wear button.
  menu.game.StepSeconds(0.5);
  EXPECT_TRUE(worn.checkMark->activeSelf());
  EXPECT_FALSE(before.checkMark->activeSelf());
  EXPECT_FALSE(worn.wearBtn->object().activeSelf());
  EXPECT_TRUE(worn.wornBadge->activeSelf());
  EXPECT_TRUE(before.wearBtn->object().activeSelf());
  EXPECT_FALSE(before.wornBadge->activeSelf());
}

// One purchase made from a given set of owned skins, and whether it completes the collection.
struct RichCase {
  const char* name;
  std::vector<int> ownedBefore;  // skin ids whose key is set before the purchase
  int bought;
  bool reported;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RichCase. Without it, a failing case would be printed as raw bytes instead of its name.
void PrintTo(const RichCase& c, std::ostream* os) { *os << c.name; }

// Starts at 1 because the default skin 0 is owned from the start and has no part in the
// achievement. AllBut({7}) gives 1 to 6, then 8 up to the last id.
std::vector<int> AllBut(std::initializer_list<int> missing) {
  std::vector<int> ids;
  for (int id = 1; id < SkinManager::kSkinCount; ++id) {
    if (std::find(missing.begin(), missing.end(), id) == missing.end()) ids.push_back(id);
  }
  return ids;
}

class TheRichTest : public testing::TestWithParam<RichCase> {};

TEST_P(TheRichTest, IsReportedOnlyWhenSkinsOneToTheLastAreAllOwned) {
  const RichCase& c = GetParam();
  // The balance is far above what one skin costs here, so ownership alone decides whether the
  // achievement is reported.
  MenuHarness menu(WithCoins(100000, [&](eng::PrefStore& prefs) {
    for (int id : c.ownedBefore) prefs.SetInt(keys::Skin(id), 1);
  }));
  menu.Start();
  menu.entry(c.bought).Buy();
  EXPECT_EQ(menu.client.Count("ReportProgress", kRich), c.reported ? 1 : 0);
  EXPECT_EQ(menu.client.Count("ReportProgress", kFashion), 1);
}

// The gaps sit at the first id, in the middle and at the last, so a check that skips either end of
// the range or stops early gives a wrong answer in at least one case.
INSTANTIATE_TEST_SUITE_P(Shop, TheRichTest,
                         testing::Values(RichCase{"TheLastMissingSkin", AllBut({16}), 16, true},
                                         RichCase{"TheLastMissingSkinInTheMiddle", AllBut({7}), 7, true},
                                         RichCase{"OneStillMissing", AllBut({7, 16}), 16, false},
                                         RichCase{"OnlyTheFirstMissing", AllBut({1, 16}), 16, false},
                                         RichCase{"TheFirstPurchase", {}, 1, false}),
                         [](const testing::TestParamInfo<RichCase>& test) { return std::string(test.param.name); });

TEST(CharacterShopTest, ASoldSkinBlocksTheRichAchievementAgain) {
  MenuHarness menu(WithCoins(100000, [](eng::PrefStore& prefs) {
    for (int id : AllBut({16})) prefs.SetInt(keys::Skin(id), 1);
    // Overwrites the 1 the loop has just stored, so it must come after it. A key holding 0 has to
    // count as not owned, just like a missing key; buying 16 then still leaves 3 open.
    prefs.SetInt(keys::Skin(3), 0);
  }));
  menu.Start();
  menu.entry(16).Buy();
  EXPECT_EQ(menu.client.Count("ReportProgress", kRich), 0);
}

TEST(CharacterShopTest, WithoutTheGameServiceThePurchaseStillWorksAndTheReportIsLogged) {
  // Spelled out instead of using WithCoins, because the game service has to be switched off in the
  // same options.
  MenuHarness menu({.gameService = false, .before = [](eng::PrefStore& prefs) { prefs.SetInt(keys::Coins, 600); }});
  menu.Start();
  menu.entry(1).Buy();
  EXPECT_TRUE(menu.skins().SkinOwned(1));
  EXPECT_EQ(menu.game.log().Count("No /GooglePlayServices: " + kFashion + " not reported"), 1);
  EXPECT_EQ(menu.game.sounds().Count(GameSounds::Clip(GameSound::Claim)), 1);
}

TEST(CharacterShopTest, AnEntryForTheEquippedSkinCentresItselfWhenShown) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) { prefs.SetInt(keys::ActiveSkin, 6); }});
  menu.Start();
  MenuManager& m = menu.menu();
  CharacterShopEntity& e = menu.entry(6);
  // Read anew at each call, since the entry moves between the checks; 960 is where a centred entry
  // stands.
  const auto centre = [&] { return e.object().GetComponent<eng::RectTransform>()->ScreenCenter().x; };
  EXPECT_NEAR(centre(), 960, 0.01);
  m.CarouselGoTo(&menu.entry(2).object());
  // Makes sure the entry is really far away, so the last check cannot pass on its old position.
  ASSERT_GT(std::abs(centre() - 960), 1000);
  // Hiding and showing the entry is what makes it centre itself. No frame is stepped, so it has to
  // happen within SetActive.
  e.object().SetActive(false);
  e.object().SetActive(true);
  EXPECT_NEAR(centre(), 960, 0.01);
  EXPECT_TRUE(e.animator->GetBool("visible"));
}

}  // namespace

// ---- a sale asks first; a Buy out of reach says what is missing ----------------------------------

namespace {

// One way for an open question to go away without a sale; the step runs while the button still
// asks.
struct SaleCancelCase {
  const char* name;
  std::function<void(MenuHarness&)> between;  // after the first tap on Sell
};

class SaleConfirmTest : public ::testing::TestWithParam<SaleCancelCase> {};

}  // namespace

// Each way the question goes away leaves the skin owned, and the next single tap asks again.
TEST_P(SaleConfirmTest, OneTapNeverSells) {
  // The wallet starts empty, so even one unwanted sale would show up as coins.
  MenuHarness menu(WithCoins(0, [](eng::PrefStore& prefs) { prefs.SetInt(keys::Skin(1), 1); }));
  menu.Start();
  menu.Press("Shop");
  menu.Press("Next");
  menu.game.StepSeconds(0.6);
  CharacterShopEntity& e = menu.entry(1);
  ASSERT_EQ(menu.menu().largestChar.get(), &e.object());
  auto tapSell = [&] {
    menu.game.Tap(e.sellBtn->object().GetComponent<eng::RectTransform>()->ScreenCenter());
    menu.game.StepFrames(1);
  };
  tapSell();
  EXPECT_TRUE(e.confirmingSale());
  EXPECT_EQ(e.sellBtn->Label(), CharacterShopEntity::kConfirmSale);

  GetParam().between(menu);
  EXPECT_FALSE(e.confirmingSale());
  EXPECT_EQ(e.sellBtn->Label(), "Sell");
  // Brings entry 1 back into focus, depending on how the question ended: a closed shop is opened
  // again and moved one on, a moved carousel goes one back, and after a timeout nothing has to be
  // done.
  if (!menu.menu().carouselActive) {
    menu.Press("Shop");
    menu.Press("Next");
  } else if (menu.menu().largestChar.get() != &e.object()) {
    menu.Press("Previous");
  }
  menu.game.StepSeconds(0.6);
  // If the first tap were still remembered, this one would count as the confirmation and sell the
  // skin.
  tapSell();
  EXPECT_TRUE(menu.skins().SkinOwned(1));
  EXPECT_EQ(menu.wallet().GetCoins(), 0);
  EXPECT_EQ(menu.game.prefs().SavedInt(keys::Coins, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SaleConfirmTest,
    ::testing::Values(SaleCancelCase{"TheCarouselMoves", [](MenuHarness& m) {
                                       m.Press("Next");
                                       m.game.StepFrames(2);
                                     }},
                      SaleCancelCase{"TimeRunsOut",
                                     [](MenuHarness& m) {
                                       // Goes past the time allowed for an answer with some
                                       // margin, so the question is surely gone when it is
                                       // checked.
                                       m.game.StepSeconds(CharacterShopEntity::kConfirmSeconds + 0.6);
                                     }},
                      SaleCancelCase{"TheShopCloses",
                                     [](MenuHarness& m) {
                                       m.Press("Back");
                                       m.game.StepFrames(2);
                                     }}),
    [](const auto& param) { return std::string(param.param.name); });

// A balance against the price of 500. The text is compared only where the card is shown.
struct ShortCase {
  int coins;
  bool shown;
  const char* text;
};

class CoinsShortTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(CoinsShortTest, AGreyedBuySaysHowManyCoinsAreMissing) {
  const ShortCase& c = GetParam();
  MenuHarness menu(WithCoins(c.coins));
  menu.Start();
  menu.Press("Shop");
  menu.game.StepSeconds(0.6);
  CharacterShopEntity& e = menu.entry(1);
  ASSERT_EQ(e.buyPrice, 500);
  // The card around the text is what gets shown and hidden, so its state is checked and not that
  // of the text.
  eng::Object& card = *e.coinsShort->object().parent();
  EXPECT_EQ(card.activeSelf(), c.shown);
  EXPECT_EQ(BuyButton(e).interactable, !c.shown);
  if (c.shown) {
    EXPECT_EQ(e.coinsShort->text, c.text);
  }
  // Coins earned elsewhere reach the line within one refresh.
  menu.wallet().AddCoins(500);
  menu.game.StepSeconds(0.6);
  // Holds for each balance: even 0 + 500 reaches the price exactly, and an exact match is enough.
  EXPECT_FALSE(card.activeSelf());
}

// The line gives price minus balance: 500 - 488 = 12 coins, and 500 - 499 = 1 with the singular
// "coin". At exactly 500 nothing is missing.
INSTANTIATE_TEST_SUITE_P(Balances, CoinsShortTest,
                         ::testing::Values(ShortCase{0, true, "500 coins short"}, ShortCase{488, true, "12 coins short"},
                                           ShortCase{499, true, "1 coin short"}, ShortCase{500, false, ""}));
