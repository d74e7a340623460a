#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace eng::test {
namespace {

Routine CountEvery(double seconds, int& counter) {
  while (true) {
    co_await WaitSeconds(seconds);
    ++counter;
  }
}

TEST_F(WorldTest, ShortWaitLoopAdvancesExactlyOncePerFrame) {
  int counter = 0;
  MakeHost().StartRoutine(CountEvery(0.01, counter));
  for (int frame = 1; frame <= 120; ++frame) {
    game.StepFrames(1);
    ASSERT_EQ(counter, frame) << "at frame " << frame;
  }
}

struct WaitCase {
  double seconds;
  int framesUntilResume;
};
void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.seconds << " s -> frame " << c.framesUntilResume; }

class WaitSecondsTest : public WorldTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitSecondsTest, ResumesAtTheFirstFrameAtWhichTheTimeHasPassed) {
  const WaitCase c = GetParam();
  bool resumed = false;
  auto wait = [&]() -> Routine {
    co_await WaitSeconds(c.seconds);
    resumed = true;
  };
  MakeHost().StartRoutine(wait());
  game.StepFrames(c.framesUntilResume - 1);
  EXPECT_FALSE(resumed);
  game.StepFrames(1);
  EXPECT_TRUE(resumed);
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitSecondsTest,
                         ::testing::Values(WaitCase{0, 1},                     // never in the frame it began
                                           WaitCase{0.01, 1}, WaitCase{1.0 / 60, 1}, WaitCase{0.02, 2},
                                           WaitCase{static_cast<float>(0.05), 3},  // a float a hair above 0.05
                                           WaitCase{0.5, 30}, WaitCase{2.5, 150}, WaitCase{1.4, 84}));

TEST_F(WorldTest, StartedRoutineRunsToItsFirstWaitBeforeStartReturns) {
  std::vector<int> steps;
  auto routine = [&]() -> Routine {
    steps.push_back(1);
    co_await NextFrame();
    steps.push_back(2);
  };
  MakeHost().StartRoutine(routine());
  EXPECT_EQ(steps, std::vector<int>{1});
  game.StepFrames(1);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(WorldTest, StopByHandleEndsOnlyThatRoutineAndStoppingAnEndedOneDoesNothing) {
  int a = 0, b = 0;
  Host& host = MakeHost();
  RoutineHandle ha = host.StartRoutine(CountEvery(0.01, a));
  host.StartRoutine(CountEvery(0.01, b));
  game.StepFrames(3);
  host.StopRoutine(ha);
  game.StepFrames(3);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 6);

  auto once = []() -> Routine { co_return; };
  RoutineHandle ended = host.StartRoutine(once());
  EXPECT_TRUE(static_cast<bool>(ended));
  host.StopRoutine(ended);
  host.StopRoutine(ha);  // twice
  game.StepFrames(1);
  EXPECT_EQ(b, 7);
}

TEST_F(WorldTest, RoutineThatStopsItselfEndsAtItsNextWait) {
  Host& host = MakeHost();
  RoutineHandle self;
  int after = 0;
  auto routine = [&]() -> Routine {
    co_await NextFrame();
    host.StopRoutine(self);
    ++after;  // still runs: the routine is inside its step
    co_await NextFrame();
    ++after;
  };
  self = host.StartRoutine(routine());
  game.StepFrames(5);
  EXPECT_EQ(after, 1);
}

TEST_F(WorldTest, RoutinesAndTimersDieWithTheirComponentAndRunOnWhileHidden) {
  int routineTicks = 0, timerTicks = 0;
  Host& host = MakeHost();
  host.StartRoutine(CountEvery(0.01, routineTicks));
  host.InvokeRepeating([&] { ++timerTicks; }, 0, 1.0 / 60);
  host.object().SetActive(false);
  game.StepFrames(4);
  EXPECT_EQ(routineTicks, 4);
  EXPECT_EQ(timerTicks, 4);

  world().Destroy(&host);
  game.StepFrames(4);
  EXPECT_EQ(routineTicks, 4);
  EXPECT_EQ(timerTicks, 4);
  EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(WorldTest, RoutineStartedByNameGetsItsArgument) {
  Host& host = MakeHost();
  std::vector<int> seen;
  host.RegisterRoutine("Collect", [&](const MessageArg& arg) -> Routine {
    const int value = std::get<int>(arg);
    return [](std::vector<int>& out, int v) -> Routine {
      out.push_back(v);
      co_return;
    }(seen, value);
  });
  host.StartRoutine("Collect", 7);
  EXPECT_EQ(seen, std::vector<int>{7});
  Log::Capture log;
  EXPECT_FALSE(static_cast<bool>(host.StartRoutine("Missing")));
  EXPECT_TRUE(log.Contains("No routine named Missing"));
}

TEST_F(WorldTest, RepeatingTimerFirstCallAtOnceThenEveryPeriod) {
  int calls = 0;
  MakeHost().InvokeRepeating([&] { ++calls; }, 0, 5);
  game.StepFrames(1);
  EXPECT_EQ(calls, 1);
  game.StepSeconds(62.0 - 1.0 / 60);
  EXPECT_EQ(calls, 13);  // at 0, 5, ..., 60
}

TEST_F(WorldTest, RepeatingTimerWithDelayAndCancel) {
  int calls = 0;
  Host& host = MakeHost();
  host.InvokeRepeating([&] { ++calls; }, 0.5, 0.5);
  game.StepFrames(29);
  EXPECT_EQ(calls, 0);
  game.StepFrames(1);
  EXPECT_EQ(calls, 1);
  game.StepFrames(30);
  EXPECT_EQ(calls, 2);
  host.CancelInvoke();
  game.StepSeconds(3);
  EXPECT_EQ(calls, 2);
}

TEST_F(WorldTest, RoutineThatThrowsIsLoggedAndEnds) {
  Log::Capture log;
  auto routine = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  MakeHost().StartRoutine(routine());
  game.StepFrames(2);
  EXPECT_TRUE(log.Contains("A routine failed: boom"));
  EXPECT_EQ(world().routineCount(), 0u);
}

}  // namespace
}  // namespace eng::test
