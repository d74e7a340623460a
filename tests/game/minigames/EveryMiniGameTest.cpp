// What every mini-game scene of the build must do, whoever wrote it: run through the shared start-up,
// teach its round in words from content/, end in exactly one result when the clock runs out, and take
// no more input after it. A new scene in the scene list is covered here without a line of its own,
// but for its rows in the table of levels at the end, which it must have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MiniGameRun.h"
#include "app/Scenes.h"
#include "minigames/prevent_spread/PreventSpread.h"
#include "minigames/prevent_spread/PreventSpreadPerson.h"
#include "minigames/read_beyond/ReadBeyond.h"
#include "minigames/shredder/Shredder.h"
#include "names/GameNames.h"
#include "platform/gfx/Animator.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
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

// ---- levels ------------------------------------------------------------------------------------------

// What a stored level sets besides the clock, read from the controller once its start-up has run.
using Values = std::map<std::string, double>;

Values ShredderValues(MiniGame& game) {
  return {{"papers", static_cast<double>(dynamic_cast<Shredder&>(game).pile.size())}};
}

// The first bad guys, and which of them show the tap hint.
Values PreventSpreadValues(MiniGame& game) {
  const auto& spread = dynamic_cast<PreventSpread&>(game);
  double badGuys = 0, hinted = 0;
  for (const auto& person : spread.persons) {
    badGuys += person->isBadGuy ? 1 : 0;
    hinted += person->tutorialRing->activeSelf() && person->tutorialText->activeSelf() ? 1 : 0;
  }
  return {{"enemySpawnAmount", spread.enemySpawnAmount},
          {"enemySpawnRate", spread.enemySpawnRate},
          {"instantSpawns", spread.instantSpawns},
          {"tutorialBadGuys", spread.tutorialBadGuys},
          {"tutorialGoodGuys", spread.tutorialGoodGuys},
          {"persons", static_cast<double>(spread.persons.size())},
          {"badGuys", badGuys},
          {"spawnedRoots", spread.spawnedRoots},
          {"hinted", hinted}};
}

Values ReadBeyondValues(MiniGame& game) {
  const auto& read = dynamic_cast<ReadBeyond&>(game);
  return {{"tutorialShown", read.tutorialAnim->object().activeSelf()},
          {"pages", static_cast<double>(read.pagesRight.size())}};
}

const std::map<std::string, std::function<Values(MiniGame&)>> kReadouts{
    {"Shredder", ShredderValues}, {"PreventSpread", PreventSpreadValues}, {"ReadBeyond", ReadBeyondValues}};

constexpr const char* kIllegalLevel = "illegal difficulty level!";

struct LevelRow {
  std::string scene;
  int level;
  float timeLimit;
  Values values;        // what the scene's readout reads; none for a scene without one
  std::string warning;  // logged once as the round starts; empty: none
};

void PrintTo(const LevelRow& row, std::ostream* out) { *out << row.scene << " level " << row.level; }

// The game's numbers per level. A level outside 0 to 3 keeps what the scene built and warns; a game
// without levels warns at every level.
const std::vector<LevelRow> kLevelRows{
    {"Shredder", 0, 13, {{"papers", 5}}, ""},
    {"Shredder", 1, 11, {{"papers", 7}}, ""},
    {"Shredder", 2, 9, {{"papers", 8}}, ""},
    {"Shredder", 3, 6, {{"papers", 10}}, ""},
    {"Shredder", 4, 11, {{"papers", 7}}, kIllegalLevel},
    {"Shredder", -1, 11, {{"papers", 7}}, kIllegalLevel},

    {"DontShare", 0, 5, {}, "Don't share has no increasing difficulty level implemented yet!"},
    {"DontShare", 1, 5, {}, "Don't share has no increasing difficulty level implemented yet!"},
    {"DontShare", 2, 5, {}, "Don't share has no increasing difficulty level implemented yet!"},
    {"DontShare", 3, 5, {}, "Don't share has no increasing difficulty level implemented yet!"},
    {"DontShare", 4, 5, {}, "Don't share has no increasing difficulty level implemented yet!"},

    {"NewsCast", 0, 8, {}, ""},
    {"NewsCast", 1, 5, {}, ""},
    {"NewsCast", 2, 4, {}, ""},
    {"NewsCast", 3, 3, {}, ""},
    {"NewsCast", 4, 8, {}, kIllegalLevel},
    {"NewsCast", -1, 8, {}, kIllegalLevel},

    {"CompareURLs", 0, 7, {}, ""},
    {"CompareURLs", 1, 4, {}, ""},
    {"CompareURLs", 2, 3, {}, ""},
    {"CompareURLs", 3, 2, {}, ""},
    {"CompareURLs", 4, 7, {}, kIllegalLevel},
    {"CompareURLs", -1, 7, {}, kIllegalLevel},

    {"ReadBeyond", 0, 7, {{"tutorialShown", 1}, {"pages", 9}}, ""},
    {"ReadBeyond", 1, 6, {{"tutorialShown", 0}, {"pages", 9}}, ""},
    {"ReadBeyond", 2, 4, {{"tutorialShown", 0}, {"pages", 9}}, ""},
    {"ReadBeyond", 3, 3.5f, {{"tutorialShown", 0}, {"pages", 9}}, ""},
    {"ReadBeyond", 4, 7, {{"tutorialShown", 1}, {"pages", 9}}, kIllegalLevel},
    {"ReadBeyond", -1, 7, {{"tutorialShown", 1}, {"pages", 9}}, kIllegalLevel},

    {"SatireAndSarcasm", 0, 9, {}, "Satire and sarcasm has no increasing difficulty level implemented yet!"},
    {"SatireAndSarcasm", 1, 9, {}, "Satire and sarcasm has no increasing difficulty level implemented yet!"},
    {"SatireAndSarcasm", 2, 9, {}, "Satire and sarcasm has no increasing difficulty level implemented yet!"},
    {"SatireAndSarcasm", 3, 9, {}, "Satire and sarcasm has no increasing difficulty level implemented yet!"},
    {"SatireAndSarcasm", 4, 9, {}, "Satire and sarcasm has no increasing difficulty level implemented yet!"},

    {"Biases", 0, 9, {}, ""},
    {"Biases", 1, 8, {}, ""},
    {"Biases", 2, 5, {}, ""},
    {"Biases", 3, 4, {}, ""},
    {"Biases", 4, 9, {}, kIllegalLevel},
    {"Biases", -1, 9, {}, kIllegalLevel},

    // The clock holds at every level; the first level brings fewer bad guys and the hints.
    {"PreventSpread", 0, 5,
     {{"enemySpawnAmount", 1}, {"enemySpawnRate", 2.0}, {"instantSpawns", 3}, {"tutorialBadGuys", 1},
      {"tutorialGoodGuys", 1}, {"persons", 3}, {"badGuys", 3}, {"spawnedRoots", 3}, {"hinted", 3}},
     ""},
    {"PreventSpread", 1, 5,
     {{"enemySpawnAmount", 2}, {"enemySpawnRate", 1.5}, {"instantSpawns", 4}, {"tutorialBadGuys", 0},
      {"tutorialGoodGuys", 0}, {"persons", 5}, {"badGuys", 5}, {"spawnedRoots", 5}, {"hinted", 0}},
     ""},
    {"PreventSpread", 2, 5,
     {{"enemySpawnAmount", 3}, {"enemySpawnRate", 1.5}, {"instantSpawns", 6}, {"tutorialBadGuys", 0},
      {"tutorialGoodGuys", 0}, {"persons", 8}, {"badGuys", 8}, {"spawnedRoots", 8}, {"hinted", 0}},
     ""},
    {"PreventSpread", 3, 5,
     {{"enemySpawnAmount", 3}, {"enemySpawnRate", 1.0}, {"instantSpawns", 7}, {"tutorialBadGuys", 0},
      {"tutorialGoodGuys", 0}, {"persons", 9}, {"badGuys", 9}, {"spawnedRoots", 9}, {"hinted", 0}},
     ""},
    {"PreventSpread", 4, 5,
     {{"enemySpawnAmount", 1}, {"enemySpawnRate", 1.5}, {"instantSpawns", 1}, {"tutorialBadGuys", 0},
      {"tutorialGoodGuys", 0}, {"persons", 1}, {"badGuys", 1}, {"spawnedRoots", 1}, {"hinted", 0}},
     kIllegalLevel},
};

eng::SceneDef SceneNamed(const std::string& name) {
  const std::vector<eng::SceneDef> scenes = MiniGameScenes();
  const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const eng::SceneDef& s) { return s.name == name; });
  return found == scenes.end() ? eng::SceneDef{name, [](eng::World&) {}} : *found;
}

class EveryMiniGameLevelTest : public ::testing::TestWithParam<LevelRow> {};

TEST_P(EveryMiniGameLevelTest, TheStoredLevelSetsTheGamesNumbersAndTheClockStartsFromItsLimit) {
  const LevelRow& row = GetParam();
  const eng::SceneDef scene = SceneNamed(row.scene);
  MiniGameRun run(scene.name, scene.build);
  MiniGame* game = run.StartPracticeAtLevel<MiniGame>(row.level);
  ASSERT_NE(game, nullptr) << row.scene << " is not in the scene list";
  EXPECT_EQ(game->difficultyLevel, row.level);
  EXPECT_FLOAT_EQ(game->timeLimit, row.timeLimit);
  const eng::Slider* clock = run.manager()->timeLeftSlider.get();
  ASSERT_NE(clock, nullptr);
  EXPECT_FLOAT_EQ(clock->maxValue, row.timeLimit);
  const auto readout = kReadouts.find(row.scene);
  EXPECT_EQ(readout == kReadouts.end() ? Values{} : readout->second(*game), row.values);

  const std::string noLevels = game->gameName + " has no increasing difficulty level implemented yet!";
  EXPECT_EQ(run.LogCount(kIllegalLevel), row.warning == kIllegalLevel ? 1 : 0);
  EXPECT_EQ(run.LogCount(noLevels), row.warning == noLevels ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryMiniGameLevelTest, ::testing::ValuesIn(kLevelRows), [](const auto& test) {
  const int level = test.param.level;
  return test.param.scene + "Level" + (level < 0 ? "Minus" : "") + std::to_string(std::abs(level));
});

TEST(EveryMiniGameLevelTableTest, HasARowForEachLevelOfEveryMiniGameAndOneOutsideThem) {
  for (const eng::SceneDef& scene : MiniGameScenes()) {
    std::set<int> levels;
    for (const LevelRow& row : kLevelRows) {
      if (row.scene == scene.name) levels.insert(row.level);
    }
    for (int level = 0; level < 4; ++level) EXPECT_TRUE(levels.contains(level)) << scene.name << " level " << level;
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [](int level) { return level < 0 || level > 3; }))
        << scene.name << " has no row for a level outside 0 to 3";
  }
}

}  // namespace
}  // namespace minigame_test
