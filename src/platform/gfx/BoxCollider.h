#pragma once
// A box in the object's local units. It follows the object's position, scale and its turn about the
// view axis.
#include "platform/gfx/Collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  Vec3 center;

  std::optional<float> Intersect(const Ray& ray) const override;
};

}  // namespace eng
