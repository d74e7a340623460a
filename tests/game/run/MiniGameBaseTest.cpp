// The mini-game base: its start-up, the way it waits for the pause, game info and the shortcuts.
#include <gtest/gtest.h>

#include "game/support/RunHarness.h"
#include "names/GameNames.h"
#include "platform/gfx/Animator.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"

namespace {

using test::RunHarness;

// Drives a mini-game from scene load to first input and checks what its start-up does on the way.
// The harness brings up a play, and the tests then read the mini-game and the GameManager side by
// side, since start-up changes both. Without a run the start-up leaves for the menu, while a
// paused run holds it back until resumed. An info text adds a wait whose length depends on the
// stored level.
TEST(MiniGameBaseTest, ASceneOpenedWithoutARunGoesToTheMenuAtOnce) {
  RunHarness run;
  run.game.Start(1);
  ASSERT_NE(run.miniGame(), nullptr);
  run.game.StepFrames(1);
  EXPECT_EQ(run.game.log().Count("Redirecting to MainMenu!"), 1);
  EXPECT_EQ(run.game.world().activeSceneIndex(), 0);
  // Nothing else of the start-up ran.
  EXPECT_FALSE(run.game.log().Contains("has no increasing difficulty level implemented yet!"));
  EXPECT_FALSE(run.game.log().Contains("This minigame has no character skins yet!"));
}

TEST(MiniGameBaseTest, StartUpReadsTheLevelStartsTheClockThenInits) {
  RunHarness run;
  run.StartRun();
  test::TestMiniGame* game = run.miniGame();
  GameManager* m = run.manager();
  EXPECT_EQ(m->currentMiniGame.get(), game);
  EXPECT_TRUE(game->allowUserInput);
  EXPECT_EQ(game->initCalls, 1);
  EXPECT_EQ(game->gameManager.get(), m);
  EXPECT_TRUE(m->inGamePanel->activeSelf());
  EXPECT_FALSE(m->afterGamePanel->activeSelf());
  EXPECT_FALSE(m->gameInfoPanel->activeSelf());
  EXPECT_TRUE(m->timeLeftClock->activeSelf());
  EXPECT_TRUE(run.game.log().Contains(game->gameName + " has no increasing difficulty level implemented yet!"));
}

// The first win stores level 1, which the test overwrites with 7. The next play reads 7 as it
// stands, and its win brings the record and the stored value to 3, so the cap is applied when a
// win is reported, not when the level is read.
TEST(MiniGameBaseTest, TheBaseTakesAnyStoredLevelAndAWinCapsItAtThree) {
  RunHarness run;
  run.StartPractice(1);
  run.miniGame()->Win();
  run.game.prefs().SetInt(keys::Level("Test1"), 7);  // edited from outside
  run.manager()->PracticePlayAgain();
  ASSERT_NE(run.NextMiniGame(), nullptr);
  EXPECT_EQ(run.miniGame()->difficultyLevel, 7);
  run.miniGame()->Win();
  EXPECT_EQ(run.manager()->gameData.miniGames.back().difficultyLevel, 3);
  EXPECT_EQ(run.game.prefs().GetInt(keys::Level("Test1"), -1), 3);
}

TEST(MiniGameBaseTest, PausedWhileTheSceneLoadsNothingStartsUntilResumed) {
  RunHarness run;
  run.StartRun();
  GameManager* m = run.manager();
  // The serial tells one loaded copy from the next, even if the same scene comes up again.
  const int first = run.miniGame()->serial;
  run.miniGame()->Win();
  ASSERT_GE(run.StepUntil([&] { return m->lastMiniGameIndexes[1] != 0; }, 200), 0);  // drawn
  // The pause has to fall between the draw and the new scene's start-up, or the mini-game would
  // already have begun.
  m->PauseGame(true);
  run.game.StepFrames(30);

  test::TestMiniGame* next = run.miniGame();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->serial, first);  // the load went on
  EXPECT_EQ(next->initCalls, 0);
  EXPECT_FALSE(next->allowUserInput);
  EXPECT_FLOAT_EQ(m->timeUsed, 0);
  EXPECT_TRUE(m->pauseScreen->activeSelf());
  EXPECT_TRUE(m->afterGamePanel->activeSelf());

  m->PauseGame(false);
  run.game.StepFrames(1);
  EXPECT_EQ(next->initCalls, 1);
  EXPECT_TRUE(next->allowUserInput);
  EXPECT_FALSE(m->pauseScreen->activeSelf());
  EXPECT_FALSE(m->afterGamePanel->activeSelf());
  EXPECT_TRUE(m->inGamePanel->activeSelf());
  EXPECT_GT(m->timeUsed, 0);
}

struct GameInfoCase {
  int winsBefore;  // each win raises the practised mini-game's level
  int framesShown;
};

class GameInfoTest : public ::testing::TestWithParam<GameInfoCase> {};

TEST_P(GameInfoTest, ShowsTheTextBeforePlayForFourSecondsOrTwoFromLevelOne) {
  const GameInfoCase c = GetParam();
  RunHarness run({.miniGames = 1, .gameInfo = "Tap the fake!"});
  run.game.world().FindRoot("GlobalManager")->SetActive(true);
  GameManager* m = run.manager();
  m->NewPracticeGame(1);
  // Leaves a scene load pending: from NewPracticeGame when there are no wins, otherwise from the
  // last PracticePlayAgain.
  for (int i = 0; i < c.winsBefore; ++i) {
    ASSERT_NE(run.NextMiniGame(), nullptr);
    run.miniGame()->Win();
    m->PracticePlayAgain();
  }
  run.game.StepFrames(1);  // the scene loads; its start-up shows the info and waits

  test::TestMiniGame* game = run.miniGame();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(m->gameInfoPanel->activeSelf());
  EXPECT_EQ(m->gameInfoPanel->GetChild(0)->GetComponent<eng::Text>()->text, "Tap the fake!");
  // The trigger fires once per start-up, earlier plays included, so three wins before this play
  // give a count of 4.
  EXPECT_EQ(m->gameInfoPanel->GetComponent<eng::Animator>()->TriggerCount(run_names::kShow), c.winsBefore + 1);
  EXPECT_FALSE(m->afterGamePanel->activeSelf());
  EXPECT_EQ(game->initCalls, 0);
  const int frames = run.StepUntil([&] { return game->allowUserInput; }, 400);
  EXPECT_NEAR(frames, c.framesShown, 1);
  EXPECT_EQ(game->initCalls, 1);
  EXPECT_FALSE(m->gameInfoPanel->activeSelf());
}

// At 60 frames a second, 240 frames are four seconds and 120 are two. The case with three wins
// shows that the wait does not shrink further at higher levels.
INSTANTIATE_TEST_SUITE_P(Levels, GameInfoTest,
                         ::testing::Values(GameInfoCase{0, 240}, GameInfoCase{1, 120}, GameInfoCase{3, 120}));

// Up reports a win and down a failure. Under the pause both must leave score and lives alone; the
// press after resuming shows that the key does work, taking the lives from 3 to 2.
TEST(MiniGameBaseTest, ShortcutsWaitForPlayAndForThePause) {
  RunHarness run;
  run.StartRun();
  GameManager* m = run.manager();
  m->PauseGame(true);
  run.game.PressKey("up");
  run.game.PressKey("down");
  EXPECT_EQ(m->playerScore, 0);
  EXPECT_EQ(m->playerlifes, 3);
  m->PauseGame(false);
  run.game.PressKey("down");
  EXPECT_EQ(m->playerlifes, 2);
}

}  // namespace
