/*
 * Works out where scroll content must sit to bring a child into view. Positions are taken from
 * pivots on screen and converted back to the parent's units, so they do not depend on how a box is
 * anchored.
 */
#include "menu/ScrollRectExtensions.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

eng::Vec2 PivotOnScreen(const eng::RectTransform& box) {
  const eng::Rect r = box.ScreenRect();
  return {r.x + box.pivot.x * r.width, r.y + box.pivot.y * r.height};
}

eng::Vec2 PivotOfParent(const eng::RectTransform& box) {
  const eng::Object* parent = box.object().parent();
  const eng::RectTransform* parentBox = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
  if (parentBox) return PivotOnScreen(*parentBox);
  return {0, 0};
}

}  // namespace

eng::Vec2 ScrollRectExtensions::LocalPosition(const eng::RectTransform& box) {
  const eng::Vec2 delta = PivotOnScreen(box) - PivotOfParent(box);
  const eng::Vec2 scale = box.ParentScreenScale();
  // A parent scaled to zero on an axis yields 0 there instead of dividing by zero.
  return {scale.x != 0 ? delta.x / scale.x : 0, scale.y != 0 ? delta.y / scale.y : 0};
}

void ScrollRectExtensions::SetLocalPosition(eng::RectTransform& box, eng::Vec2 position) {
  // Shifts by the difference, so the anchors' own offset never has to be known.
  box.anchoredPosition = box.anchoredPosition + (position - LocalPosition(box));
}

eng::Vec2 ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(eng::ScrollRect& instance,
                                                                      eng::RectTransform& child) {
  // Layout is brought up to date first, because the positions below are read from screen
  // rectangles.
  eng::Canvas::ForceUpdateCanvases(instance.world());
  const eng::Object* viewport = instance.viewport.get();
  const eng::RectTransform* viewportBox = viewport ? viewport->GetComponent<eng::RectTransform>() : nullptr;
  const float v = viewportBox ? LocalPosition(*viewportBox).x : 0;
  const float c = LocalPosition(child).x;
  // With v = -100 and c = 700 the result is x = -600; y is always 0.
  return {-(v + c), 0};
}
