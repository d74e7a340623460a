#pragma once
// Fades and locks a whole subtree: alpha multiplies the alpha of everything drawn at or below its
// object (UI and world alike); blocksRaycasts = false or alpha 0 lets touches through; interactable =
// false makes every control below ignore touches.
#include "platform/core/World.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;

  // The product of the alphas of every enabled group on the object and its ancestors.
  static float GroupAlpha(const Object& object);
};

}  // namespace eng
