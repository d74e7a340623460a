#pragma once
// The order the world layer is drawn in, shared by the renderer and by picking: sortingOrder (low
// first), then depth (higher z first: farther away), then creation order. Only shown, enabled
// drawables are listed. Canvases are drawn after all of these; see Canvas::Sorted.
#include <variant>
#include <vector>

#include "platform/core/World.h"

namespace eng {

class SpriteRenderer;
class LineRenderer;
class ParticleSystem;

struct WorldDrawable {
  std::variant<SpriteRenderer*, LineRenderer*, ParticleSystem*> component;
  int sortingOrder = 0;
  float depth = 0;  // world z
  uint64_t creationOrder = 0;
};

std::vector<WorldDrawable> SortedWorldDrawables(const World& world);

}  // namespace eng
