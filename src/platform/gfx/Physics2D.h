#pragma once
// Point tests against the 2D colliders of shown objects.
#include <vector>

#include "platform/gfx/Collider2D.h"

namespace eng {

class Physics2D {
 public:
  // The topmost collider under the point: the highest sortingOrder of a SpriteRenderer on the same
  // object (0 without one), then the nearest (lowest world z), then the latest created. nullptr when
  // nothing is there.
  static Collider2D* OverlapPoint(World& world, Vec2 worldPoint);
  // Every collider under the point, topmost first.
  static std::vector<Collider2D*> OverlapPointAll(World& world, Vec2 worldPoint);
};

}  // namespace eng
