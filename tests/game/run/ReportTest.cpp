// What a reported result does to lives, score, levels, the record and the game service, and the
// rule that only the first report of each play counts.
#include <gtest/gtest.h>

#include "game/support/RunHarness.h"
#include "platform/store/PrefStore.h"
#include "profile/PrefKeys.h"
#include "services/GPGSIds.h"

namespace {

using test::RunHarness;

// Plays to a known point, reports a result through the mini-game or the GameManager, and reads the
// effects in the controller, the preferences, the log and the recording client. The first group
// checks what a win, a failure or a quit changes, in a run and in practice. The second lets two
// reports compete for one play and checks that the later one is logged and otherwise ignored, with
// no second chain of scene loads behind it.
const std::string kNeverGiveUp(GPGSIds::achievement_never_give_up);

// A run draws its mini-game, so the key is built from the scene that came up. It has to be taken
// before the scene changes.
std::string LevelKeyOfCurrentScene(RunHarness& run) { return keys::Level(run.game.world().activeSceneName()); }

TEST(ReportTest, AWinAddsPointsRaisesTheLevelAndRecordsIt) {
  RunHarness run;
  run.StartRun();
  GameManager& m = *run.manager();
  const std::string levelKey = LevelKeyOfCurrentScene(run);
  run.game.StepFrames(30);
  run.miniGame()->Win();

  EXPECT_EQ(m.playerScore, 300);
  EXPECT_EQ(m.playerlifes, 3);
  EXPECT_EQ(run.game.prefs().GetInt(levelKey, -1), 1);
  ASSERT_EQ(m.gameData.miniGames.size(), 1u);
  const MiniGameData& entry = m.gameData.miniGames[0];
  EXPECT_EQ(entry.name, run.miniGame()->gameName);
  EXPECT_TRUE(entry.win);
  // The record holds the level after the raise from 0 to 1, not the one that was played.
  EXPECT_EQ(entry.difficultyLevel, 1);
  EXPECT_FLOAT_EQ(entry.timeLimit, 5);
  // The clock gains 0.01 a frame and is one tick ahead of the 30 frames stepped: 31 ticks make
  // 0.31.
  EXPECT_EQ(entry.timeUsed, "0.31");
  EXPECT_TRUE(run.game.log().Contains("You won the minigame!"));
  EXPECT_EQ(run.client.Count("IncrementAchievement"), 0);
}

// The points stay at 300 a win whatever the level, so five wins make 1500. The loop ends with a
// sixth play under way, which has read the capped level back from the preferences.
TEST(ReportTest, PracticeWinsRaiseTheLevelToThreeAndNoFurther) {
  RunHarness run;
  run.StartPractice(2);
  std::vector<int> recorded, stored;
  for (int play = 0; play < 5; ++play) {
    ASSERT_NE(run.miniGame(), nullptr);
    run.miniGame()->Win();
    recorded.push_back(run.manager()->gameData.miniGames.back().difficultyLevel);
    stored.push_back(run.game.prefs().GetInt(keys::Level("Test2"), -1));
    run.manager()->PracticePlayAgain();
    ASSERT_NE(run.NextMiniGame(), nullptr);
  }
  EXPECT_EQ(recorded, (std::vector<int>{1, 2, 3, 3, 3}));
  EXPECT_EQ(stored, (std::vector<int>{1, 2, 3, 3, 3}));
  EXPECT_EQ(run.miniGame()->difficultyLevel, 3);
  EXPECT_EQ(run.manager()->playerScore, 1500);
}

struct FailureCase {
  const char* name;
  bool practice;
  bool gameService;
  int livesAfter;
  int achievementSteps;
};
// GoogleTest finds this by its name and argument type, and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }


class FailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, CostsALifeAndOneNeverGiveUpStepOutsidePracticeOnly) {
  const FailureCase c = GetParam();
  RunHarness run({.gameService = c.gameService});
  if (c.practice) {
    run.StartPractice(1);
  } else {
    run.StartRun();
  }
  GameManager& m = *run.manager();
  const std::string levelKey = LevelKeyOfCurrentScene(run);
  run.miniGame()->Fail();

  EXPECT_EQ(m.playerlifes, c.livesAfter);
  EXPECT_EQ(m.playerScore, 0);
  // After a failure the key holds 0; the default of -1 would show that nothing had been written.
  EXPECT_EQ(run.game.prefs().GetInt(levelKey, -1), 0);
  ASSERT_EQ(m.gameData.miniGames.size(), 1u);
  EXPECT_FALSE(m.gameData.miniGames[0].win);
  EXPECT_EQ(m.gameData.miniGames[0].difficultyLevel, 0);
  EXPECT_EQ(run.client.Count("IncrementAchievement", kNeverGiveUp), c.achievementSteps);
  if (c.achievementSteps > 0) {
    EXPECT_EQ(run.client.calls().back().amount, 1);
  }
  EXPECT_EQ(run.game.log().Count("2 Lifes left"), c.practice ? 0 : 1);
}

// The lambda makes the case name the test's suffix, which GoogleTest wants unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, FailureTest,
                         ::testing::Values(FailureCase{"Run", false, true, 2, 1},
                                           FailureCase{"RunWithoutGameService", false, false, 2, 0},
                                           FailureCase{"Practice", true, true, 3, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ReportTest, QuitToMenuRecordsALossAndPaysNothing) {
  // With a wallet present, the zero coins checked below come from the quit itself; at a game over
  // 300 points would be worth three.
  RunHarness run({.wallet = true});
  run.StartRun();
  GameManager& m = *run.manager();
  run.miniGame()->Win();
  ASSERT_NE(run.NextMiniGame(), nullptr);
  run.game.StepFrames(40);
  m.PauseGame(true);
  m.QuitToMenu();

  EXPECT_FALSE(m.gamePaused);
  ASSERT_EQ(m.gameData.miniGames.size(), 2u);
  EXPECT_FALSE(m.gameData.miniGames[1].win);
  EXPECT_EQ(m.gameData.miniGames[1].timeUsed, "0.41");
  EXPECT_EQ(m.playerlifes, 3);
  EXPECT_EQ(m.playerScore, 300);

  // The old controller goes with the menu load, so m must not be read after this; run.manager()
  // finds the new one.
  ASSERT_GE(run.StepUntil([&] { return run.game.world().activeSceneIndex() == 0; }, 5), 0);
  EXPECT_FALSE(run.game.Find("/GlobalManager"));  // the fresh one waits hidden
  EXPECT_NE(run.manager(), nullptr);
  EXPECT_EQ(run.game.prefs().GetInt(keys::Coins, 0), 0);
  EXPECT_EQ(run.game.prefs().GetInt(keys::HighScore, 0), 0);
  EXPECT_EQ(run.game.prefs().GetInt(keys::PlayedGamesTotal, 0), 0);
  EXPECT_EQ(run.client.Count("ReportScore"), 0);
  EXPECT_FALSE(run.game.log().Contains("Game over!"));
}

// ---- only the first report of a play counts -----------------------------------------------------

// Counts the registrations and scene loads that follow a report.
struct Aftermath {
  // new copies that already took input in the frame they were first seen; one that starts later
  // counts as a load alone
  int registrations = 0;
  int loads = 0;
};

// Steps at 60 frames a second and compares serials, so a repeated scene still counts as new.
// Frames without a mini-game are passed over.
Aftermath WatchNextSeconds(RunHarness& run, double seconds) {
  Aftermath seen;
  int lastSerial = run.miniGame() ? run.miniGame()->serial : 0;
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    run.game.StepFrames(1);
    test::TestMiniGame* game = run.miniGame();
    if (game && game->serial != lastSerial) {
      ++seen.loads;
      lastSerial = game->serial;
      if (game->allowUserInput) ++seen.registrations;
    }
  }
  return seen;
}

// The win is called at frame 90 and due 18 frames later, near 108, when the limit has already
// reported a failure near 100. The watch runs to about frame 264. The failure's next mini-game
// comes near 250, and a second chain started by the win would load another near 258, still inside
// the watch.
TEST(FirstReportTest, ADelayedWinAfterTimeUpIsIgnored) {
  RunHarness run({.timeLimit = 1});
  run.StartRun();
  GameManager& m = *run.manager();
  const std::string name = run.miniGame()->gameName;
  // A limit of 1 runs out after about 100 frames; the win is still in its closing animation then.
  run.game.StepFrames(90);
  run.miniGame()->WinAfter(0.3);

  const Aftermath seen = WatchNextSeconds(run, 2.9);
  EXPECT_EQ(m.playerlifes, 2);
  EXPECT_EQ(m.playerScore, 0);
  EXPECT_EQ(m.gameData.miniGames.size(), 1u);
  EXPECT_FALSE(m.gameData.miniGames[0].win);
  EXPECT_EQ(run.game.log().Count("Ignored a second result for " + name), 1);
  EXPECT_EQ(run.game.log().Count("You won the minigame!"), 0);
  EXPECT_EQ(seen.loads, 1);
  EXPECT_EQ(seen.registrations, 1);
}

// If the second press counted, it would double the life lost, the record entry, the achievement
// step and the scene load, so all four are checked.
TEST(FirstReportTest, ADoubleFailPressCostsOneLife) {
  RunHarness run;
  run.StartRun();
  GameManager& m = *run.manager();
  run.game.PressKey("down");
  run.game.PressKey("down");

  const Aftermath seen = WatchNextSeconds(run, 2.8);
  EXPECT_EQ(m.playerlifes, 2);
  EXPECT_EQ(m.gameData.miniGames.size(), 1u);
  EXPECT_EQ(run.client.Count("IncrementAchievement", kNeverGiveUp), 1);
  EXPECT_EQ(run.game.log().Count("You failed the minigame!"), 1);
  EXPECT_EQ(seen.loads, 1);
}

TEST(FirstReportTest, UpAndDownInOneFrameReportAWinOnly) {
  RunHarness run;
  run.StartRun();
  GameManager& m = *run.manager();
  // Both keys go down before the frame is stepped, so the mini-game sees them together. The win is
  // handled first and closes the play.
  run.game.KeyDown("up");
  run.game.KeyDown("down");
  run.game.StepFrames(1);
  run.game.KeyUp("up");
  run.game.KeyUp("down");
  run.game.StepFrames(1);
  EXPECT_EQ(m.playerScore, 300);
  EXPECT_EQ(m.playerlifes, 3);
  ASSERT_EQ(m.gameData.miniGames.size(), 1u);
  EXPECT_TRUE(m.gameData.miniGames[0].win);
  EXPECT_TRUE(run.game.log().Contains("Ignored a second result for "));
}

TEST(FirstReportTest, AReportAfterTheSceneIsGoneGoesAgainstTheLastRegisteredCopy) {
  RunHarness run;
  run.StartRun();
  GameManager& m = *run.manager();
  const std::string firstName = run.miniGame()->gameName;
  run.miniGame()->Win();
  // Paused right after the draw: the next scene loads but its start-up waits, so nobody registers.
  ASSERT_GE(run.StepUntil([&] { return m.lastMiniGameIndexes[1] != 0; }, 200), 0);
  m.PauseGame(true);
  run.game.StepFrames(2);
  // The first mini-game went with its scene and the new one has not registered, so the controller
  // has no current mini-game although one is loaded.
  ASSERT_FALSE(m.currentMiniGame);
  ASSERT_NE(run.miniGame(), nullptr);
  m.MiniGameFailed();
  EXPECT_EQ(m.playerlifes, 3);
  EXPECT_TRUE(run.game.log().Contains("Ignored a second result for " + firstName));
  // Quitting adds a loss under the last registered name, at level 1, to which that mini-game's win
  // had raised it.
  m.QuitToMenu();
  ASSERT_EQ(m.gameData.miniGames.size(), 2u);
  EXPECT_EQ(m.gameData.miniGames[1].name, firstName);
  EXPECT_EQ(m.gameData.miniGames[1].difficultyLevel, 1);
  EXPECT_FALSE(m.gameData.miniGames[1].win);
}

}  // namespace
