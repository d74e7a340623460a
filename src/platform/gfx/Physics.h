#pragma once
// Rays against the 3D colliders of shown objects.
#include <limits>
#include <vector>

#include "platform/gfx/Collider.h"

namespace eng {

struct RaycastHit {
  Collider* collider = nullptr;
  Object* object = nullptr;  // the collider's object; valid for this frame
  Vec3 point;
  float distance = 0;
};

class Physics {
 public:
  // The nearest collider the ray enters within maxDistance; false (out untouched) on a miss.
  // Ties go to the latest created.
  static bool Raycast(World& world, const Ray& ray, RaycastHit& out,
                      float maxDistance = std::numeric_limits<float>::infinity());
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(World& world, const Ray& ray,
                                            float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace eng
