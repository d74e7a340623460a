/*
 * A rectangle centred on offset that turns and stretches with its object.
 */
#pragma once
#include "platform/gfx/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};  // local units

  bool OverlapPoint(Vec2 worldPoint) const override;
};

}  // namespace eng
