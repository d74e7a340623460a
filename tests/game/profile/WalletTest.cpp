// The coin balance: kept in the store only, never below 0, one wallet across menu loads.
#include <gtest/gtest.h>

#include <limits>

#include "game/menu/MenuHarness.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"

namespace {

using menu_test::MenuHarness;

constexpr const char* kCoinsLabel = "/MainMenuCanvas/TopBar/Coins";

// In a refused case left equals balance, and the label must keep its old text.
struct RemoveCase {
  // Also becomes the name of the generated test, so it has to be unique and made of letters,
  // digits and underscores.
  const char* name;
  int balance;
  int price;
  bool taken;
  int left;
  const char* logLine;
};

void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

class RemoveCoinsTest : public testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveCoinsTest, TakesCoinsOnlyWhenTheBalanceAllowsAndSaysSo) {
  const RemoveCase& c = GetParam();
  MenuHarness menu({.before = [&](eng::PrefStore& prefs) {
    // A zero balance is not written at all, so those cases run without a coins key from the test,
    // and the missing value has to read as 0.
    if (c.balance) prefs.SetInt(keys::Coins, c.balance);
  }});
  menu.Start();
  eng::Text& label = menu.Label(kCoinsLabel);
  // A text no balance could produce, so a refresh is noticed even when the number would not
  // change, as with a price of 0.
  label.SetText("untouched");

  EXPECT_EQ(menu.wallet().RemoveCoins(c.price), c.taken);
  EXPECT_EQ(menu.game.prefs().GetInt(keys::Coins, 0), c.left);
  EXPECT_EQ(menu.game.log().Count(c.logLine), 1);
  // Only a purchase refreshes the labels.
  EXPECT_EQ(label.text, c.taken ? std::to_string(c.left) : "untouched");
}

// A purchase goes through when the balance left would be 0 or more: 500 - 500 is taken, 500 - 501
// is not. In the last row the true result is -2147483747, below the range of int; wrapped to 32
// bits it would be 2147483549 and pass as enough.
INSTANTIATE_TEST_SUITE_P(
    Wallet, RemoveCoinsTest,
    testing::Values(RemoveCase{"NothingFromAnEmptyWallet", 0, 0, true, 0, "Purchase succesful"},
                    RemoveCase{"ExactlyTheBalance", 500, 500, true, 0, "Purchase succesful"},
                    RemoveCase{"OneMoreThanTheBalance", 500, 501, false, 500, "Purchase failed, not enough coins!"},
                    RemoveCase{"OneFromAFreshInstall", 0, 1, false, 0, "Purchase failed, not enough coins!"},
                    // In 32-bit arithmetic -100 - 2147483647 wraps around to a positive number.
                    RemoveCase{"AHugePriceOnANegativeBalance", -100, std::numeric_limits<int>::max(), false, -100,
                               "Purchase failed, not enough coins!"}),
    [](const testing::TestParamInfo<RemoveCase>& test) { return std::string(test.param.name); });

TEST(WalletTest, AddCoinsDuringAMiniGameIsStoredAndShownWhenTheMenuReturns) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) { prefs.SetInt(keys::Coins, 40); }});
  menu.Start();
  Wallet& wallet = menu.wallet();
  menu.Load(MenuHarness::kMiniGameScene);
  ASSERT_EQ(menu.world().Find("/MainMenuCanvas"), nullptr);

  // With the menu canvas gone there is no label to refresh. The coins are stored all the same, and
  // the missing labels cost only a warning.
  wallet.AddCoins(12);
  EXPECT_EQ(menu.game.prefs().GetInt(keys::Coins), 52);
  EXPECT_EQ(menu.game.log().Count("Failed to update currency texts"), 1);
  EXPECT_EQ(menu.game.log().lines().back().level, eng::LogLevel::Warning);

  menu.Load(MenuHarness::kMenuScene);
  menu.game.StepFrames(1);
  // Nothing adds coins after the load, so the 52 (40 + 12) is read from the balance by the
  // returning menu.
  EXPECT_EQ(menu.Label(kCoinsLabel).text, "52");
}

TEST(WalletTest, TheAddCoinsMessageRaisesTheBalanceByItsArgumentAndRefreshesTheLabels) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) { prefs.SetInt(keys::Coins, 7); }});
  menu.Start();
  EXPECT_EQ(menu.Label(kCoinsLabel).text, "7");
  // The method is reached by its name as text, so renaming AddCoins would still compile and then
  // break such messages.
  menu.world().SendMessage(menu.world().Find("/WalletService"), "AddCoins", 300);
  EXPECT_EQ(menu.game.prefs().GetInt(keys::Coins), 307);
  EXPECT_EQ(menu.Label(kCoinsLabel).text, "307");
  // Nothing checks the sign of an amount.
  menu.wallet().AddCoins(-400);
  // 307 - 400 = -93: the check against too small a balance sits in RemoveCoins, and AddCoins has
  // no floor of its own.
  EXPECT_EQ(menu.wallet().GetCoins(), -93);
}

TEST(WalletTest, EveryMenuLoadLeavesOneWalletAndOneAudioPlayerAndTheBalanceAsItWas) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) { prefs.SetInt(keys::Coins, 120); }});
  menu.Start();
  // The addresses are kept because a count of one is not enough: a new wallet in place of the old
  // one would also count as one.
  Wallet* first = &menu.wallet();
  AudioPlayer* firstPlayer = &menu.audio();
  // Several visits, because a copy left behind by each load would add up.
  for (int visit = 0; visit < 3; ++visit) {
    menu.Load(MenuHarness::kMiniGameScene);
    menu.Load(MenuHarness::kMenuScene);
    menu.game.StepFrames(2);
    EXPECT_EQ(menu.CountRoots("WalletService"), 1) << visit;
    EXPECT_EQ(menu.CountRoots("AudioPlayer"), 1) << visit;
  }
  EXPECT_EQ(&menu.wallet(), first);
  EXPECT_EQ(Wallet::WalletInstance.get(), first);
  EXPECT_EQ(&menu.audio(), firstPlayer);
  EXPECT_EQ(menu.wallet().GetCoins(), 120);
  EXPECT_EQ(menu.Label(kCoinsLabel).text, "120");
}

TEST(WalletTest, TheMenuWithoutAWalletLeavesItsLabelsAndSaysSo) {
  MenuHarness menu;
  menu.Start();
  menu.world().Destroy(menu.world().Find("/WalletService"));
  // A frame passes first, so the menu looks for the wallet in a world where it is already gone.
  menu.game.StepFrames(1);
  eng::Text& label = menu.Label(kCoinsLabel);
  label.SetText("12");
  menu.menu().UpdateCurrencyTexts();
  EXPECT_EQ(label.text, "12");
  EXPECT_EQ(menu.game.log().Count("Wallet not found"), 1);
}

}  // namespace
