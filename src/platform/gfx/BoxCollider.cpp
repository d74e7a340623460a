/*
 * Moves the ray into the object's local units, where the box is axis-aligned, then clips it
 * against the three pairs of faces in turn.
 */
#include "platform/gfx/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
  const Object& o = object();
  const Vec3 scale = o.lossyScale();
  // A zero scale cannot be inverted, so a flattened box counts as a miss.
  if (scale.x == 0 || scale.y == 0 || scale.z == 0) return std::nullopt;
  // The transform is affine, so the ray's parameter is the same in local units.
  const Vec3 origin = o.InverseTransformPoint(ray.origin);
  const Vec3 direction = o.InverseTransformPoint(ray.origin + ray.direction) - origin;
  const float lo[3] = {center.x - std::abs(size.x) / 2, center.y - std::abs(size.y) / 2, center.z - std::abs(size.z) / 2};
  const float hi[3] = {center.x + std::abs(size.x) / 2, center.y + std::abs(size.y) / 2, center.z + std::abs(size.z) / 2};
  const float from[3] = {origin.x, origin.y, origin.z};
  const float step[3] = {direction.x, direction.y, direction.z};
  // Starting enter at 0 rejects boxes behind the ray and gives 0 for a start inside.
  float enter = 0, leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these faces must already lie between them; dividing by its step could give
    // infinity or NaN.
    if (std::abs(step[axis]) < 1e-12f) {
      if (from[axis] < lo[axis] || from[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t0 = (lo[axis] - from[axis]) / step[axis];
    float t1 = (hi[axis] - from[axis]) / step[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  // enter counts multiples of ray.direction: 3 with a direction of length 2 is a distance of 6.
  return enter * ray.direction.Length();
}

}  // namespace eng
