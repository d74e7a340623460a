#pragma once
// Draws a sprite in the world, centred on its object's world position, turned by its world rotation.
// World draw order: sortingOrder (low first), then depth (higher z first: farther away), then
// creation order; see DrawOrder.h.
#include <cstdint>

#include "platform/core/World.h"
#include "platform/gfx/Sprite.h"

namespace eng {

class SpriteRenderer : public Component {
 public:
  SpriteRenderer();

  SpriteRef sprite;
  Color color;
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  // sprite size / pixelsPerUnit, times the object's lossy scale; zero without a sprite.
  Vec2 worldSize() const;
  uint64_t creationOrder() const { return creationOrder_; }

 private:
  uint64_t creationOrder_;
};

}  // namespace eng
