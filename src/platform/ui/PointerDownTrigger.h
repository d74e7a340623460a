#pragma once
// Callbacks for a press on the object (or on a raycast target below it): onPointerDown when the
// pointer goes down on it, onPointerUp when that same press ends, wherever the pointer is then.
#include <functional>
#include <vector>

#include "platform/core/World.h"

namespace eng {

class PointerDownTrigger : public Component {
 public:
  std::vector<std::function<void()>> onPointerDown, onPointerUp;

  void PointerDown();
  void PointerUp();
};

}  // namespace eng
