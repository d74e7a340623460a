// What every mini-game scene of the build must do, whoever wrote it: run through the shared start-up,
// teach its round in words from content/, end in exactly one result when the clock runs out, and take
// no more input after it. A new scene in the scene list is covered here without a line of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameRun.h"
#include "app/Scenes.h"
#include "names/GameNames.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/ui/Canvas.h"
#include "run/GameManager.h"
#include "run/MiniGame.h"
#include "run/Teaching.h"

namespace eng {
void PrintTo(const SceneDef& scene, std::ostream* out) { *out << scene.name; }
}  // namespace eng

namespace minigame_test {
namespace {

std::vector<eng::SceneDef> MiniGameScenes() {
  std::vector<eng::SceneDef> scenes = GameScenes();
  scenes.erase(scenes.begin());  // the menu
  return scenes;
}

class EveryMiniGameTest : public ::testing::TestWithParam<eng::SceneDef> {};

TEST_P(EveryMiniGameTest, HasItsOwnNameAndItsTeachingWords) {
  const Teaching teaching = Teaching::Load(GetParam().name);
  EXPECT_FALSE(teaching.instruction.empty());
  EXPECT_FALSE(teaching.lesson.empty());
  EXPECT_FALSE(teaching.Reason(Teaching::kTimeUp).empty());

  MiniGameRun run(GetParam().name, GetParam().build);
  MiniGame* game = run.StartPractice<MiniGame>();
  ASSERT_NE(game, nullptr) << "no mini-game controller registered from " << names::kLocalManagerPath;
  EXPECT_NE(game->gameName, "Unnamed game");
  EXPECT_EQ(game->teaching().instruction, teaching.instruction);
}

TEST_P(EveryMiniGameTest, OpenedWithoutARunGoesBackToTheMenu) {
  eng::HeadlessGame game({{"MainMenu", [](eng::World&) {}}, GetParam()});
  game.Start(1);
  game.StepFrames(2);
  EXPECT_EQ(game.log().Count("Redirecting to MainMenu!"), 1);
  EXPECT_EQ(game.world().activeSceneIndex(), 0);
}

// A round left alone ends by its clock or on its own before it (a joke scrolls past, the rumour
// spreads too far); either way exactly one result, and the clock adds no second one.
TEST_P(EveryMiniGameTest, ARoundLeftAloneEndsWithOneResultAndNoMoreInput) {
  MiniGameRun run(GetParam().name, GetParam().build);
  MiniGame* game = run.StartPractice<MiniGame>();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->AcceptsInput());
  auto results = [&] { return run.LogCount("You won the minigame!") + run.LogCount("You failed the minigame!"); };
  // The clock takes one 0.01 s step per frame.
  const int clockFrames = static_cast<int>(game->timeLimit * 100) + 120;
  const int frames = run.StepUntil([&] { return run.LogCount("Time is up!") > 0 || results() > 0; }, clockFrames);
  ASSERT_GE(frames, 0) << "neither the clock nor the round ended it";
  run.game.StepFrames(clockFrames + 5 * 60);  // past the clock, and any closing animation
  EXPECT_EQ(results(), 1);
  if (MiniGame* still = run.miniGame<MiniGame>()) {
    EXPECT_FALSE(still->AcceptsInput());
  }
}

TEST_P(EveryMiniGameTest, ItsCanvasGoesBehindThePauseScreenWhilePaused) {
  MiniGameRun run(GetParam().name, GetParam().build);
  MiniGame* game = run.StartPractice<MiniGame>();
  ASSERT_NE(game, nullptr);
  eng::Canvas* canvas = game->canvas.get();
  if (!canvas) GTEST_SKIP() << GetParam().name << " draws no canvas of its own";
  run.manager()->PauseGame(true);
  run.game.StepFrames(1);
  EXPECT_LT(canvas->sortingOrder, 0);
  EXPECT_FALSE(game->AcceptsInput());
  run.manager()->PauseGame(false);
  run.game.StepFrames(1);
  EXPECT_EQ(canvas->sortingOrder, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryMiniGameTest, ::testing::ValuesIn(MiniGameScenes()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace minigame_test
