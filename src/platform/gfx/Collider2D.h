#pragma once
// The base of the 2D colliders that Physics2D::OverlapPoint tests. Shapes are given in the object's
// local units and follow its position, rotation and scale.
#include <cstdint>

#include "platform/core/World.h"

namespace eng {

class Collider2D : public Component {
 public:
  Collider2D();

  Vec2 offset;  // shape centre in local units
  bool isTrigger = false;

  // Whether a world point lies in the shape (edges included).
  virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
  uint64_t creationOrder() const { return creationOrder_; }

 private:
  uint64_t creationOrder_;
};

}  // namespace eng
