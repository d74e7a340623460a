#include "platform/gfx/BoxCollider2D.h"

#include <cmath>

namespace eng {

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
  const Object& o = object();
  // In local units the box is axis-aligned whatever the object's turn and scale.
  const Vec3 local = o.InverseTransformPoint({worldPoint.x, worldPoint.y, o.position().z});
  const Vec3 scale = o.lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  return std::abs(local.x - offset.x) <= std::abs(size.x) / 2 && std::abs(local.y - offset.y) <= std::abs(size.y) / 2;
}

}  // namespace eng
