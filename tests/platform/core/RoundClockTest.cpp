#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"
#include "platform/input/Input.h"

namespace eng::test {
namespace {

// Counts the frames it sees and the keys pressed in them.
class KeyCounter : public Component {
 public:
  void Update() override {
    ++frames;
    if (world().input().GetKeyDown("space")) ++presses;
  }
  int frames = 0;
  int presses = 0;
};

Routine WaitOneSecond(bool& done) {
  co_await WaitSeconds(1);
  done = true;
}

struct SpeedCase {
  int percent;
  int framesIn240Steps;  // frames run by 240 calls of Step
  int longestIdleRun;    // calls in a row that only draw
};

class RoundClockTest : public WorldTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(RoundClockTest, OnlyItsShareOfStepsRunAFrameSpreadEvenly) {
  const SpeedCase c = GetParam();
  world().SetRoundClockPercent(c.percent);
  KeyCounter& counter = world().CreateObject("Counter").AddComponent<KeyCounter>();
  int draws = 0;
  world().SetDrawHook([&draws](World&) { ++draws; });
  const int64_t frameCountBefore = world().frameCount();
  int idleRun = 0, longestIdle = 0;
  for (int step = 0; step < 240; ++step) {
    const int seen = counter.frames;
    game.StepFrames(1);
    idleRun = counter.frames == seen ? idleRun + 1 : 0;
    longestIdle = std::max(longestIdle, idleRun);
  }
  EXPECT_EQ(counter.frames, c.framesIn240Steps);
  EXPECT_EQ(world().frameCount() - frameCountBefore, c.framesIn240Steps);  // game time goes with them
  EXPECT_EQ(longestIdle, c.longestIdleRun);
  EXPECT_EQ(draws, 240);  // every call draws, a frame run or not
}

TEST_P(RoundClockTest, AWaitLastsTheSameFramesInMoreSteps) {
  const SpeedCase c = GetParam();
  KeyCounter& counter = world().CreateObject("Counter").AddComponent<KeyCounter>();
  game.StepFrames(1);
  world().SetRoundClockPercent(c.percent);
  bool done = false;
  counter.StartRoutine(WaitOneSecond(done));
  const int framesBefore = counter.frames;
  int steps = 0;
  while (!done && steps < 1000) {
    game.StepFrames(1);
    ++steps;
  }
  EXPECT_EQ(counter.frames - framesBefore, World::kStepsPerSecond);
  // 60 frames, the last of them wherever the share falls: within one run of idle calls.
  const int expected = World::kStepsPerSecond * 100 / c.percent;
  EXPECT_LE(steps, expected);
  EXPECT_GT(steps, expected - 100 / c.percent);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RoundClockTest,
                         ::testing::Values(SpeedCase{100, 240, 0}, SpeedCase{75, 180, 1}, SpeedCase{50, 120, 1},
                                           SpeedCase{25, 60, 3}),
                         [](const ::testing::TestParamInfo<SpeedCase>& p) {
                           return "Percent" + std::to_string(p.param.percent);
                         });

TEST_F(WorldTest, AKeyPressedWhileTheRoundClockWaitsReachesTheNextFrameOnce) {
  KeyCounter& counter = world().CreateObject("Counter").AddComponent<KeyCounter>();
  game.StepFrames(1);
  world().SetRoundClockPercent(25);
  // Step up to a call that runs a frame: at 25 % the next three only draw.
  int seen = counter.frames;
  while (counter.frames == seen) game.StepFrames(1);
  game.KeyDown("space");
  game.StepFrames(1);
  game.KeyUp("space");
  game.StepFrames(1);
  EXPECT_EQ(counter.presses, 0);
  game.StepFrames(8);
  EXPECT_EQ(counter.presses, 1);
}

TEST_F(WorldTest, TheRoundClockIsKeptWithinOneToOneHundredPercent) {
  for (const auto& [given, kept] : std::vector<std::pair<int, int>>{{0, 1}, {-40, 1}, {250, 100}, {60, 60}}) {
    world().SetRoundClockPercent(given);
    EXPECT_EQ(world().roundClockPercent(), kept) << given;
  }
}

}  // namespace
}  // namespace eng::test
