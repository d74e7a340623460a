#pragma once
// The carousel's snap position, and the "local position" of a UI box that it is expressed in: the
// box's pivot relative to its parent box's pivot, in the parent's own (unscaled) pixels.
#include "platform/core/Math.h"

namespace eng {
class RectTransform;
class ScrollRect;
}  // namespace eng

class ScrollRectExtensions {
 public:
  // The content position that brings child's pivot to the viewport's pivot: (-(v + c), 0), where v
  // is the x of the viewport's local position and c the x of the child's. Lays out every canvas
  // first, so positions set by layout groups are current. Only the horizontal axis snaps.
  static eng::Vec2 GetSnapToPositionToBringChildIntoView(eng::ScrollRect& instance, eng::RectTransform& child);

  static eng::Vec2 LocalPosition(const eng::RectTransform& box);
  // Moves box (through its anchoredPosition) so that LocalPosition(box) becomes position.
  static void SetLocalPosition(eng::RectTransform& box, eng::Vec2 position);
};
