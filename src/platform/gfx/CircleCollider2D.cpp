/*
 * Compares the point's world distance from the transformed centre with the scaled radius: 0.5
 * under scale (2, 3) reaches 1.5.
 */
#include "platform/gfx/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool CircleCollider2D::OverlapPoint(Vec2 worldPoint) const {
  const Object& o = object();
  const Vec3 scale = o.lossyScale();
  const float r = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
  const Vec2 centre = o.TransformPoint(offset).xy();
  return (worldPoint - centre).Length() <= r;
}

}  // namespace eng
