#pragma once
// Holds the world's EventSystem and runs its routing pass every LateUpdate (see EventSystem.h).
#include "platform/ui/EventSystem.h"

namespace eng {

class UiInput : public Component {
 public:
  explicit UiInput(World& world) : system(world) {}

  EventSystem system;

  void LateUpdate() override;
};

}  // namespace eng
