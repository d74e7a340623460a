// Drawing the next mini-game: never one of the three before, and never stuck with few scenes.
#include <gtest/gtest.h>

#include <set>

#include "game/support/RunHarness.h"

namespace {

using test::RunHarness;


TEST(DrawTest, NeverRepeatsOneOfTheThreeBeforeAndReachesEveryScene) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    RunHarness run({.miniGames = 6, .seed = seed});
    const std::vector<int> scenes = run.WinAndDraw(40);
    ASSERT_EQ(scenes.size(), 40u);
    for (size_t i = 0; i < scenes.size(); ++i) {
      ASSERT_GE(scenes[i], 1);
      ASSERT_LE(scenes[i], 6);
      for (size_t back = 1; back <= 3 && back <= i; ++back) {
        ASSERT_NE(scenes[i], scenes[i - back]) << "seed " << seed << ", play " << i;
      }
    }
    EXPECT_EQ(std::set<int>(scenes.begin(), scenes.end()).size(), 6u) << "seed " << seed;
    // The memory holds the newest draw first; the last play listed is the one before it.
    EXPECT_EQ(run.manager()->lastMiniGameIndexes[1], scenes.back());
  }
}

TEST(DrawTest, TheFirstFourOfARunDiffer) {
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    RunHarness run({.miniGames = 8, .seed = seed});
    const std::vector<int> scenes = run.WinAndDraw(4);
    ASSERT_EQ(scenes.size(), 4u);
    EXPECT_EQ(std::set<int>(scenes.begin(), scenes.end()).size(), 4u) << "seed " << seed;
  }
}

// With fewer than four mini-games only as many recent draws are excluded as leave one to draw.
struct FewScenes {
  int miniGames;
  int period;  // how the draws must repeat
};

class FewScenesDrawTest : public ::testing::TestWithParam<FewScenes> {};

TEST_P(FewScenesDrawTest, StillEndsAndCyclesThroughEveryScene) {
  const FewScenes c = GetParam();
  RunHarness run({.miniGames = c.miniGames});
  const std::vector<int> scenes = run.WinAndDraw(9);
  ASSERT_EQ(scenes.size(), 9u);
  for (size_t i = 0; i < scenes.size(); ++i) {
    if (i >= static_cast<size_t>(c.period)) {
      EXPECT_EQ(scenes[i], scenes[i - static_cast<size_t>(c.period)]) << i;
    }
    for (size_t back = 1; back < static_cast<size_t>(c.period) && back <= i; ++back) {
      EXPECT_NE(scenes[i], scenes[i - back]) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, FewScenesDrawTest,
                         ::testing::Values(FewScenes{1, 1}, FewScenes{2, 2}, FewScenes{3, 3}, FewScenes{4, 4}));

}  // namespace
