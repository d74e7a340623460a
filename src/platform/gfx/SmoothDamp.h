#pragma once
// Eases a value towards a target like a critically damped spring: it reaches the target in about
// smoothTime seconds, never overshoots it, and keeps its speed in velocity between calls.
#include <limits>

#include "platform/core/Math.h"

namespace eng {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace eng
