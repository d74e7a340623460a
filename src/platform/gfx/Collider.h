#pragma once
// The base of the 3D colliders that Physics::Raycast tests.
#include <cstdint>
#include <optional>

#include "platform/core/World.h"
#include "platform/gfx/Ray.h"

namespace eng {

class Collider : public Component {
 public:
  Collider();

  // Distance along the ray to where it enters the shape (0 when it starts inside); nullopt on a miss.
  virtual std::optional<float> Intersect(const Ray& ray) const = 0;
  uint64_t creationOrder() const { return creationOrder_; }

 private:
  uint64_t creationOrder_;
};

}  // namespace eng
