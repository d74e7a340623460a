// The run's screens by keys: the pause screen and the results screens reached by Tab and pressed
// by Enter; and on the results screen the up and down arrows, a round's tester keys, win and lose
// nothing more.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/support/FocusWalk.h"
#include "game/support/RunHarness.h"
#include "platform/ui/Button.h"

namespace {

using test::RunHarness;

struct RunScreen {
  const char* name;
  std::function<void(RunHarness&)> open;
};

const RunScreen kScreens[] = {
    {"Paused",
     [](RunHarness& run) {
       run.StartRun();
       run.manager()->PauseGame(true);
       run.game.StepFrames(2);
     }},
    {"RunResults",
     [](RunHarness& run) {
       run.StartRun();
       run.miniGame()->Fail();
       run.game.StepFrames(5);
     }},
    {"PracticeResults",
     [](RunHarness& run) {
       run.StartPractice(3);
       run.miniGame()->Win();
       run.game.StepFrames(5);
     }},
};

class RunFocusWalkTest : public ::testing::TestWithParam<RunScreen> {};

TEST_P(RunFocusWalkTest, TabReachesEveryControlAndEnterPressesIt) {
  test::ExpectTabReachesAndEnterPressesEveryButton<RunHarness>(GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, RunFocusWalkTest, ::testing::ValuesIn(kScreens),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(RunKeysTest, UpAndDownOnTheResultsScreenWinAndLoseNothing) {
  RunHarness run;
  run.StartRun();
  GameManager& m = *run.manager();
  run.miniGame()->Fail();
  run.game.StepFrames(5);
  const int lives = m.playerlifes, score = m.playerScore;
  for (const char* key : {"up", "down", "up", "down"}) run.game.PressKey(key);
  EXPECT_EQ(m.playerlifes, lives);
  EXPECT_EQ(m.playerScore, score);
  EXPECT_EQ(run.game.log().Count("You won the minigame!"), 0);
  EXPECT_EQ(run.game.log().Count("You failed the minigame!"), 1);
}

}  // namespace
