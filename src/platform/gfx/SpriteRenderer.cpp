/*
 * Takes a creation order for each new renderer and works out the sprite's size in world units.
 */
#include "platform/gfx/SpriteRenderer.h"

#include <cmath>

#include "platform/gfx/CreationOrder.h"

namespace eng {

SpriteRenderer::SpriteRenderer() : creationOrder_(NextCreationOrder()) {}

Vec2 SpriteRenderer::worldSize() const {
  if (!sprite || sprite->pixelsPerUnit <= 0) return {};
  const Vec3 scale = object().lossyScale();
  // abs keeps the size positive when a negative scale mirrors the object.
  return {sprite->size.x / sprite->pixelsPerUnit * std::abs(scale.x),
          sprite->size.y / sprite->pixelsPerUnit * std::abs(scale.y)};
}

}  // namespace eng
