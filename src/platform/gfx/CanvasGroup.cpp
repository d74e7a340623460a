/*
 * Climbs from the object to its root; enabled groups of 0.5 on parent and child give 0.25.
 */
#include "platform/gfx/CanvasGroup.h"

namespace eng {

float CanvasGroup::GroupAlpha(const Object& object) {
  float alpha = 1;
  for (const Object* o = &object; o; o = o->parent()) {
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (g->enabled()) alpha *= g->alpha;
    }
  }
  return alpha;
}

}  // namespace eng
