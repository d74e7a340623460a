// Every player action that writes several keys hands the store one change, which reaches the file
// whole or not at all: a kill can never keep half of one. Each case counts the changes the store was
// handed while the action ran, then reads the file to see that the change really holds the action.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/menu/MenuHarness.h"
#include "game/minigames/MiniGameRun.h"
#include "game/support/RunHarness.h"
#include "minigames/compare_urls/CompareURLs.h"
#include "minigames/compare_urls/CompareURLsScene.h"
#include "names/GameNames.h"
#include "platform/store/SqlitePrefStore.h"
#include "profile/PrefKeys.h"

namespace {

using menu_test::MenuHarness;

// The changes handed to the store while action ran, with everything saved afterwards.
uint64_t ChangesDuring(eng::HeadlessGame& game, const std::function<void()>& action) {
  // Throws std::bad_cast if the game runs on another kind of store, since the count of changes is
  // read from this one.
  auto& store = dynamic_cast<eng::SqlitePrefStore&>(game.prefs());
  // Saves what the set-up left waiting before the count is read, so it is not mixed up with the
  // action.
  EXPECT_TRUE(store.Flush(5000));
  const uint64_t before = store.ChangesMade();
  action();
  const uint64_t changes = store.ChangesMade() - before;
  // Comes after the count is taken; the cases then read the file through Saved, which needs the
  // action's change to be there.
  EXPECT_TRUE(store.Flush(5000));
  return changes;
}

// Falls back to -1, so a key missing from the file cannot pass for a saved 0.
int Saved(eng::HeadlessGame& game, std::string_view key) { return game.prefs().SavedInt(key, -1); }

// The run controller shown, as the menu's play control leaves it.
GameManager& ShownManager(test::RunHarness& run) {
  // The root is used without a check, so the scene must hold one of this name. The reference
  // returned is good for as long as the run lives.
  run.game.StepFrames(1);
  run.game.world().FindRoot("GlobalManager")->SetActive(true);
  return *run.manager();
}

void ToTheLastLife(test::RunHarness& run) {
  // Fails rounds until one life is left, so that the caller's next Fail is the one that ends the
  // run. The ASSERT leaves this function alone; the calling case carries on.
  while (run.manager()->playerlifes > 1) {
    run.miniGame()->Fail();
    ASSERT_NE(run.NextMiniGame(), nullptr);
  }
}

struct ActionCase {
  const char* name;
  // Sets the game up, runs the action through ChangesDuring and checks the file; returns the count.
  std::function<uint64_t()> run;
};
// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class OneActionOneChangeTest : public testing::TestWithParam<ActionCase> {};

// Exactly one: 0 would mean the action wrote nothing, and 2 that a kill between them could keep
// half.
TEST_P(OneActionOneChangeTest, TheActionIsOneChange) { EXPECT_EQ(GetParam().run(), 1u); }

// Each case builds its own game inside the lambda, so none sees another's store. The lambdas
// return a value, which rules out ASSERT in them, so the checks use EXPECT.
const ActionCase kCases[] = {
    {"NewRun",
     [] {
       test::RunHarness run;
       // A level other than 0 is put in first, so the 0 read afterwards shows that the new run
       // reset it.
       run.game.prefs().SetInt(keys::Level(run.game.world().SceneName(1)), 2);
       // Showing the controller happens here, outside the counted action.
       eng::Object* manager = &ShownManager(run).object();
       const uint64_t changes =
           ChangesDuring(run.game, [&] { run.game.world().SendMessage(manager, names::kNewGame); });
       EXPECT_EQ(Saved(run.game, keys::GameNumber), 1);
       EXPECT_EQ(Saved(run.game, keys::Level(run.game.world().SceneName(1))), 0);
       EXPECT_TRUE(keys::IsPlayerId(run.game.prefs().GetString(keys::PlayerId)));
       return changes;
     }},
    {"PracticeStart",
     [] {
       test::RunHarness run;
       // Practice game 1 is the scene at index 2, so that is the level the start must reset.
       run.game.prefs().SetInt(keys::Level(run.game.world().SceneName(2)), 3);
       GameManager& manager = ShownManager(run);
       const uint64_t changes = ChangesDuring(run.game, [&] { manager.NewPracticeGame(1); });
       EXPECT_EQ(Saved(run.game, keys::Level(run.game.world().SceneName(2))), 0);
       return changes;
     }},
    {"WonRound",
     [] {
       test::RunHarness run;
       run.StartRun();
       // The key is built before the win, so it names the scene of this round whatever is active
       // later.
       const std::string level = keys::Level(run.game.world().activeSceneName());
       const uint64_t changes = ChangesDuring(run.game, [&] { run.miniGame()->Win(); });
       EXPECT_EQ(Saved(run.game, level), 1);
       EXPECT_GT(run.game.prefs().GetFloat(keys::PlaytimeTotal, 0), 0);
       return changes;
     }},
    {"LastLostRound",
     [] {
       test::RunHarness run({.wallet = true});
       run.StartRun();
       run.manager()->AddPoints(950);
       // The earlier lost rounds make changes of their own, so they are played before counting
       // starts.
       ToTheLastLife(run);
       const uint64_t changes = ChangesDuring(run.game, [&] { run.miniGame()->Fail(); });
       EXPECT_EQ(Saved(run.game, keys::PlayedGamesTotal), 1);
       // 950 points become 9 coins, which fits one coin for each full hundred with the rest
       // dropped.
       EXPECT_EQ(Saved(run.game, keys::Coins), 9);
       EXPECT_EQ(Saved(run.game, keys::HighScore), 950);
       return changes;
     }},
    {"PlayAgainFromTheFeedbackPrompt",
     [] {
       MenuHarness menu({.before = [](eng::PrefStore& prefs) {
         prefs.SetInt(keys::GameNumber, 1);
         prefs.SetInt(keys::FeedbackGiven, 0);
         prefs.SetInt(keys::PlayedBefore, 1);
       }});
       menu.Start();
       const uint64_t changes = ChangesDuring(menu.game, [&] { menu.Press("Play again"); });
       // The new run gets number 2, and the feedback still reads as not given.
       EXPECT_EQ(Saved(menu.game, keys::FeedbackGiven), 0);
       EXPECT_EQ(Saved(menu.game, keys::GameNumber), 2);
       return changes;
     }},
    {"Purchase",
     [] {
       MenuHarness menu({.before = [](eng::PrefStore& prefs) { prefs.SetInt(keys::Coins, 800); }});
       menu.Start();
       const uint64_t changes = ChangesDuring(menu.game, [&] { menu.entry(1).Buy(); });
       EXPECT_EQ(Saved(menu.game, keys::Skin(1)), 1);
       // Checks that something was paid without naming the price, so a new price below 800 does
       // not break the case. The skin and the payment must land together, or a kill could leave
       // one without the other.
       EXPECT_LT(Saved(menu.game, keys::Coins), 800);
       return changes;
     }},
    {"SaleOfTheWornSkin",
     [] {
       MenuHarness menu({.before = [](eng::PrefStore& prefs) {
         // The skin is both owned and worn, so its sale has to clear two keys and pay out coins in
         // the same change.
         prefs.SetInt(keys::Skin(1), 1);
         prefs.SetInt(keys::ActiveSkin, 1);
       }});
       menu.Start();
       const uint64_t changes = ChangesDuring(menu.game, [&] { menu.entry(1).Sell(); });
       EXPECT_EQ(Saved(menu.game, keys::Skin(1)), 0);
       EXPECT_EQ(Saved(menu.game, keys::ActiveSkin), 0);
       EXPECT_GT(Saved(menu.game, keys::Coins), 0);
       return changes;
     }},
    {"CompareURLsWin",
     [] {
       minigame_test::MiniGameRun run("CompareURLs", BuildCompareURLsScene);
       CompareURLs* game = run.StartRun<CompareURLs>();
       EXPECT_NE(game, nullptr);
       // Returning 0 also fails the comparison with 1, and it keeps the null pointer from being
       // used below.
       if (!game) return uint64_t{0};
       const uint64_t changes = ChangesDuring(run.game, [&] { game->Win(); });
       // This win saves an achievement besides the level, and both belong to the one change.
       EXPECT_EQ(Saved(run.game, keys::AchievementLocksmith), 1);
       EXPECT_EQ(Saved(run.game, keys::Level(run.game.world().activeSceneName())), 1);
       return changes;
     }},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Actions, OneActionOneChangeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ActionCase>& test) { return std::string(test.param.name); });

}  // namespace
