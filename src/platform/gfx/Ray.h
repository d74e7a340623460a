#pragma once
#include "platform/core/Math.h"

namespace eng {

// A half line in world units; direction has length 1.
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
