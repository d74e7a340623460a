/*
 * Checks that SmoothDamp brings a value to its target smoothly, without passing it or moving away.
 * The tests call it repeatedly with a fixed step of a sixtieth of a second and feed each result
 * into the next call. The velocity is passed by reference and carries the motion from call to
 * call, so each moving value needs its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/gfx/SmoothDamp.h"

namespace eng {
namespace {

constexpr float kStep = 1.0f / 60;

struct DampCase {
  float from, to, smoothTime;
};

class SmoothDampTest : public ::testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampTest, ApproachesSteadilyNeverOvershootsAndArrives) {
  const auto [from, to, smoothTime] = GetParam();
  float value = from, velocity = 0;
  float previousGap = std::abs(to - from);
  // Eight smooth times are allowed for arriving: 0.3 s makes about 144 steps.
  const int steps = static_cast<int>(std::ceil(smoothTime * 8 / kStep));
  for (int i = 0; i < steps; ++i) {
    value = SmoothDamp(value, to, velocity, smoothTime, kStep);
    const float gap = std::abs(to - value);
    // The small allowance is for float rounding once the value has all but arrived.
    ASSERT_LE(gap, previousGap + 1e-6f) << "moved away at step " << i;
    ASSERT_FALSE((from < to && value > to) || (from > to && value < to)) << "overshot at step " << i;
    previousGap = gap;
  }
  // The allowed rest grows with the distance: for 0 to 10 it is about 0.01.
  EXPECT_NEAR(value, to, std::abs(to - from) * 1e-3f + 1e-5f);
  // After smoothTime it has covered most of the way, like a critically damped spring.
  float v = 0, x = from;
  // A smooth time of 0.3 s makes 18 steps. The lower bound of one keeps the loop from being
  // skipped when the time is a small part of a step.
  const int stepsInSmoothTime = std::max(1, static_cast<int>(std::lround(smoothTime / kStep)));
  for (int i = 0; i < stepsInSmoothTime; ++i) x = SmoothDamp(x, to, v, smoothTime, kStep);
  EXPECT_GT(std::abs(x - from), 0.5f * std::abs(to - from));
}

INSTANTIATE_TEST_SUITE_P(Cases, SmoothDampTest,
                         ::testing::Values(DampCase{0, 10, 0.3f}, DampCase{5, -3, 0.1f}, DampCase{-2, -1, 1.0f},
                                           DampCase{100, 100.5f, 0.05f}, DampCase{0, 1, 0.01f}));

TEST(SmoothDampVectorTest, StartingWithSpeedAwayStillEndsOnTheTargetWithoutPassingIt) {
  const Vec3 target{4, -2, 0};
  Vec3 value{0, 0, 0};
  // The speed points exactly away from the target, so the value must first turn round. If it later
  // passed the target and drifted off, the closest distance would be smaller than the final one.
  Vec3 velocity{-20, 10, 0};  // flung the wrong way
  float bestDistance = 1e9f;
  for (int i = 0; i < 600; ++i) {
    value = SmoothDamp(value, target, velocity, 0.25f, kStep);
    bestDistance = std::min(bestDistance, (target - value).Length());
  }
  EXPECT_LT((target - value).Length(), 1e-3f);
  EXPECT_NEAR((target - value).Length(), bestDistance, 1e-4f);
}

TEST(SmoothDampVectorTest, MaxSpeedLimitsTheStep) {
  Vec3 velocity;
  const Vec3 next = SmoothDamp({0, 0, 0}, {100, 0, 0}, velocity, 0.1f, kStep, 6.0f);
  // The limit of 6 units a second allows 0.1 in one step; the check leaves room up to 0.15.
  EXPECT_LE(next.x, 6.0f * kStep * 1.5f);
  EXPECT_GT(next.x, 0);
}

TEST(SmoothDampVectorTest, ZeroTimeStepChangesNothing) {
  Vec3 velocity{1, 1, 1};
  // The value must come back exactly. A division by the zero step would give NaN, which fails this
  // comparison too.
  EXPECT_EQ(SmoothDamp(Vec3{1, 2, 3}, Vec3{9, 9, 9}, velocity, 0.2f, 0), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace eng
