// The time-left clock: 0.01 per frame at 60 steps per second, held by the pause, and time-up.
#include <gtest/gtest.h>

#include "game/support/RunHarness.h"
#include "platform/ui/Slider.h"

namespace {

using test::RunHarness;

// A missing slider reads as -1, a value no clock with a positive limit should show, so a
// comparison with the limit fails instead of reading through null.
float SliderValue(GameManager& m) { return m.timeLeftSlider ? m.timeLeftSlider->value() : -1; }

TEST(ClockTest, LosesOneHundredthPerFrameAndCountsTheTimeUsed) {
  RunHarness run({.timeLimit = 3});
  run.StartRun();
  GameManager& m = *run.manager();
  ASSERT_TRUE(m.timeLeftSlider);
  EXPECT_TRUE(m.timeLeftClock->activeSelf());
  EXPECT_FLOAT_EQ(m.timeLeftSlider->maxValue, 3);
  // The registration frame showed the full limit and took the first step.
  EXPECT_FLOAT_EQ(SliderValue(m), 3);
  EXPECT_NEAR(m.timeUsed, 0.01f, 1e-5);

  // The slider runs one step behind timeUsed, since the first step was counted while the full
  // limit was still shown. At frame 120 the slider is near 3 - 1.20 = 1.80 and timeUsed near 1.21.
  for (int frame = 1; frame <= 120; ++frame) {
    run.game.StepFrames(1);
    // Repeated float steps gather rounding errors, so the values are compared within 1e-4, a
    // hundredth of one step.
    ASSERT_NEAR(SliderValue(m), 3 - 0.01f * static_cast<float>(frame), 1e-4) << frame;
    ASSERT_NEAR(m.timeUsed, 0.01f * static_cast<float>(frame + 1), 1e-4) << frame;
  }
}

TEST(ClockTest, TimeUpCallsTimeUpOnceAfterAboutAHundredFramesPerSecond) {
  RunHarness run({.timeLimit = 1});
  run.StartRun();
  test::TestMiniGame* game = run.miniGame();
  // A limit of 1 at 0.01 per frame is 100 steps; the margin of one allows for the step already
  // taken at registration and for rounding.
  const int frames = run.StepUntil([&] { return game->timeUpCalls > 0; }, 200);
  EXPECT_NEAR(frames, 100, 1);
  EXPECT_EQ(run.game.log().Count("Time is up!"), 1);
  // The base time-up is a failure.
  EXPECT_EQ(run.manager()->playerlifes, 2);
  EXPECT_TRUE(run.game.log().Contains("You failed the minigame!"));
  // Another 60 frames show that the ended clock does not report time-up again.
  run.game.StepFrames(60);
  EXPECT_EQ(game->timeUpCalls, 1);
}

TEST(ClockTest, HoldsWhilePausedAndGoesOnFromTheSameValue) {
  RunHarness run({.timeLimit = 2});
  run.StartRun();
  GameManager& m = *run.manager();
  run.game.StepFrames(50);
  m.PauseGame(true);
  const float held = SliderValue(m);
  const float usedAtPause = m.timeUsed;
  // A running clock would lose 0.9 in these 90 frames.
  run.game.StepFrames(90);
  EXPECT_FLOAT_EQ(SliderValue(m), held);
  EXPECT_FLOAT_EQ(m.timeUsed, usedAtPause);
  EXPECT_TRUE(m.pauseScreen->activeSelf());

  m.PauseGame(false);
  run.game.StepFrames(1);
  EXPECT_NEAR(SliderValue(m), held - 0.01f, 1e-4);
  // Time-up comes as many clock steps later as were left, the pause not counted.
  test::TestMiniGame* game = run.miniGame();
  const int frames = run.StepUntil([&] { return game->timeUpCalls > 0; }, 300);
  // A limit of 2 is 200 steps. About 50 went before the pause and one after it, which leaves
  // roughly 149.
  EXPECT_NEAR(frames, 150, 2);
}

TEST(ClockTest, ALimitOfZeroOrLessHidesTheClockAndNeverTimesOut) {
  for (float limit : {0.0f, -1.0f}) {
    RunHarness run({.timeLimit = limit});
    run.StartRun();
    GameManager& m = *run.manager();
    EXPECT_FALSE(m.timeLeftClock->activeSelf()) << limit;
    // At 60 steps per second this is 480 frames, enough to take 4.8 off a running clock, so a
    // limit of 0 or -1 would long have run out.
    run.game.StepSeconds(8);
    EXPECT_EQ(run.miniGame()->timeUpCalls, 0) << limit;
    EXPECT_FALSE(run.game.log().Contains("Time is up!")) << limit;
    EXPECT_FLOAT_EQ(m.timeUsed, 0) << limit;
    EXPECT_EQ(m.playerlifes, 3) << limit;
  }
}

TEST(ClockTest, FocusGainPausesTheRunAndLosingFocusDoesNothing) {
  RunHarness run;
  run.StartRun();
  GameManager& m = *run.manager();
  run.game.Focus(false);
  // Each focus change gets a frame of its own, so the check that leaving does not pause is made
  // before the return does.
  run.game.StepFrames(1);
  EXPECT_FALSE(m.gamePaused);
  run.game.Focus(true);
  run.game.StepFrames(1);
  EXPECT_TRUE(m.gamePaused);
  EXPECT_TRUE(m.pauseScreen->activeSelf());
  const float held = SliderValue(m);
  run.game.StepFrames(30);
  EXPECT_FLOAT_EQ(SliderValue(m), held);
}

TEST(ClockTest, StopTimeTickStopsTheClockForGood) {
  RunHarness run({.timeLimit = 1});
  run.StartRun();
  GameManager& m = *run.manager();
  run.game.StepFrames(20);
  m.StopTimeTick();
  const float stopped = SliderValue(m);
  // About 80 of the 100 steps were left, and three seconds are 180 frames, so a clock still
  // running would reach time-up here.
  run.game.StepSeconds(3);
  EXPECT_FLOAT_EQ(SliderValue(m), stopped);
  EXPECT_EQ(run.miniGame()->timeUpCalls, 0);
  m.StopTimeTick();  // an ended routine: nothing happens
}

}  // namespace
