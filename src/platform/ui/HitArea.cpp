/*
 * Gives a control an invisible child to press; routing walks up from the child to reach the
 * control.
 */
#include "platform/ui/HitArea.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace eng {

Image& SetHitArea(Object& control, Vec2 size) {
  if (auto* drawn = control.GetComponent<Image>()) drawn->raycastTarget = false;
  Object& area = control.world().CreateObject("HitArea", &control);
  area.AddComponent<RectTransform>().Centered({0, 0}, size);
  Image& image = area.AddComponent<Image>();
  // Clear, yet still hit: the hit test reads raycastTarget, not colour.
  image.color = Color{0, 0, 0, 0};
  return image;
}

}  // namespace eng
