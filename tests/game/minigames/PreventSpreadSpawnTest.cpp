// Prevent the spread: when bad guys arrive and how many, and where new people are placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "PreventSpreadFixture.h"
#include "platform/gfx/Camera.h"

namespace minigame_test {
namespace {

// ---- the spawns, as they happen ------------------------------------------------------------------

// Steps frame by frame with the clock stopped and nobody passing the story on, and notes each frame
// (counted from the one after Init) in which bad guys arrived, with how many came.
std::vector<std::pair<int, int>> ArrivalsOver(MiniGameRun& run, PreventSpread& game, int frames) {
  run.manager()->StopTimeTick();
  std::vector<std::pair<int, int>> arrivals;
  int roots = game.spawnedRoots;
  for (int frame = 1; frame <= frames; ++frame) {
    for (const auto& person : game.persons) {
      if (person) person->progress = PreventSpreadPerson::kStartProgress;
    }
    run.game.StepFrames(1);
    if (game.spawnedRoots != roots) arrivals.emplace_back(frame, game.spawnedRoots - roots);
    roots = game.spawnedRoots;
  }
  return arrivals;
}

struct SpawnRateCase {
  const char* name;
  int level;
  int perSpawn;      // bad guys per timed spawn
  int periodFrames;  // between timed spawns, the first after one period
};

class PreventSpreadSpawnRateTest : public PreventSpreadTest, public ::testing::WithParamInterface<SpawnRateCase> {};

TEST_P(PreventSpreadSpawnRateTest, TheTimedSpawnBringsTheLevelsBadGuysEveryPeriod) {
  const SpawnRateCase& c = GetParam();
  PreventSpread* game = Start(c.level);
  ASSERT_NE(game, nullptr);
  game->enemySpawnTotal = 1000;  // no cap in the way
  // Six seconds: before the first uncapped spawn, and too few to crowd the square at any level.
  constexpr int kFrames = 6 * 60;
  std::vector<std::pair<int, int>> expected;
  for (int frame = c.periodFrames; frame <= kFrames; frame += c.periodFrames) expected.emplace_back(frame, c.perSpawn);
  EXPECT_EQ(ArrivalsOver(run, *game, kFrames), expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, PreventSpreadSpawnRateTest,
                         ::testing::Values(SpawnRateCase{"Level0", 0, 1, 120}, SpawnRateCase{"Level1", 1, 2, 90},
                                           SpawnRateCase{"Level2", 2, 3, 90}, SpawnRateCase{"Level3", 3, 3, 60},
                                           SpawnRateCase{"IllegalLevel", 7, 1, 90}),
                         [](const auto& test) { return std::string(test.param.name); });

struct SpawnCapCase {
  const char* name;
  int total;  // enemySpawnTotal, as the scene leaves it or sets it
  std::vector<std::pair<int, int>> arrivals;
};

class PreventSpreadSpawnCapTest : public PreventSpreadTest, public ::testing::WithParamInterface<SpawnCapCase> {};

// Level 3 starts with 9 bad guys and brings 3 a second; the timed spawn stops once more than the
// total have come, while the uncapped one brings one more every 8 s.
TEST_P(PreventSpreadSpawnCapTest, TheTimedSpawnStopsPastTheTotalAndTheUncappedOneGoesOnEveryEightSeconds) {
  const SpawnCapCase& c = GetParam();
  PreventSpread* game = Start(3);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->spawnedRoots, 9);
  game->enemySpawnTotal = c.total;
  EXPECT_EQ(ArrivalsOver(run, *game, 16 * 60), c.arrivals);
  EXPECT_EQ(run.LogCount(kFailed) + run.LogCount(kWon), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Totals, PreventSpreadSpawnCapTest,
    ::testing::Values(SpawnCapCase{"TheScenesSixteen", 16, {{60, 3}, {120, 3}, {180, 2}, {480, 1}, {960, 1}}},
                      SpawnCapCase{"Twelve", 12, {{60, 3}, {120, 1}, {480, 1}, {960, 1}}},
                      SpawnCapCase{"AlreadyPassed", 5, {{480, 1}, {960, 1}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PreventSpreadTest, APassedOnStoryLandsWithinHalfAUnitOfItsTellerAtSevenTenthsTheSize) {
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  PreventSpreadPerson* mother = People(*game, true).front();
  mother->object().localPosition = {0, -1, 0};  // far from every wall: no offset is cut short
  const size_t before = game->persons.size();
  const int roots = game->spawnedRoots;
  for (int i = 0; i < 200; ++i) game->Spread(*mother);

  ASSERT_EQ(game->persons.size(), before + 400) << "a bad guy tells two";
  EXPECT_EQ(game->spawnedRoots, roots);
  eng::Vec3 lowest{1, 1, 1}, highest{-1, -1, -1};
  for (size_t i = before; i < game->persons.size(); ++i) {
    const PreventSpreadPerson& good = *game->persons[i];
    EXPECT_FALSE(good.isBadGuy);
    EXPECT_EQ(good.linkedParent.get(), mother);
    const eng::Vec3 scale = good.object().localScale;
    EXPECT_FLOAT_EQ(scale.x, 0.7f);
    EXPECT_FLOAT_EQ(scale.y, 0.7f);
    EXPECT_FLOAT_EQ(scale.z, 0.7f);
    const eng::Vec3 offset = good.object().position() - mother->object().position();
    for (int axis = 0; axis < 3; ++axis) {
      const float value = axis == 0 ? offset.x : axis == 1 ? offset.y : offset.z;
      EXPECT_LE(std::abs(value), 0.5f + 1e-5f) << "axis " << axis;
      float& low = axis == 0 ? lowest.x : axis == 1 ? lowest.y : lowest.z;
      float& high = axis == 0 ? highest.x : axis == 1 ? highest.y : highest.z;
      low = std::min(low, value);
      high = std::max(high, value);
    }
    if (HasFailure()) break;  // one person's faults say enough
  }
  // Both signs on every axis, out to nearly the full half unit.
  for (float low : {lowest.x, lowest.y, lowest.z}) EXPECT_LT(low, -0.45f);
  for (float high : {highest.x, highest.y, highest.z}) EXPECT_GT(high, 0.45f);
}

TEST_F(PreventSpreadTest, BadGuysArriveAnywhereOnTheScreenButItsTopFifth) {
  PreventSpread* game = Start(0);
  ASSERT_NE(game, nullptr);
  // The walls keep people a little lower still; opened, they show where bad guys are placed.
  game->edgeMargin = 0;
  game->topBand = 0;
  const eng::Camera* camera = eng::Camera::main(run.game.world());
  ASSERT_NE(camera, nullptr);
  const size_t before = game->persons.size();
  for (int i = 0; i < 400; ++i) game->SpawnEnemyNoLimit();
  ASSERT_EQ(game->persons.size(), before + 400);

  eng::Vec2 lowest{1, 1}, highest{0, 0};
  for (size_t i = before; i < game->persons.size(); ++i) {
    const eng::Vec3 at = camera->WorldToViewportPoint(game->persons[i]->object().position());
    EXPECT_LE(at.y, 0.8f + 1e-5f);
    EXPECT_GE(at.y, -1e-5f);
    if (HasFailure()) break;
    lowest = {std::min(lowest.x, at.x), std::min(lowest.y, at.y)};
    highest = {std::max(highest.x, at.x), std::max(highest.y, at.y)};
  }
  EXPECT_LT(lowest.x, 0.02f);
  EXPECT_GT(highest.x, 0.98f);
  EXPECT_LT(lowest.y, 0.02f);
  EXPECT_GT(highest.y, 0.78f) << "up to the top fifth, not short of it";
}

}  // namespace
}  // namespace minigame_test
