#pragma once
// The root of a screen-space overlay at the design size (1920x1080). Canvases draw above the world,
// in ascending sortingOrder; ties in creation order. Within a canvas, objects draw parent first, then
// children in sibling order, so the last child is on top.
//
// A canvas makes sure the world's EventSystem exists when it wakes (see EventSystem.h); it reaches it
// through EnsureEventSystem.h only, since the event system walks canvases.
#include <cstdint>
#include <vector>

#include "platform/core/World.h"

namespace eng {

class Canvas : public Component {
 public:
  Canvas();

  int sortingOrder = 0;

  // Layout groups of every world lay their children out now (innermost first).
  static void ForceUpdateCanvases();
  static void ForceUpdateCanvases(World& world);
  // Shown, enabled canvases that are not inside another canvas, in draw order.
  static std::vector<Canvas*> Sorted(const World& world);

  uint64_t creationOrder() const { return creationOrder_; }
  void Awake() override;

 private:
  uint64_t creationOrder_;
};

}  // namespace eng
