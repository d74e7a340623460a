// What the player earned is never half saved or lost: a purchase, a sale and the end of a run each
// reach the file whole, odd values in the store read as the nearest sound one, and counters never
// wrap around. The file is read beside the game, as a killed game would leave it.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <climits>
#include <optional>
#include <vector>

#include "game/menu/MenuHarness.h"
#include "game/support/RunHarness.h"
#include "platform/core/Json.h"
#include "platform/store/SqlitePrefStore.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"

namespace {

using menu_test::MenuHarness;

// The value of key as saved in the file; nothing when the file does not hold it.
std::optional<long long> Saved(const eng::HeadlessGame& game, std::string_view key) {
  SQLite::Database db((game.dataFolder() / eng::SqlitePrefStore::kFileName).string(), SQLite::OPEN_READONLY);
  SQLite::Statement q(db, "SELECT value FROM prefs WHERE key = ?1");
  q.bind(1, std::string(key));
  if (!q.executeStep()) return std::nullopt;
  return q.getColumn(0).getInt64();
}

// Waits until what the game has written so far is in the file.
void Flush(eng::HeadlessGame& game) {
  ASSERT_TRUE(dynamic_cast<eng::SqlitePrefStore&>(game.prefs()).Flush(5000));
}

void SetRaw(eng::HeadlessGame& game, const std::string& sql) {
  SQLite::Database db((game.dataFolder() / eng::SqlitePrefStore::kFileName).string(), SQLite::OPEN_READWRITE);
  db.exec(sql);
}

// ---- one action, one change -------------------------------------------------------------------------

struct Purchase {
  long long coins, skin;
  bool operator==(const Purchase&) const = default;
};
void PrintTo(const Purchase& p, std::ostream* os) { *os << "coins " << p.coins << ", skin " << p.skin; }

Purchase SavedPurchase(const eng::HeadlessGame& game, int skin) {
  return {Saved(game, keys::Coins).value_or(0), Saved(game, keys::Skin(skin)).value_or(0)};
}

TEST(SavedProgressTest, ABuyOrASaleReachesTheFileWholeOrNotAtAll) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) { prefs.SetInt(keys::Coins, 800); }});
  menu.Start();
  Flush(menu.game);
  CharacterShopEntity& entry = menu.entry(1);
  // The wallet tells its listeners between the coins and the skin: what the file holds then is what
  // a kill at that moment would leave.
  std::vector<Purchase> seen;
  menu.wallet().balanceChanged.Connect(menu.menu(), [&](int) { seen.push_back(SavedPurchase(menu.game, 1)); });

  entry.Buy();
  Flush(menu.game);
  EXPECT_EQ(SavedPurchase(menu.game, 1), (Purchase{300, 1}));
  entry.Sell();
  Flush(menu.game);
  EXPECT_EQ(SavedPurchase(menu.game, 1), (Purchase{550, 0}));

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0] == (Purchase{800, 0}) || seen[0] == (Purchase{300, 1})) << "half a purchase in the file";
  EXPECT_TRUE(seen[1] == (Purchase{300, 1}) || seen[1] == (Purchase{550, 0})) << "half a sale in the file";
}

struct RunEnd {
  long long played, coins, highScore;
  bool operator==(const RunEnd&) const = default;
};
void PrintTo(const RunEnd& r, std::ostream* os) {
  *os << "played " << r.played << ", coins " << r.coins << ", high score " << r.highScore;
}

RunEnd SavedRunEnd(const eng::HeadlessGame& game) {
  return {Saved(game, keys::PlayedGamesTotal).value_or(0), Saved(game, keys::Coins).value_or(0),
          Saved(game, keys::HighScore).value_or(0)};
}

void ToTheLastLife(test::RunHarness& run) {
  while (run.manager()->playerlifes > 1) {
    run.miniGame()->Fail();
    ASSERT_NE(run.NextMiniGame(), nullptr);
  }
}

// At every frame from the last failure to the menu, the file holds the run either not counted at all
// or counted with its high score and its coins: a kill or a closed window in between loses nothing.
TEST(SavedProgressTest, TheEndOfARunReachesTheFileWholeAtTheMomentItEnds) {
  test::RunHarness run({.wallet = true});
  run.StartRun();
  run.manager()->AddPoints(950);
  ToTheLastLife(run);
  Flush(run.game);
  const RunEnd before = SavedRunEnd(run.game);
  ASSERT_EQ(before, (RunEnd{0, 0, 0}));
  const RunEnd after{1, 9, 950};

  run.miniGame()->Fail();
  Flush(run.game);
  EXPECT_EQ(SavedRunEnd(run.game), after) << "saved as the run ends";
  for (int frame = 0; frame < 300 && run.game.world().activeSceneIndex() != 0; ++frame) {
    run.game.StepFrames(1);
    Flush(run.game);
    const RunEnd now = SavedRunEnd(run.game);
    ASSERT_TRUE(now == before || now == after) << "frame " << frame;
  }
  EXPECT_EQ(SavedRunEnd(run.game), after);
}

// Pause, then Quit, while the results are up: the run is over, so its coins are the player's.
TEST(SavedProgressTest, QuittingFromTheResultsOfTheLastRoundKeepsTheCoins) {
  test::RunHarness run({.wallet = true});
  run.StartRun();
  run.manager()->AddPoints(420);
  ToTheLastLife(run);
  run.miniGame()->Fail();
  run.game.StepFrames(5);
  run.manager()->PauseGame(true);
  run.manager()->QuitToMenu();
  ASSERT_GE(run.StepUntil([&] { return run.game.world().activeSceneIndex() == 0; }, 400), 0);
  EXPECT_EQ(run.game.prefs().GetInt(keys::Coins, 0), 4);
  EXPECT_EQ(run.game.prefs().GetInt(keys::PlayedGamesTotal, 0), 1);
}

// ---- values from outside --------------------------------------------------------------------------

TEST(SavedProgressTest, AStoredPlayerIdThatIsNotSixDigitsIsReplacedAndTheRunRecordStillWritten) {
  const char* const odd[] = {"12\xB4" "456", "12345", "abcdef", "1234567"};
  for (const char* id : odd) {
    test::RunHarness run;
    run.game.prefs().SetString(keys::PlayerId, id);
    run.StartRun();
    const std::string made = run.game.prefs().GetString(keys::PlayerId);
    EXPECT_TRUE(keys::IsPlayerId(made)) << made;
    EXPECT_TRUE(run.game.log().Contains("The stored playerID is not six digits; a new one is made"));
    EXPECT_EQ(run.manager()->gameData.playerID, made);
    // The record at game over is written whatever the rest of it holds.
    run.manager()->gameData.timeStamp = "24\xC7\xAF" "12\xB7\xEE";
    ToTheLastLife(run);
    ASSERT_NO_THROW(run.miniGame()->Fail());
    const auto& lines = run.game.log().lines();
    auto over = std::find_if(lines.begin(), lines.end(), [](const eng::LogLine& l) { return l.text == "Game over!"; });
    ASSERT_NE(over, lines.end());
    ASSERT_NE(over + 1, lines.end());
    EXPECT_NO_THROW(std::ignore = nlohmann::json::parse((over + 1)->text)) << (over + 1)->text;
    EXPECT_EQ(run.game.prefs().GetInt(keys::PlayedGamesTotal, 0), 1);
  }
}

TEST(SavedProgressTest, CountersStopAtTheTopOfTheirRangeInsteadOfWrapping) {
  test::RunHarness run({.wallet = true});
  run.game.prefs().SetInt(keys::GameNumber, INT_MAX);
  run.game.prefs().SetInt(keys::PlayedGamesTotal, INT_MAX);
  run.game.prefs().SetInt(keys::Coins, INT_MAX - 5);
  run.StartRun();
  EXPECT_EQ(run.manager()->gameData.gameNumber, INT_MAX);
  EXPECT_EQ(run.game.prefs().GetInt(keys::GameNumber, 0), INT_MAX);
  run.manager()->AddPoints(1000);
  ToTheLastLife(run);
  run.miniGame()->Fail();
  EXPECT_EQ(run.game.prefs().GetInt(keys::PlayedGamesTotal, 0), INT_MAX);
  EXPECT_EQ(run.game.prefs().GetInt(keys::Coins, 0), INT_MAX);
}

TEST(SavedProgressTest, TheWalletNeverWrapsAround) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) { prefs.SetInt(keys::Coins, INT_MAX - 1); }});
  menu.Start();
  menu.wallet().AddCoins(300);
  EXPECT_EQ(menu.wallet().GetCoins(), INT_MAX);
  // A negative price would pay; it cannot push the balance past the top either.
  EXPECT_TRUE(menu.wallet().RemoveCoins(-50));
  EXPECT_EQ(menu.wallet().GetCoins(), INT_MAX);
  menu.game.prefs().SetInt(keys::Coins, INT_MIN + 10);
  menu.wallet().AddCoins(-300);
  EXPECT_EQ(menu.wallet().GetCoins(), INT_MIN);
}

// Coins an older game (or a hand edit) left as a float are the player's coins, not zero.
TEST(SavedProgressTest, CoinsStoredAsAFloatAreReadAndKept) {
  MenuHarness menu;
  SetRaw(menu.game, "INSERT INTO prefs VALUES ('coins', 'float', 1234.0)");
  menu.Start();
  EXPECT_EQ(menu.wallet().GetCoins(), 1234);
  EXPECT_EQ(menu.Label("/MainMenuCanvas/TopBar/Coins").text, "1234");
  menu.wallet().AddCoins(1);
  Flush(menu.game);
  EXPECT_EQ(Saved(menu.game, keys::Coins), 1235);
  EXPECT_TRUE(menu.game.log().Contains("Preference coins holds the float 1234; reads as the int 1234"));
}

TEST(SavedProgressTest, AWornSkinIdOutsideTheShopWearsTheDefaultAndTheShopStaysInPlace) {
  MenuHarness menu({.before = [](eng::PrefStore& prefs) { prefs.SetInt(keys::ActiveSkin, 99); }});
  menu.Start();
  EXPECT_EQ(menu.skins().GetEquippedSkin(), 0);
  menu.game.StepSeconds(2);
  int said = 0;
  for (const eng::LogLine& line : menu.game.log().lines()) said += line.text.starts_with("active_skin 99 is not a skin");
  EXPECT_EQ(said, 1) << "said once, not at every shop entry's refresh";
  menu.menu().CarouselGoToEquipped();
  EXPECT_FLOAT_EQ(menu.content().GetChild(0)->localScale.x, 0.9f) << "the default skin's entry is the one shown";
}

}  // namespace
