/*
 * Moves a value one time step along a spring towards its target, once for a float and once for a
 * Vec3. Both turn smoothTime into a spring rate, limit the distance they act on, and advance
 * position and velocity by the same decay. The caller keeps velocity between steps and must pass
 * the same variable back each time.
 */
#include "platform/gfx/SmoothDamp.h"

#include <algorithm>

namespace eng {
namespace {

// The spring's decay over one step, by a polynomial close to exp(-omega * dt) that stays stable for
// long steps.
float Decay(float omega, float deltaTime) {
  const float x = omega * deltaTime;
  return 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // Written as a negation so that a NaN step is turned away too; velocity is left as it was.
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float decay = Decay(omega, deltaTime);
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  // The spring aims at most maxChange away: from 0 to 100 with maxSpeed 10 and smoothTime 1,
  // change is -10 and goal is 10.
  const float goal = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = goal + (change + temp) * decay;
  // Passing the target would be an overshoot: stop on it instead.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float decay = Decay(omega, deltaTime);
  Vec3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float length = change.Length();
  // Scaling the whole vector keeps its direction; clamping each axis alone would bend the path.
  if (length > maxChange && length > 0) change = change * (maxChange / length);
  const Vec3 goal = current - change;
  const Vec3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vec3 output = goal + (change + temp) * decay;
  // A positive dot product means output lies beyond the target as seen from current.
  const Vec3 toTarget = target - current, past = output - target;
  if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
    output = target;
    velocity = {};
  }
  return output;
}

}  // namespace eng
