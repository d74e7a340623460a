// Starting a run: the player id, the run counter and the run record.
#include <gtest/gtest.h>

#include <cctype>

#include "game/support/RunHarness.h"
#include "platform/store/PrefStore.h"
#include "profile/PrefKeys.h"

namespace {

using test::RunHarness;

// Starts runs through a RunHarness and compares what the start leaves in three places: the
// preference store, the log and the manager's gameData. Preferences a test needs beforehand are
// written before the StartRun they should affect, and the manager is fetched after the start. The
// second-run case goes back through the menu scene first, because the run has to begin from the
// manager found there. IsSixDigits checks the stored id's length as well as its characters, so an
// id that lost its leading zero fails.
bool IsSixDigits(const std::string& id) {
  // The lambda takes unsigned char because std::isdigit is undefined for negative values other
  // than EOF.
  return id.size() == 6 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

TEST(RunStartTest, FirstRunOnAFreshStoreGeneratesLogsAndStoresAPlayerId) {
  RunHarness run;
  run.StartRun();
  GameManager* m = run.manager();
  ASSERT_NE(m, nullptr);

  const std::string id = run.game.prefs().GetString(keys::PlayerId);
  EXPECT_TRUE(IsSixDigits(id)) << id;
  EXPECT_EQ(run.game.log().Count("Generated playerID: " + id), 1);
  EXPECT_EQ(run.game.prefs().GetInt(keys::GameNumber, 0), 1);
  EXPECT_EQ(m->gameData.playerID, id);
  EXPECT_EQ(m->gameData.gameNumber, 1);
  EXPECT_FALSE(m->gameData.feedbackGiven);
  EXPECT_TRUE(m->gameData.miniGames.empty());
}

TEST(RunStartTest, ALaterRunKeepsTheIdAndCountsOnFromTheMenusFreshController) {
  RunHarness run;
  run.StartRun();
  const std::string id = run.game.prefs().GetString(keys::PlayerId);
  run.manager()->QuitToMenu();
  // Waits at most 10 frames for scene 0 and its manager; the second StartRun needs both.
  ASSERT_GE(run.StepUntil([&] { return run.game.world().activeSceneIndex() == 0 && run.manager(); }, 10), 0);

  run.game.prefs().SetInt(keys::FeedbackGiven, 1);
  run.StartRun();
  GameManager* m = run.manager();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(run.game.prefs().GetString(keys::PlayerId), id);
  // Still 1 after two starts, so the second run generated no new id.
  EXPECT_EQ(run.game.log().Count("Generated playerID: " + id), 1);
  EXPECT_EQ(m->gameData.playerID, id);
  EXPECT_EQ(m->gameData.gameNumber, 2);
  EXPECT_TRUE(m->gameData.feedbackGiven);
}

TEST(RunStartTest, AnEmptyStoredIdCountsAsMissing) {
  RunHarness run;
  run.game.prefs().SetString(keys::PlayerId, "");
  run.StartRun();
  EXPECT_TRUE(IsSixDigits(run.game.prefs().GetString(keys::PlayerId)));
  EXPECT_TRUE(run.game.log().Contains("Generated playerID: "));
}

TEST(RunStartTest, IdsUseAllTenDigitsInEveryPlaceIncludingALeadingZero) {
  std::set<char> firstDigits, allDigits;
  // Sixty seeds give 60 first digits and 360 digits in all, enough for a zero in front and every
  // digit somewhere.
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    RunHarness run({.seed = seed});
    run.StartRun();
    const std::string id = run.game.prefs().GetString(keys::PlayerId);
    ASSERT_TRUE(IsSixDigits(id)) << id;
    firstDigits.insert(id[0]);
    allDigits.insert(id.begin(), id.end());
  }
  EXPECT_TRUE(firstDigits.contains('0'));
  EXPECT_EQ(allDigits.size(), 10u);
}

TEST(RunStartTest, NewGameResetsLivesScoreAndEveryLevelKeyIncludingTheMenus) {
  RunHarness run;
  // Starts at 2 so that a reset to 0 is visible.
  for (const char* scene : {"MainMenu", "Test1", "Test2", "Test3", "Test4"}) run.game.prefs().SetInt(keys::Level(scene), 2);
  run.StartRun();
  GameManager* m = run.manager();
  EXPECT_EQ(m->playerlifes, 3);
  EXPECT_EQ(m->playerScore, 0);
  EXPECT_FALSE(m->practiceMode);
  for (const char* scene : {"MainMenu", "Test1", "Test2", "Test3", "Test4"}) {
    // The default of -1 makes a deleted key fail; the reset has to store 0.
    EXPECT_EQ(run.game.prefs().GetInt(keys::Level(scene), -1), 0) << scene;
  }
  EXPECT_EQ(run.miniGame()->difficultyLevel, 0);
}

TEST(RunStartTest, PracticeCreatesNoRecordAndDoesNotCountARun) {
  RunHarness run;
  run.StartPractice(2);
  GameManager* m = run.manager();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->practiceMode);
  EXPECT_EQ(run.game.world().activeSceneIndex(), 2);
  EXPECT_EQ(run.game.prefs().GetInt(keys::GameNumber, 0), 0);
  EXPECT_FALSE(run.game.prefs().HasKey(keys::PlayerId));
  EXPECT_TRUE(m->gameData.playerID.empty());
}

}  // namespace
