#pragma once
#include "platform/gfx/Collider2D.h"

namespace eng {

// The radius scales with the larger of the object's x and y scale, so the circle stays round.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;  // local units

  bool OverlapPoint(Vec2 worldPoint) const override;
};

}  // namespace eng
